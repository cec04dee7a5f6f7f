/*
 * Creates the demo workspace once, with its owner and demo customers, and hands back the password
 * only when it was generated.
 */
#include "demo/demo_workspace.hpp"

#include "auth/random.hpp"
#include "demo/demo_customers.hpp"
#include "users/signup.hpp"

#include <spdlog/spdlog.h>

namespace boltwise::demo {

std::optional<std::string> ensure_demo_workspace(const Services& services,
                                                 const std::string& password) {
    const bool exists = services.database.read(
        [](soci::session& sql) { return users::user_name_taken(sql, "demo"); });
    // When a user "demo" exists nothing is changed and nothing is returned, even if a password was
    // passed.
    if (exists) {
        spdlog::info("demo workspace already present; its password is unchanged");
        return std::nullopt;
    }
    // The generated password meets the password rule: a symbol and a digit.
    const auto chosen = password.empty() ? auth::random_token(12) + "#7" : password;
    // The hash is computed before the write opens, so the transaction covers only the inserts.
    const auto hash = services.passwords.hash(chosen);
    // The workspace and its customers share one transaction: if adding the customers throws, the
    // workspace is rolled back too.
    services.database.write([&](soci::session& sql) {
        const auto owner = users::create_workspace(sql, {.name = "Garage démo",
                                                         .shop_name = "Garage démo",
                                                         .setup_done = true,
                                                         .owner_username = "demo",
                                                         .owner_fullname = "Démo",
                                                         .owner_email = "demo@example.com",
                                                         .owner_password_hash = hash,
                                                         .owner_verified = true});
        add_demo_customers(sql, owner.account_id);
    });
    spdlog::info("demo workspace created (user demo)");
    return password.empty() ? std::optional{chosen} : std::nullopt;
}

} // namespace boltwise::demo
