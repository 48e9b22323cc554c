#pragma once
// The picture adverts' files in the user's private folder, downloaded once.
#include <cstdint>
#include <optional>

#include "text/text.h"

namespace tumbrix {

// Picture advert n is the value of key "图片广告" in section "图n": image
// address, link and file name, separated by "|". Nothing when the entry has
// fewer than three pieces.
struct PictureAd {
    Text image_address;
    Text link;
    Text file_name;
};
std::optional<PictureAd> read_picture_ad(int32_t n);

// The number of picture adverts the settings file names, at most
// kMaxPictureAds: the count comes from a remote page, and each counted advert
// costs a read of the settings file.
inline constexpr int32_t kMaxPictureAds = 100;
int32_t read_picture_ad_count();

// The content of a picture advert's file in the private folder. Empty when the
// name is not a plain file name (it comes from a remote page), the file is
// missing or the folder cannot be used.
Bytes read_picture_ad_file(const Text& file_name);

// A picture advert's file is kept only when it decodes as a picture of at most
// this many bytes, and all of them together stay within the folder's bound.
inline constexpr std::uintmax_t kMaxPictureBytes = 4u << 20;
inline constexpr std::uintmax_t kMaxPictureFolderBytes = 32u << 20;

// Reads the picture count, then visits picture adverts 1 .. count through
// picture_ad_index (leaving it at the count) and downloads each picture whose
// file does not exist yet. A download that brings nothing writes no file, so
// the next start tries again; so does one that is no picture, is larger than
// kMaxPictureBytes or would take the pictures past kMaxPictureFolderBytes.
// Before that, every file of the private folder that the settings name as no
// picture advert (the settings file aside) is removed, and so is a named file
// that would not be kept if it were downloaded now.
void cache_picture_ads();

}  // namespace tumbrix
