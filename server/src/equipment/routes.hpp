#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::equipment {

// GET "/customers/{uuid}/mech".
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::equipment
