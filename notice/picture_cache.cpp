#include "notice/picture_cache.h"

#include <algorithm>

#include "notice/advert_state.h"
#include "notice/settings_file.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/lifetime.h"
#include "web/timed_web_request.h"

namespace tumbrix {

std::optional<PictureAd> read_picture_ad(int32_t n) {
    const TextList pieces = text_split(read_setting("图" + number_to_text(n), "图片广告"), "|");
    if (pieces.size() < 3) return std::nullopt;
    return PictureAd{pieces[0], pieces[1], pieces[2]};
}

int32_t read_picture_ad_count() {
    return std::min(text_to_int(read_setting("图片总数", "计数")), kMaxPictureAds);
}

Bytes read_picture_ad_file(const Text& file_name) {
    const auto folder = folders::private_folder();
    return folder ? files::read_file_in(*folder, file_name) : Bytes();
}

void cache_picture_ads() {
    AdvertState& state = advert_state();
    const int32_t count = read_picture_ad_count();
    state.picture_ad_count = count;
    const auto folder = folders::private_folder();
    for (int32_t i = 0; i < count; ++i) {
        if (shutdown_requested()) return;
        state.picture_ad_index = next_advert_index(state.picture_ad_index, count);
        const auto ad = read_picture_ad(state.picture_ad_index);
        if (!ad || !folder || !files::is_plain_file_name(ad->file_name)) continue;
        if (files::entry_exists_in(*folder, ad->file_name)) continue;
        const Bytes data = timed_web_request(ad->image_address);
        if (!data.empty()) files::write_file_in(*folder, ad->file_name, data);
    }
}

}  // namespace tumbrix
