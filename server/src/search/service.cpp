/*
 * Runs the global search: it trims the text, returns early on blank, and otherwise lists at most
 * ten matching customers of the account.
 */
#include "search/service.hpp"

#include "customers/queries.hpp"
#include "users/rules.hpp"

namespace boltwise::search {
namespace {

// Enough rows for the panel under the search bar.
constexpr long long matches_per_list = 10;

} // namespace

SearchResults search(const Services& services, long long account_id, const std::string& text) {
    // The trimmed text is what gets matched, so surrounding spaces never affect the results.
    const auto wanted = users::trim(text);
    if (wanted.empty()) {
        // An empty result is returned without opening a database read.
        return {};
    }
    return services.database.read([&](soci::session& sql) {
        SearchResults results;
        for (const auto& customer :
             customers::search_customers(sql, account_id, wanted, matches_per_list)) {
            results.clients.push_back({customer.uuid, customer.fullname});
        }
        return results;
    });
}

} // namespace boltwise::search
