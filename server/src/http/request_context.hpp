#pragma once

#include "auth/caller.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace boltwise::http {

// What the pipeline learns about the request being served. cpp-httplib serves a
// request on one worker thread from the pre-routing hook to the logger, so the
// context lives in that thread and is cleared when the request is logged.
struct RequestContext {
    std::string correlation_id;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // The matched route's pattern ("/users/{id}"): logged instead of the path,
    // which may carry codes.
    std::string route;
    std::optional<auth::Caller> caller;
};

// The context of the request served by this thread; starts one when there is none,
// so that failures cpp-httplib answers before routing still get a correlation id.
RequestContext& current_context();
void start_context();
void end_context();

} // namespace boltwise::http
