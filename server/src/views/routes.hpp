#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::views {

// GET/POST "/views", PUT/DELETE "/views/{uuid}", PATCH "/views/{uuid}/pin".
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::views
