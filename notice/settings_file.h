#pragma once
// The settings file "配置.ini" in the user's private folder, in the profile-file
// layout. Written once per start from the notice page; read afresh on every
// advert timer tick.
#include <string_view>

#include "text/text.h"

namespace tumbrix {

// The settings file's name in the private folder.
inline constexpr std::string_view kSettingsFileName = "配置.ini";

// The value of `key` in `section`; the empty text when the file, the section
// or the key is missing. At most 10239 bytes. The file is read and written
// through the private folder's descriptor and never through a symbolic link.
Text read_setting(std::string_view section, std::string_view key);

// Creates the file or replaces its whole content. False when it failed.
bool write_settings_file(std::string_view content);

}  // namespace tumbrix
