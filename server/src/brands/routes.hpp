#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::brands {

// GET /brands: the caller's shop identity.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::brands
