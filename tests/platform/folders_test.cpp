/*
 * Checks where the program's folders are and how the private folder is made. It is base/tumbrix,
 * made with mode 0700, or an existing folder there with its mode tightened to 0700. A link, a
 * file, a folder owned by another account or a relative base gives no folder. A `Folder` that was
 * already opened keeps working on the same directory even after that path is swapped for a link.
 * The documents folder and the config folder are only located, never made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>

#include "platform/files_testing.h"
#include "platform/folders.h"
#include "platform/folders_testing.h"

namespace tumbrix::folders {
namespace {

class PrivateFolder : public ::testing::Test {
  protected:
    // Each test gets its own cache and documents folders under a temporary folder, and empty paths
    // clear them again in `TearDown`.
    void SetUp() override { override_folders_for_tests(base_, base_ / "documents"); }
    void TearDown() override { override_folders_for_tests({}, {}); }

    static mode_t mode_of(const std::filesystem::path& p) {
        struct stat st {};
        // `lstat` reports the entry itself, so a link is never followed to its target.
        EXPECT_EQ(::lstat(p.c_str(), &st), 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file type.
        return st.st_mode & 07777;
    }

    QTemporaryDir dir_;
    std::filesystem::path base_ = std::filesystem::path(dir_.path().toStdString()) / "cache";
    std::filesystem::path expected_ = base_ / "tumbrix";
};

TEST_F(PrivateFolder, IsCreatedForTheUserAlone) {
    const auto folder = private_folder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path(), expected_);
    EXPECT_EQ(mode_of(expected_), 0700u);
    // A second call opens the folder made by the first one, rather than failing because it exists.
    const auto again = private_folder();  // a second call finds it usable
    ASSERT_TRUE(again);
    EXPECT_EQ(again->path(), expected_);
    EXPECT_EQ(documents_folder(), base_ / "documents");
}

TEST_F(PrivateFolder, AnOpenFolderOfOursIsClosedToOthers) {
    std::filesystem::create_directories(expected_);
    ::chmod(expected_.c_str(), 0777);
    const auto folder = private_folder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->path(), expected_);
    EXPECT_EQ(mode_of(expected_), 0700u);
}

TEST_F(PrivateFolder, RefusesALinkPlantedInItsPlace) {
    const std::filesystem::path elsewhere = base_.parent_path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0755);
    std::filesystem::create_directories(base_);
    std::filesystem::create_directory_symlink(elsewhere, expected_);
    EXPECT_FALSE(private_folder());
    // The target's mode is still 0755, so no mode change went through the link.
    EXPECT_EQ(mode_of(elsewhere), 0755u);  // the link's target is left as it was
}

TEST_F(PrivateFolder, RefusesAFileInItsPlace) {
    std::filesystem::create_directories(base_);
    { std::ofstream(expected_) << "x"; }
    EXPECT_FALSE(private_folder());
}

TEST_F(PrivateFolder, RefusesAFolderOwnedBySomeoneElse) {
    // Handing the folder to another uid with chown needs root, so without it the test is skipped.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to hand a folder to another account";
    std::filesystem::create_directories(expected_);
    ::chmod(expected_.c_str(), 0700);
    ASSERT_EQ(::chown(expected_.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(private_folder());
}

TEST_F(PrivateFolder, NothingWithoutAnAbsoluteBase) {
    // A relative base gives no private folder.
    override_folders_for_tests("relative/cache", {});
    EXPECT_FALSE(private_folder());
}

TEST_F(PrivateFolder, AFolderSwappedForALinkAfterTheCheckRedirectsNothing) {
    const auto folder = private_folder();
    ASSERT_TRUE(folder);
    // Someone with write access to the base puts a link where the folder was.
    const std::filesystem::path moved = base_ / "moved";
    const std::filesystem::path elsewhere = base_.parent_path() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // The real folder is moved and a link to another folder takes its path, after `folder` was
    // opened.
    std::filesystem::rename(expected_, moved);
    std::filesystem::create_directory_symlink(elsewhere, expected_);

    EXPECT_TRUE(files::write_file_in(*folder, "配置.ini", "mine"));
    EXPECT_FALSE(files::entry_exists(files::path_in(elsewhere, "配置.ini")));
    // The write lands in the moved folder, so `folder` stays bound to the directory it opened
    // rather than to its path.
    EXPECT_EQ(files::read_whole_file(files::path_in(moved, "配置.ini")), "mine");
    EXPECT_EQ(files::read_file_in(*folder, "配置.ini"), "mine");
    EXPECT_TRUE(files::entry_exists_in(*folder, "配置.ini"));
    // The link itself is no private folder.
    EXPECT_FALSE(private_folder());
}

TEST(ConfigFolder, IsTumbrixUnderTheConfigLocationAndNotCreated) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Whether the variable was set is kept apart from its value, so an unset variable is unset
    // again rather than set to empty.
    const bool was_set = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const std::filesystem::path folder = config_folder();
    // The environment is restored before any expectation, so a failed check cannot leave it
    // changed for later tests.
    if (was_set)
        qputenv("XDG_CONFIG_HOME", saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(folder, std::filesystem::path(home.path().toStdString()) / "tumbrix");
    // `config_folder` only names the folder; it does not create it.
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace tumbrix::folders
