/*
 * Helpers that read fixture pages and drive BT or portal passes with no window or network.
 * read_fixture loads a file from TUMBRIX_FIXTURES_DIR and writes endpoints::kLinkBt over each
 * @LINK_BT@. replaced edits a page and fails the test if the text is absent. PassDriver::start and
 * stop set the controls' look, the kind's page counter and its running flag. run feeds one page
 * per pass; it records each built URL and calls while_fetching between building the URL and
 * storing the page.
 */
#include "sources/pass_driver.h"

#include <gtest/gtest.h>
#include <tumbrix/endpoints.h>

#include <fstream>
#include <iterator>

#include "controls/controls.h"
#include "sources/bt_steps.h"
#include "sources/catalogue.h"
#include "sources/portal_steps.h"

namespace tumbrix::testing {

Bytes read_fixture(const std::string& name) {
    std::ifstream in(std::string(TUMBRIX_FIXTURES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    Bytes page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string placeholder = "@LINK_BT@";
    for (size_t at = page.find(placeholder); at != Bytes::npos; at = page.find(placeholder, at))
        page.replace(at, placeholder.size(), endpoints::kLinkBt);
    return page;
}

Bytes replaced(Bytes text, const std::string& find, const std::string& replacement) {
    size_t count = 0;
    for (size_t at = text.find(find); at != Bytes::npos; at = text.find(find, at)) {
        text.replace(at, find.size(), replacement);
        // Searching on past the inserted text keeps a replacement that contains `find` from
        // matching again. replaced("a", "a", "aa") returns "aa" with a count of 1.
        at += replacement.size();
        ++count;
    }
    EXPECT_GT(count, 0u) << "not in the page: " << find;
    return text;
}

void PassDriver::start(SearchKind kind) {
    set_control_enabled(Control::搜索框, false);
    set_control_visible(Control::图片框1, true);
    set_control_text(Control::按钮1, "停止搜索");
    status_set_text(0, "状态：");
    list_clear();
    // With -10 here, the first URL built asks for p=0, as the portal tests check.
    page_counter(kind) = -10;
    running_flag(kind) = true;
}

void PassDriver::stop(SearchKind kind) {
    set_control_text(Control::按钮1, "开始搜索");
    set_control_enabled(Control::搜索框, true);
    set_control_visible(Control::图片框1, false);
    status_set_text(0, "状态：");
    running_flag(kind) = false;
    page_counter(kind) = -10;
}

int PassDriver::run(SearchKind kind, const std::vector<Bytes>& pages) {
    int passes = 0;
    for (const Bytes& page : pages) {
        // Tested before each page, so once a pass or while_fetching ends the search, the remaining
        // pages are neither read nor counted.
        if (!running_flag(kind)) break;
        if (kind == SearchKind::bt) {
            urls.push_back(build_bt_url(control_text(Control::搜索框)));
            if (while_fetching) while_fetching();
            store_bt_page(page);
            search_bt_page();
        } else {
            urls.push_back(build_portal_url(control_text(Control::搜索框)));
            if (while_fetching) while_fetching();
            store_portal_page(page);
            search_portal_page();
        }
        ++passes;
    }
    return passes;
}

}  // namespace tumbrix::testing
