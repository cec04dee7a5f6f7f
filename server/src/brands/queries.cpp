/*
 * Maps the brands table to Brand through db::Query. insert_brand binds each field in placeholder
 * order and returns the new id. find_brand reads the account's brand and turns the three nullable
 * text columns into optionals by way of indicators.
 */
#include "brands/queries.hpp"

#include "db/query.hpp"

namespace boltwise::brands {
namespace {

// find_brand's into() calls follow these columns one for one, so the two must keep the same order.
constexpr const char* columns =
    "id, uuid, account_id, email, mobile, logo, name, street_number, address_line_1, "
    "address_line_2, city, region, postcode, country, created_at, updated_at";

} // namespace

long long insert_brand(soci::session& sql, const Brand& brand) {
    // The optional fields are wrapped in NullableText, kept alive in this scope while the
    // statement runs.
    db::NullableText email{brand.email};
    db::NullableText mobile{brand.mobile};
    db::NullableText logo{brand.logo};
    const auto& a = brand.address;
    long long id = 0;
    // The use() calls must follow the placeholder order, and into(id) receives the value of
    // RETURNING id.
    db::Query{sql,
              "INSERT INTO brands (uuid, account_id, email, mobile, logo, name, street_number, "
              "address_line_1, address_line_2, city, region, postcode, country, created_at, "
              "updated_at) VALUES (:uuid, :account, :email, :mobile, :logo, :name, :number, "
              ":line1, :line2, :city, :region, :postcode, :country, :created, :updated)"
              " RETURNING id"}
        .use(brand.uuid)
        .use(brand.account_id)
        .use(email)
        .use(mobile)
        .use(logo)
        .use(a.name)
        .use(a.street_number)
        .use(a.address_line_1)
        .use(a.address_line_2)
        .use(a.city)
        .use(a.region)
        .use(a.postcode)
        .use(a.country)
        .use(brand.created_at)
        .use(brand.updated_at)
        .into(id)
        .fetch();
    return id;
}

std::optional<Brand> find_brand(soci::session& sql, long long account_id) {
    Brand brand;
    std::string email, mobile, logo;
    // Each indicator records whether its column was NULL; db::nullable reads it after the fetch.
    soci::indicator email_set{}, mobile_set{}, logo_set{};
    auto& a = brand.address;
    db::Query query{sql, std::string{"SELECT "} + columns + " FROM brands WHERE account_id = :a"};
    query.use(account_id)
        .into(brand.id)
        .into(brand.uuid)
        .into(brand.account_id)
        .into(email, email_set)
        .into(mobile, mobile_set)
        .into(logo, logo_set)
        .into(a.name)
        .into(a.street_number)
        .into(a.address_line_1)
        .into(a.address_line_2)
        .into(a.city)
        .into(a.region)
        .into(a.postcode)
        .into(a.country)
        .into(brand.created_at)
        .into(brand.updated_at);
    // No row for the account yields nullopt. The optional fields are filled only after a row has
    // been fetched.
    if (!query.fetch()) {
        return std::nullopt;
    }
    brand.email = db::nullable(email, email_set);
    brand.mobile = db::nullable(mobile, mobile_set);
    brand.logo = db::nullable(logo, logo_set);
    return brand;
}

} // namespace boltwise::brands
