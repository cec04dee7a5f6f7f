#pragma once

#include "auth/access_tokens.hpp"
#include "http/cors.hpp"
#include "http/router.hpp"

#include <chrono>
#include <cstddef>
#include <httplib.h>
#include <string>

namespace boltwise::http {

struct PipelineSettings {
    CorsPolicy cors;
    std::string min_client_version;
    std::size_t max_body_bytes;
    std::chrono::seconds read_timeout{10};
    std::chrono::seconds write_timeout{10};
    std::size_t keep_alive_requests = 100; // per connection, before it is closed
};

// Everything every request goes through, in order: a correlation id, CORS,
// preflight answers, the client version check, authentication of the matched
// route; then the handler; then the one mapping from exceptions to statuses,
// the error body for failures cpp-httplib answers itself (unknown path,
// oversized body), and one log line.
void install_pipeline(httplib::Server& server, const Router& router,
                      const auth::AccessTokens& tokens, PipelineSettings settings);

} // namespace boltwise::http
