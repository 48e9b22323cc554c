#pragma once
// The HTTP exchange of one timed web request, run on a thread of its own.
#include <memory>

#include "web/request_channel.h"

namespace tumbrix {

// Reads the request record from the channel, empties it, performs the exchange
// and leaves exactly the answer record in it; a request that fails early leaves
// it empty. Marks the channel finished when it ends, whatever happened, and
// touches the channel no more.
void request_worker(std::shared_ptr<RequestChannel> channel);

}  // namespace tumbrix
