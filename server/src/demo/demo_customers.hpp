#pragma once

#include <soci/soci.h>

namespace boltwise::demo {

// Fills the demo workspace with a few hundred customers (French and English
// names, Canadian addresses and phone numbers), always the same ones, so that
// lists, paging and search have something to show.
void add_demo_customers(soci::session& sql, long long account_id);

} // namespace boltwise::demo
