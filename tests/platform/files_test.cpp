/*
 * Checks the file helpers: the plain-name check and whole-file reads and writes by path. It also
 * checks the save used for exports and its results, and reads and writes inside a `Folder` opened
 * once. A symbolic link at the target name is refused rather than followed. A FIFO or a directory
 * reads as empty, or fails to save, and never blocks. Each fixture test works inside its own
 * temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>

#include "platform/files.h"
#include "platform/files_testing.h"

namespace tumbrix::files {
namespace {

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(PlainFileName, AcceptsOnlyANameThatStaysInItsFolder) {
    const struct {
        std::string name;
        // A name is plain only if it stays a single entry in its folder. It is refused if it is
        // empty, is "." or "..", contains "/", "\" or a NUL, or is longer than 255 bytes.
        bool plain;
    } cases[] = {
        {"a.jpg", true},
        {"图片1.gif", true},
        {"..a", true},
        {"\x81\x5C.jpg", true},  // one GBK character whose trail byte is "\"
        {std::string(255, 'n'), true},
        {"", false},
        {".", false},
        {"..", false},
        {"../x", false},
        {"/etc/x", false},
        {"a/", false},
        {"a\\b", false},
        {std::string("a\0b", 3), false},
        {std::string(256, 'n'), false},
        {repeat("图", 85), true},  // 255 bytes as a file-system name
        {repeat("图", 86), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_plain_file_name(c.name), c.plain);
    }
}

class Files : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    // `root_` is built from `dir_`, so `dir_` must be declared first and thus made first.
    std::filesystem::path root_ = dir_.path().toStdString();
};

TEST_F(Files, WritesReplacesAndReadsWholeContent) {
    const auto file = path_in(root_, "图.bin");
    EXPECT_EQ(file.filename().string(), reinterpret_cast<const char*>(u8"图.bin"));
    EXPECT_FALSE(entry_exists(file));
    // A missing file reads as empty, not as an error.
    EXPECT_EQ(read_whole_file(file), "");
    ASSERT_TRUE(write_whole_file(file, std::string("long\0content", 12)));
    // After the shorter write the file holds only "short", with no tail left from the 12-byte
    // content with its embedded NUL.
    ASSERT_TRUE(write_whole_file(file, "short"));
    EXPECT_TRUE(entry_exists(file));
    EXPECT_EQ(read_whole_file(file), "short");
}

TEST_F(Files, NeverWritesThroughALink) {
    const auto target = root_ / "target";
    { std::ofstream(target) << "keep"; }
    std::filesystem::create_symlink(target, root_ / "link");
    // The write through the link fails and the target keeps its bytes.
    EXPECT_FALSE(write_whole_file(root_ / "link", "overwritten"));
    EXPECT_EQ(read_whole_file(target), "keep");
    std::filesystem::create_symlink(root_ / "nowhere", root_ / "dangling");
    // A dangling link still counts as an entry: the link itself is checked, not its target.
    EXPECT_TRUE(entry_exists(root_ / "dangling"));
}

// The export's save: a planted link keeps its target, a FIFO does not block.
TEST_F(Files, SavingAChosenPathNeverWritesThroughALink) {
    const auto target = root_ / "target.csv";
    { std::ofstream(target) << "keep"; }
    std::filesystem::create_symlink(target, root_ / "link.csv");
    EXPECT_EQ(save_file(root_ / "link.csv", "overwritten"), Saved::link);
    EXPECT_EQ(read_whole_file(target), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(root_ / "link.csv"));
    std::filesystem::create_symlink(root_ / "nowhere", root_ / "dangling.csv");
    EXPECT_EQ(save_file(root_ / "dangling.csv", "x"), Saved::link);
    // The dangling link's target is not created.
    EXPECT_FALSE(entry_exists(root_ / "nowhere"));

    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    // A FIFO fails at once instead of waiting for a reader, and a directory fails too.
    EXPECT_EQ(save_file(root_ / "fifo", "x"), Saved::failed);
    EXPECT_EQ(save_file(root_, "x"), Saved::failed);

    EXPECT_EQ(save_file(target, "long content"), Saved::yes);
    // Saving a shorter content replaces the whole file.
    EXPECT_EQ(save_file(target, "short"), Saved::yes);
    EXPECT_EQ(read_whole_file(target), "short");
}

TEST_F(Files, FilesInAnOpenFolderAreNeverReachedThroughALink) {
    const auto folder = Folder::open(root_);
    ASSERT_TRUE(folder);
    const auto target = root_ / "target";
    { std::ofstream(target) << "[s]\nk=planted\n"; }
    std::filesystem::create_symlink(target, path_in(root_, "配置.ini"));
    // A link in the folder reads as empty and cannot be written, but it is still reported as an
    // entry.
    EXPECT_EQ(read_file_in(*folder, "配置.ini"), "");
    EXPECT_FALSE(write_file_in(*folder, "配置.ini", "overwritten"));
    EXPECT_EQ(read_whole_file(target), "[s]\nk=planted\n");
    EXPECT_TRUE(entry_exists_in(*folder, "配置.ini"));

    ASSERT_TRUE(write_file_in(*folder, "图.bin", std::string("a\0b", 3)));
    EXPECT_EQ(read_file_in(*folder, "图.bin"), std::string("a\0b", 3));
    // The same bytes, NUL included, are seen both through the folder and by path.
    EXPECT_EQ(read_whole_file(path_in(root_, "图.bin")), std::string("a\0b", 3));
    // A name that would leave the folder is refused, whatever lies there.
    std::filesystem::create_directories(root_ / "sub");
    // A name with a "/" is refused before it can reach the real sub folder.
    EXPECT_FALSE(write_file_in(*folder, "sub/x", "x"));
    EXPECT_FALSE(entry_exists(root_ / "sub" / "x"));
    EXPECT_EQ(read_file_in(*folder, "../etc"), "");
    EXPECT_FALSE(entry_exists_in(*folder, "sub/."));
}

TEST_F(Files, OpensOnlyARealFolder) {
    EXPECT_TRUE(Folder::open(root_));
    std::filesystem::create_directory_symlink(root_, root_ / "link");
    // A link to a real folder, a missing path and a regular file all fail to open.
    EXPECT_FALSE(Folder::open(root_ / "link"));
    EXPECT_FALSE(Folder::open(root_ / "missing"));
    { std::ofstream(root_ / "file") << "x"; }
    EXPECT_FALSE(Folder::open(root_ / "file"));
}

TEST_F(Files, ReadsNothingButRegularFiles) {
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
    // A FIFO read with no writer would block if it were opened as a plain file. Here it returns
    // empty at once.
    EXPECT_EQ(read_whole_file(root_ / "fifo"), "");  // returns at once, no writer needed
    EXPECT_EQ(read_whole_file(root_), "");
}

}  // namespace
}  // namespace tumbrix::files
