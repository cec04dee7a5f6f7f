#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::contracts {

// GET/POST "/contracts", GET/PUT/DELETE "/contracts/{uuid}", GET "/customers/{uuid}/contract".
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::contracts
