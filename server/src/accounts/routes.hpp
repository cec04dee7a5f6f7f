#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::accounts {

// GET /accounts, GET and PUT /account/preferences: the caller's own workspace.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::accounts
