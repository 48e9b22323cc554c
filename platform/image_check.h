#pragma once
// Whether bytes from the web are a picture, decoded to be sure: a name ending
// in ".png" or a first few bytes that look right prove nothing.
#include <string_view>

namespace tumbrix::images {

// No advert picture needs a side longer than this.
inline constexpr int kMaxPictureSide = 4096;

// True when the bytes decode as an image in a format the window can show,
// neither side longer than kMaxPictureSide. Safe on any thread.
bool decodes_as_picture(std::string_view bytes);

}  // namespace tumbrix::images
