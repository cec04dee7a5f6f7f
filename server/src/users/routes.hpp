#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::users {

// Sign-up, e-mail verification, password recovery, and the workspace's members.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::users
