#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::customers {

// GET/POST "/customers", GET/PUT/DELETE "/customers/{uuid}", GET "/customers/{uuid}/addresses".
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::customers
