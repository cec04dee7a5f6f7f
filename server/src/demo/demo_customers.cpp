/*
 * Inserts a fixed set of demo customers for one account, each with one address. Every name, phone,
 * email and postcode is derived from the loop index by modulo arithmetic over the constant tables,
 * so each run yields the same values; only uuids and timestamps differ. Each customer is inserted
 * before its address because the address needs the new customer id.
 */
#include "demo/demo_customers.hpp"

#include "auth/random.hpp"
#include "customers/queries.hpp"
#include "time/clock.hpp"

#include <array>
#include <string>

namespace boltwise::demo {
namespace {

constexpr std::array first_names{"Marie",   "Jean",     "Sophie",   "Luc",       "Émilie",
                                 "Mathieu", "Chloé",    "Olivier",  "Sarah",     "David",
                                 "Julie",   "Michael",  "Isabelle", "Patrick",   "Emily",
                                 "Gabriel", "Nathalie", "James",    "Catherine", "François"};
constexpr std::array last_names{"Tremblay", "Gagnon", "Roy",    "Côté",     "Bouchard",
                                "Gauthier", "Morin",  "Lavoie", "Fortin",   "Gagné",
                                "Smith",    "Brown",  "Wilson", "Campbell", "Pelletier"};

struct Place {
    const char* city;
    const char* region;
    const char* postcode_prefix;
    const char* area_code;
};
constexpr std::array places{
    Place{"Montréal", "Quebec", "H2X", "514"}, Place{"Laval", "Quebec", "H7N", "450"},
    Place{"Québec", "Quebec", "G1R", "418"},   Place{"Sherbrooke", "Quebec", "J1H", "819"},
    Place{"Gatineau", "Quebec", "J8X", "819"}, Place{"Toronto", "Ontario", "M5V", "416"},
    Place{"Ottawa", "Ontario", "K1P", "613"},  Place{"Moncton", "New Brunswick", "E1C", "506"},
};
constexpr std::array streets{"rue Principale", "boulevard Saint-Laurent",
                             "rue King",       "avenue du Parc",
                             "Main Street",    "chemin du Lac"};
constexpr std::array companies{"Transports", "Excavation", "Paysagement", "Livraisons",
                               "Construction"};

// 20 first names times 15 last names give exactly the 300 pairs the assert below asks for.
constexpr int customer_count = 300;
static_assert(first_names.size() * last_names.size() >= customer_count,
              "every demo customer needs a name of its own");

// `number` written with at least four digits.
std::string four_digits(int number) {
    auto text = std::to_string(number);
    // 37 becomes "0037"; a number of five digits or more is left as it is.
    return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

} // namespace

void add_demo_customers(soci::session& sql, long long account_id) {
    const auto now = time::to_iso8601(time::now());
    for (int i = 0; i < customer_count; ++i) {
        // Each first name meets each last name once: no two customers share a name.
        const auto round = static_cast<int>(i / first_names.size());
        const std::string first = first_names[i % first_names.size()];
        const std::string last = last_names[round % last_names.size()];
        const auto& place = places[i % places.size()];
        // About one customer in four is a business fleet, whatever its contact's name.
        const bool business = (i + round) % 4 == 0;

        // For i = 37 the place is index 5 with area code 416, so the mobile is "4165550037".
        customers::Customer customer{.account_id = account_id,
                                     .uuid = auth::new_uuid(),
                                     .fullname = first + " " + last,
                                     .mobile =
                                         place.area_code + std::string{"555"} + four_digits(i),
                                     .type = business ? "BUSINESS" : "INDIVIDUAL",
                                     .created_at = now,
                                     .updated_at = now};
        // Two customers in three get an email; every third one, starting at i = 0, has none.
        if (i % 3 != 0) {
            customer.email = "client" + std::to_string(i) + "@example.com";
        }
        customer.id = customers::insert_customer(sql, customer);

        customers::Address address{
            .name = business ? companies[i % companies.size()] + (" " + last) : std::string{},
            .street_number = std::to_string(10 + (i * 37) % 990),
            .address_line_1 = streets[i % streets.size()],
            .city = place.city,
            .region = place.region,
            .postcode = place.postcode_prefix + std::string{" "} + std::to_string(i % 10) +
                        static_cast<char>('A' + i % 26) + std::to_string((i / 10) % 10),
            .country = "CA",
            .created_at = now,
            .updated_at = now};
        customers::insert_address(sql, account_id, customer.id, address);
    }
}

} // namespace boltwise::demo
