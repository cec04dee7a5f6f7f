#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::features {

// GET /features/setup: the workspace's open setup features.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::features
