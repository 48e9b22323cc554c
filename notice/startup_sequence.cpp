/*
 * Fetches the notice page, takes the settings from it, appends them to 编辑框1 and saves that box's
 * text as the settings file. It then drives the pop-up browser, the picture cache, the update
 * offer and the advert timers from that file. The order matters: every read_setting reads the file
 * afresh, so the file must be written before any of them. settings_lines bounds the settings by
 * line count and bytes.
 */
#include "notice/startup_sequence.h"

#include <tumbrix/endpoints.h>

#include "controls/controls.h"
#include "notice/advert_state.h"
#include "notice/picture_cache.h"
#include "notice/settings_file.h"
#include "notice/update_prompt.h"
#include "platform/lifetime.h"
#include "web/timed_web_request.h"

namespace tumbrix {

// Each line costs its length plus the 2 bytes of the "\r\n" appended later. The loop stops before
// a line that would pass kMaxSettingsBytes.
TextList settings_lines(const Text& settings) {
    TextList lines;
    size_t bytes = 0;
    int from = 1;  // 1-based, as text_find counts
    while (static_cast<size_t>(from) <= settings.size() && lines.size() < kMaxSettingsLines) {
        const int dollar = text_find(settings, "$", from);
        // The "$" is at the 1-based position dollar, which is the 0-based index end; without a "$"
        // the line runs to the end.
        const size_t end = dollar < 0 ? settings.size() : static_cast<size_t>(dollar - 1);
        const size_t length = end - static_cast<size_t>(from - 1);
        bytes += length + 2;
        if (bytes > kMaxSettingsBytes) break;
        lines.push_back(settings.substr(static_cast<size_t>(from - 1), length));
        // For "ab$cd": from 1 and dollar 3 give "ab" and set from to 4; no "$" is then found, so
        // the line is "cd" and from becomes 7, ending the loop. A trailing "$" adds no empty line.
        from = static_cast<int>(end) + 2;
    }
    return lines;
}

void run_startup_sequence() {
    run_startup_sequence_from(endpoints::kNoticeUrl);
}

void run_startup_sequence_from(const Text& notice_url) {
    if (notice_url.empty()) return;
    const Bytes body = timed_web_request(notice_url);
    // A shutdown during the download stops the sequence before any control is touched.
    if (shutdown_requested()) return;

    // The settings ride between the first two "qwe" of the page, lines
    // separated by "$"; a page without that piece changes nothing.
    const TextList pieces = text_split(bytes_to_text(body), "qwe");
    // In "xqwe a$bqwe" the settings are " a$b"; a page such as "qweqwe" leaves them empty and
    // changes nothing.
    if (pieces.size() < 2 || pieces[1].empty()) return;
    const Text settings = text_replace(pieces[1], "<br>", "", 1, -1, false);
    for (const Text& line : settings_lines(settings)) {
        edit_append_text(Control::编辑框1, line + "\r\n");
    }
    // The file gets the box's whole text, not only the lines just appended.
    write_settings_file(control_text(Control::编辑框1));

    set_browser_address(Control::超文本浏览框3, read_setting("弹窗", "弹窗广告"));
    const TextList update_pieces = text_split(read_setting("更新", "版本更新"), "|");
    cache_picture_ads();
    // cache_picture_ads may return early on shutdown; this check stops the sequence there too.
    if (shutdown_requested()) return;
    if (update_prompt_wanted()) offer_update(update_pieces);

    AdvertState& state = advert_state();
    state.link_ad_count = text_to_int(read_setting("总数", "次数"));
    // A count of 0 leaves the advert timers unstarted.
    if (state.link_ad_count == 0) return;
    set_timer_period(Control::时钟1, 10);
    set_timer_period(Control::时钟4, 4000);
    set_browser_address(Control::超文本浏览框2, read_setting("网页", "网页广告"));
    set_timer_period(Control::时钟5, 10000);
}

}  // namespace tumbrix
