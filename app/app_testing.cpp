/*
 * Restores the app layer's test hooks: page passes and search control reset, message, address and
 * export overrides cleared.
 */
#include "app/app_testing.h"

#include "app/message_box_testing.h"
#include "app/results_list_testing.h"
#include "app/search_control_testing.h"
#include "app/web_address_testing.h"

namespace tumbrix {

void reset_app_for_tests() {
    reset_page_passes();
    reset_search_control();
    set_message_responder({});
    set_address_opener({});
    set_export_path_chooser({});
}

}  // namespace tumbrix
