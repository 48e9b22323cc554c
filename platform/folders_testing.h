#pragma once
// Tests keep the folders Tumbrix writes in away from the user's own.
#include <filesystem>

namespace tumbrix::folders {

// Points both folders somewhere of the test's own: the private folder becomes
// "tumbrix" under `private_base`. An empty path keeps the platform's choice.
void override_folders_for_tests(const std::filesystem::path& private_base,
                                const std::filesystem::path& documents);

}  // namespace tumbrix::folders
