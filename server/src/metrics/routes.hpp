#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::metrics {

// GET "/customers/{uuid}/metrics" and "/customers/{uuid}/fleet-metrics".
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::metrics
