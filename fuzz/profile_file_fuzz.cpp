// The profile-file reader over any file content and any section and key.
#include "fuzz_input.h"
#include "platform/profile_file.h"

using namespace tumbrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string_view section = in.piece();
    const std::string_view key = in.piece();
    const Text value = profile_string(in.rest(), section, key);
    fuzz::require(value.size() <= static_cast<size_t>(kProfileValueLimit));
    fuzz::require(value.find('\0') == Text::npos);
    return 0;
}
