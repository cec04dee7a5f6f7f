#pragma once

#include <optional>
#include <soci/soci.h>
#include <string>

namespace boltwise::brands {

// The address fields travel in snake case; unset ones are stored and sent as "".
struct Address {
    std::string name{};
    std::string street_number{};
    std::string address_line_1{};
    std::string address_line_2{};
    std::string city{};
    std::string region{};
    std::string postcode{};
    std::string country{};
};

struct Brand {
    long long id = 0;
    std::string uuid;
    long long account_id = 0;
    std::optional<std::string> email{};
    std::optional<std::string> mobile{};
    std::optional<std::string> logo{};
    Address address{};
    std::string created_at;
    std::string updated_at;
};

long long insert_brand(soci::session& sql, const Brand& brand);
std::optional<Brand> find_brand(soci::session& sql, long long account_id);

} // namespace boltwise::brands
