#pragma once
// The threads the request workers run on, and the program's end for them.
#include <chrono>
#include <memory>

#include "web/request_channel.h"

namespace tumbrix {

// Runs request_worker on a thread that shares only the channel with the caller
// and serves no other request meanwhile: one that an earlier request left
// waiting, or else a new detached one. False when no thread could be started.
bool start_request_worker(std::shared_ptr<RequestChannel> channel);

// Tells every worker still running to abandon its exchange and every waiting
// thread to end, and waits up to `limit` for all of them to end; true when
// none is left. It runs by itself, with a short limit, when the program exits
// after main returns.
bool end_request_workers(std::chrono::milliseconds limit);

}  // namespace tumbrix
