#pragma once

#include "app/services.hpp"
#include "http/router.hpp"

namespace boltwise::search {

// GET /search?q=…: the global search bar's answer.
void register_routes(http::Router& router, const Services& services);

} // namespace boltwise::search
