/*
 * Creates a new workspace and signs people up. create_workspace writes on the caller's session in
 * a fixed order: the account, then the brand and the optional setup feature, then the owner. Each
 * of those later rows uses the account id returned by the first insert, and every row gets the
 * same time stamp. sign_up hashes the password first. It then runs one write transaction that
 * refuses an address already in use, picks a user name, creates the workspace, issues a
 * verification code and mails it. A throw at any of these steps leaves nothing of the sign-up
 * behind.
 */
#include "users/signup.hpp"

#include "accounts/preferences.hpp"
#include "accounts/queries.hpp"
#include "auth/random.hpp"
#include "brands/queries.hpp"
#include "errors/api_error.hpp"
#include "features/queries.hpp"
#include "features/service.hpp"
#include "time/clock.hpp"
#include "users/codes.hpp"
#include "users/rules.hpp"

namespace boltwise::users {

User create_workspace(soci::session& sql, const NewWorkspace& workspace) {
    // One stamp is taken for the whole workspace, so created_at and updated_at match across the
    // account, brand and owner rows.
    const auto now = time::to_iso8601(time::now());

    accounts::Account account{.uuid = auth::new_uuid(),
                              .name = workspace.name,
                              .preferences = accounts::default_preferences(),
                              .created_at = now,
                              .updated_at = now};
    // The account must be inserted first, because its returned id is what the brand, the setup
    // feature and the owner point to.
    account.id = accounts::insert_account(sql, account);

    brands::Brand brand{.uuid = auth::new_uuid(),
                        .account_id = account.id,
                        .email = workspace.owner_email,
                        .address = {.name = workspace.shop_name},
                        .created_at = now,
                        .updated_at = now};
    brands::insert_brand(sql, brand);
    // A workspace that is not marked setup_done gets an open setup feature, which leaves the
    // first-run setup still to do.
    if (!workspace.setup_done) {
        features::insert_feature(sql, account.id, features::setup_type, now);
    }

    // The first user is always an ADMINISTRATOR. Whether it is verified comes from the caller:
    // sign_up leaves it false, while other callers may pass true.
    User owner{.account_id = account.id,
               .uuid = auth::new_uuid(),
               .username = workspace.owner_username,
               .email = workspace.owner_email,
               .fullname = workspace.owner_fullname,
               .password_hash = workspace.owner_password_hash,
               .permission_flags = "ADMINISTRATOR",
               .verified = workspace.owner_verified,
               .newsletter_optin = workspace.newsletter_optin,
               .created_at = now,
               .updated_at = now};
    // The owner is returned with its database id, so the caller can issue codes for it within the
    // same transaction.
    owner.id = insert_user(sql, owner);
    return owner;
}

User sign_up(const Services& services, const SignUpRequest& request) {
    // Hashed before the transaction: the database is not held while Argon2 runs.
    const auto password_hash = services.passwords.hash(request.password);
    return services.database.write([&](soci::session& sql) {
        // This check runs before anything is written, so an address in use leaves the database
        // untouched and answers 409.
        if (email_taken(sql, request.email)) {
            throw ApiError::conflict("ERR_EMAIL_ALREADY_EXISTS");
        }
        // username_for derives a name from the e-mail and asks this callback whether a candidate
        // is taken. The callback queries through the same transaction's session.
        const auto username = username_for(
            request.email, [&](const std::string& name) { return user_name_taken(sql, name); });
        // The full name is also used as the workspace name. shop_name stays empty and setup_done
        // stays false, so a signed-up workspace starts with its first-run setup open.
        auto user = create_workspace(sql, {.name = request.fullname,
                                           .owner_username = username,
                                           .owner_fullname = request.fullname,
                                           .owner_email = request.email,
                                           .owner_password_hash = password_hash,
                                           .newsletter_optin = request.newsletter_optin});
        // Sent inside the transaction: if the e-mail cannot go, nothing is created
        // and the person can simply sign up again.
        const auto code = issue_code(sql, user.id, CodePurpose::Verification);
        services.mailer.send(verification_mail(user, code, services.options.app_url));
        return user;
    });
}

} // namespace boltwise::users
