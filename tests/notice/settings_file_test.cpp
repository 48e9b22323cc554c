#include "notice/settings_file.h"

#include <fstream>

#include "notice_fixture.h"

namespace tumbrix::testing {
namespace {

class SettingsFile : public NoticeTest {};

TEST_F(SettingsFile, IsNeverReadOrWrittenThroughALink) {
    // A link planted under the settings file's name, pointing at a file of
    // someone else's choosing.
    std::filesystem::create_directories(private_folder());
    const std::filesystem::path planted = root() / "planted.ini";
    { std::ofstream(planted) << "[s]\nk=planted\n"; }
    std::filesystem::create_symlink(planted, settings_file());
    EXPECT_EQ(read_setting("s", "k"), "");
    EXPECT_FALSE(write_settings_file("[s]\nk=mine\n"));
    EXPECT_EQ(files::read_whole_file(planted), "[s]\nk=planted\n");

    std::filesystem::remove(settings_file());
    ASSERT_TRUE(write_settings_file("[s]\nk=mine\n"));
    EXPECT_EQ(read_setting("s", "k"), "mine");
}

}  // namespace
}  // namespace tumbrix::testing
