#pragma once
// The program reaches its files only through a folder it holds open; tests
// build and check their fixtures by path.
#include <filesystem>
#include <string_view>

#include "platform/files.h"

namespace tumbrix::files {

// Creates the file (mode 0600) or replaces its whole content. Refuses to
// follow a symbolic link at the last step. False when anything failed.
bool write_whole_file(const std::filesystem::path& file, std::string_view data);

// True when anything of that name exists, a dangling symbolic link included.
bool entry_exists(const std::filesystem::path& path);

}  // namespace tumbrix::files
