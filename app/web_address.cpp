/*
 * Decides which text counts as a web address and hands only those on, to the opener tests install
 * when one is set, else to the desktop's open action.
 */
#include "app/web_address.h"

#include "app/web_address_testing.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/qt_text.h"

namespace tumbrix {
namespace {

AddressOpener g_opener;

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    // Only the first prefix-length bytes are searched, so the prefix can match only at the very
    // start, and a text shorter than the prefix cannot match.
    return text_find(text.substr(0, prefix.size()), prefix, 1, true) == 1;
}

bool open_on_desktop(const Text& address) {
    return QDesktopServices::openUrl(QUrl(to_qstring(address), QUrl::TolerantMode));
}

}  // namespace

bool is_web_address(std::string_view address) {
    return starts_with_ignoring_case(address, "http://") ||
           starts_with_ignoring_case(address, "https://");
}

void set_address_opener(AddressOpener opener) {
    g_opener = std::move(opener);
}

bool open_web_address(const Text& address) {
    // A non-web address reports true, so a caller never takes an ignored address for a missing
    // browser.
    if (!is_web_address(address)) return true;
    return g_opener ? g_opener(address) : open_on_desktop(address);
}

}  // namespace tumbrix
