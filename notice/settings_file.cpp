/*
 * Reads and writes the settings file in the private folder; without that folder a read gives the
 * empty text and a write gives false.
 */
#include "notice/settings_file.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/profile_file.h"

namespace tumbrix {
namespace {}  // namespace

Text read_setting(std::string_view section, std::string_view key) {
    const auto folder = folders::private_folder();
    if (!folder) return {};
    return profile_string(files::read_file_in(*folder, kSettingsFileName), section, key);
}

bool write_settings_file(std::string_view content) {
    const auto folder = folders::private_folder();
    return folder && files::write_file_in(*folder, kSettingsFileName, content);
}

}  // namespace tumbrix
