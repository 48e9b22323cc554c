#pragma once
// Tests answer message boxes with a responder instead of a click.
#include <functional>

#include "app/message_box.h"

namespace tumbrix {

// The responder sees every box and returns 0 for OK or 1 for Cancel. An empty
// responder restores real boxes.
using MessageResponder = std::function<int(const MessageRequest&)>;
void set_message_responder(MessageResponder responder);

}  // namespace tumbrix
