#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::sessions {

// POST /auth, POST /auth/refresh-token, POST /auth/logout, GET /auth/validate.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::sessions
