#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::health {

// GET /health: the service runs and its database answers.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::health
