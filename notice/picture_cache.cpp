/*
 * Keeps the picture adverts' files in the private folder in line with what the settings file
 * names. read_picture_ad and read_picture_ad_count read the entries and their capped count from
 * the settings. cache_picture_ads first removes the folder's unnamed or unkeepable files. It then
 * walks the adverts through the picture_ad_index it shares with the advert timer, counting
 * existing files against the folder's bound and downloading missing ones. The timer reads the
 * files back through read_picture_ad_file.
 */
#include "notice/picture_cache.h"

#include <algorithm>
#include <set>

#include "notice/advert_state.h"
#include "notice/settings_file.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/image_check.h"
#include "platform/lifetime.h"
#include "web/timed_web_request.h"

namespace tumbrix {

std::optional<PictureAd> read_picture_ad(int32_t n) {
    // Advert 3, for example, is read from section "图3"; pieces after the third are ignored.
    const TextList pieces = text_split(read_setting("图" + number_to_text(n), "图片广告"), "|");
    if (pieces.size() < 3) return std::nullopt;
    return PictureAd{pieces[0], pieces[1], pieces[2]};
}

int32_t read_picture_ad_count() {
    // A count of 250 in the settings gives 100.
    return std::min(text_to_int(read_setting("图片总数", "计数")), kMaxPictureAds);
}

Bytes read_picture_ad_file(const Text& file_name) {
    const auto folder = folders::private_folder();
    // Without a private folder the result is empty, just as for a missing file.
    return folder ? files::read_file_in(*folder, file_name) : Bytes();
}

namespace {

bool keepable(std::string_view data) {
    // The size is checked first, so data over kMaxPictureBytes never reaches the decoder.
    return data.size() <= kMaxPictureBytes && images::decodes_as_picture(data);
}

// Removes every file the notice no longer names, and every named file that is
// no picture or too large; the pictures it names are no more than `count`.
void remove_unwanted_files(const files::Folder& folder, int32_t count) {
    // The settings file is always named, so the removal below never takes it.
    std::set<Text> named = {Text(kSettingsFileName)};
    for (int32_t n = 1; n <= count; ++n) {
        if (const auto ad = read_picture_ad(n)) named.insert(ad->file_name);
    }
    for (const Text& name : files::regular_file_names_in(folder)) {
        if (name == kSettingsFileName) continue;
        // Each named file is read in full so it can be checked as a download would be.
        if (!named.contains(name) || !keepable(files::read_file_in(folder, name)))
            files::remove_file_in(folder, name);
    }
}

}  // namespace

void cache_picture_ads() {
    AdvertState& state = advert_state();
    const int32_t count = read_picture_ad_count();
    state.picture_ad_count = count;
    const auto folder = folders::private_folder();
    // Without a folder the walk still moves the index, but the check below skips every entry.
    if (folder) remove_unwanted_files(*folder, count);
    std::set<Text> counted;
    std::uintmax_t total = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A shutdown leaves picture_ad_index wherever the walk stopped.
        if (shutdown_requested()) return;
        state.picture_ad_index = next_advert_index(state.picture_ad_index, count);
        const auto ad = read_picture_ad(state.picture_ad_index);
        if (!ad || !folder || !files::is_plain_file_name(ad->file_name)) continue;
        if (files::entry_exists_in(*folder, ad->file_name)) {
            // A file named by two adverts counts toward the total only once.
            if (!counted.insert(ad->file_name).second) continue;  // named twice
            // A size that cannot be read counts as 0.
            const std::uintmax_t size = files::file_size_in(*folder, ad->file_name).value_or(0);
            // With 30 MiB already counted, a 3 MiB file would pass the 32 MiB bound and is
            // removed.
            if (total + size > kMaxPictureFolderBytes)
                files::remove_file_in(*folder, ad->file_name);
            else
                total += size;
            continue;
        }
        const Bytes data = timed_web_request(ad->image_address);
        // These checks come before the write, so no file that would not be kept is written.
        if (data.empty() || total + data.size() > kMaxPictureFolderBytes || !keepable(data))
            continue;
        // Only a file that was written counts toward the total.
        if (files::write_file_in(*folder, ad->file_name, data)) {
            counted.insert(ad->file_name);
            total += data.size();
        }
    }
}

}  // namespace tumbrix
