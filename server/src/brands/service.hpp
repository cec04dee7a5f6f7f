/*
 * Declares the brand lookup by account id that the brand routes call.
 */
#pragma once

#include "app/services.hpp"
#include "brands/queries.hpp"

namespace boltwise::brands {

Brand get_brand(const Services& services, long long account_id);

} // namespace boltwise::brands
