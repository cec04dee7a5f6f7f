// The customer resource: its record and main address, the list with paging,
// sorting and filters, refusals that change nothing, and the wall between workspaces.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// address_line_2 is always sent empty, and the create test shows that it is stored as null.
nlohmann::json address(const std::string& name, const std::string& city) {
    return {{"name", name},          {"street_number", "12"}, {"address_line_1", "rue Principale"},
            {"address_line_2", ""},  {"city", city},          {"region", "Québec"},
            {"postcode", "H2X 1Y4"}, {"country", "CA"},       {"type", "BILLING"}};
}

// `company` becomes the address name. Email and taxId are sent as null, and no type is sent.
nlohmann::json customer(const std::string& fullname, const std::string& mobile,
                        const std::string& company = "") {
    return {{"fullname", fullname},
            {"email", nullptr},
            {"mobile", mobile},
            {"taxId", nullptr},
            {"address", address(company, "Montréal")}};
}

class ApiCustomers : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* token : {&first, &second}) {
            const auto email = unique_email("customers");
            server.create_verified_user(email, good_password);
            *token = server.sign_in(email, good_password).access_token;
        }
    }

    // An empty token means the first user's token.
    nlohmann::json create(const nlohmann::json& body, const std::string& token = "") {
        const auto created = server.post("/customers", body, token.empty() ? first : token);
        EXPECT_EQ(created.status, 201) << created.body;
        return created.body;
    }

    // Reads fullname where the contract fixture reads name. The list keeps the server's order.
    std::vector<std::string> names(const std::string& query) {
        const auto list = server.get("/customers" + query, first);
        EXPECT_EQ(list.status, 200) << query << list.body;
        std::vector<std::string> found;
        for (const auto& item : list.body["items"]) {
            found.push_back(item["fullname"]);
        }
        return found;
    }

    TestServer server;
    std::string first;
    std::string second;
};

TEST_F(ApiCustomers, CreatesReadsUpdatesAndDeletes) {
    auto body = customer("Jeanne Tremblay", "5145550123", "Transports JT");
    // The surrounding spaces and capitals check that email is trimmed and lowercased.
    body["email"] = " Jeanne@Example.com ";
    body["type"] = "BUSINESS";
    const auto created = create(body);
    const std::string path = "/customers/" + created["uuid"].get<std::string>();
    EXPECT_EQ(created["email"], "jeanne@example.com");
    EXPECT_EQ(created["address"]["name"], "Transports JT");
    EXPECT_EQ(created["address"]["address_line_2"], nullptr) << "blank texts are stored as null";
    ASSERT_TRUE(created["address"]["id"].is_number_integer());
    EXPECT_EQ(server.get(path, first).body, created);

    // Sends back the created record, address id included, so the existing address is edited in
    // place.
    auto change = created;
    change["fullname"] = "Jeanne Tremblay-Roy";
    change["address"]["city"] = "Laval";
    const auto updated = server.put(path, change, first);
    ASSERT_EQ(updated.status, 200) << updated.body;
    EXPECT_EQ(updated.body["fullname"], "Jeanne Tremblay-Roy");
    EXPECT_EQ(updated.body["address"]["id"], created["address"]["id"]) << "the same address";
    EXPECT_EQ(updated.body["address"]["city"], "Laval");

    // With the id removed, the update still edits the main address instead of adding a second one.
    // GET /addresses returns the same list as the record.
    change["address"].erase("id");
    change["address"]["city"] = "Longueuil";
    const auto without_id = server.put(path, change, first);
    ASSERT_EQ(without_id.status, 200);
    EXPECT_EQ(without_id.body["addresses"].size(), 1U) << "the main address, not a second one";
    EXPECT_EQ(server.get(path + "/addresses", first).body, without_id.body["addresses"]);

    EXPECT_EQ(server.del(path, first).status, 204);
    EXPECT_EQ(server.get(path, first).status, 404);
    EXPECT_EQ(server.del(path, first).status, 404);
}

TEST_F(ApiCustomers, ListsPagesInTheAskedOrder) {
    for (const char* name : {"Cécile", "Alain", "Eric", "Bruno", "Denis"}) {
        create(customer(name, "4505550000"));
    }
    // Five names sorted descending are Eric, Denis, Cécile, Bruno and Alain. At two per page, page
    // 2 is Cécile and Bruno, and totalPages is 3. Ascending, page 3 holds only Eric.
    const auto page = server.get("/customers?page=2&limit=2&sort=fullname&order=desc", first);
    ASSERT_EQ(page.status, 200) << page.body;
    EXPECT_EQ(page.body["total"], 5);
    EXPECT_EQ(page.body["page"], 2);
    EXPECT_EQ(page.body["limit"], 2);
    EXPECT_EQ(page.body["totalPages"], 3);
    EXPECT_EQ(names("?page=2&limit=2&sort=fullname&order=desc"),
              (std::vector<std::string>{"Cécile", "Bruno"}));
    EXPECT_EQ(names("?page=3&limit=2&sort=fullname"), std::vector<std::string>{"Eric"});
    EXPECT_EQ(names("").size(), 5U) << "without a limit one page holds them all";
    EXPECT_TRUE(names("?page=4&limit=2").empty());

    // Sorting by a field that is not allowed, an unknown order, page 0 and a non-numeric limit are
    // all refused.
    for (const char* query : {"?sort=password", "?sort=fullname&order=up", "?page=0", "?limit=x"}) {
        const auto refused = server.get(std::string{"/customers"} + query, first);
        EXPECT_EQ(refused.status, 400) << query;
        EXPECT_EQ(refused.body["type"], "VALIDATION") << query;
    }
}

TEST_F(ApiCustomers, OnePageHoldsEveryCustomerWithItsOwnAddresses) {
    // More customers than the service reads addresses for in one statement.
    constexpr int count = 501;
    for (int i = 0; i < count; ++i) {
        create(
            customer("Client " + std::to_string(i), "5145550000", "Garage " + std::to_string(i)));
    }
    // No limit is given, so all 501 customers must come back on one page, each with its own
    // address.
    const auto list = server.get("/customers", first);
    ASSERT_EQ(list.status, 200);
    ASSERT_EQ(list.body["items"].size(), static_cast<std::size_t>(count));
    for (const auto& item : list.body["items"]) {
        // substr(7) removes "Client " and leaves the number that the matching "Garage" name
        // shares.
        const auto number = item["fullname"].get<std::string>().substr(7);
        ASSERT_EQ(item["addresses"].size(), 1U) << item["fullname"];
        EXPECT_EQ(item["address"]["name"], "Garage " + number) << item["fullname"];
    }
}

TEST_F(ApiCustomers, FiltersByFieldOperatorAndValue) {
    create(customer("Alain 100%", "(514) 555-1234"));
    create(customer("Bruno", "450 555-9876"));
    auto business = customer("Cécile_B", "8195551234");
    business["type"] = "BUSINESS";
    business["email"] = "cecile@garage.ca";
    create(business);

    const struct {
        const char* query;
        std::vector<std::string> expected;
    } cases[] = {
        {"?mobile=ENDS_WITH=1234&sort=fullname", {"Alain 100%", "Cécile_B"}},
        // Numbers are stored as typed and compared without their punctuation.
        {"?mobile=ENDS_WITH=5551234&sort=fullname", {"Alain 100%", "Cécile_B"}},
        {"?mobile=ENDS_WITH=555-9876", {"Bruno"}},
        {"?mobile=CONTAINS=514%20555", {"Alain 100%"}},
        {"?mobile=EQUALS=+1%20819%20555%201234", {}},
        {"?mobile=EQUALS=819.555.1234", {"Cécile_B"}},
        {"?fullname=CONTAINS=BRU", {"Bruno"}},
        {"?fullname=CONTAINS=%25", {"Alain 100%"}},
        {"?fullname=CONTAINS=_", {"Cécile_B"}},
        {"?type=IS=BUSINESS,INDIVIDUAL", {"Cécile_B"}},
        {"?type=IS_NOT=BUSINESS&sort=fullname", {"Alain 100%", "Bruno"}},
        {"?email=EQUALS=cecile@garage.ca", {"Cécile_B"}},
        {"?mobile=ENDS_WITH=1234&fullname=NOT_CONTAINS=alain", {"Cécile_B"}},
        {"?fullname=CONTAINS=x'%20OR%20'1'='1", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.query), c.expected) << c.query;
    }
    EXPECT_EQ(server.get("/customers?mobile=ENDS_WITH=1234", first).body["total"], 2);

    // An unknown field and an unknown operator are both refused.
    for (const char* query : {"?password=IS=x", "?mobile=BETWEEN=1,2"}) {
        const auto refused = server.get(std::string{"/customers"} + query, first);
        EXPECT_EQ(refused.status, 400) << query;
    }
}

// Each body is sent as a create and as an update of `kept`. The bad_address case shows that two
// address errors are reported together, in order.
TEST_F(ApiCustomers, BadBodiesAreRefusedAndChangeNothing) {
    const auto kept = create(customer("Gilles", "5145550000", "Garage G"));
    const std::string path = "/customers/" + kept["uuid"].get<std::string>();

    auto no_name = customer("", "5145550000");
    auto bad_email = customer("A", "1");
    bad_email["email"] = "not-an-address";
    auto bad_type = customer("A", "1");
    bad_type["type"] = "COMPANY";
    auto no_address = customer("A", "1");
    no_address.erase("address");
    auto bad_address = customer("A", "1");
    bad_address["address"]["type"] = "HOME";
    bad_address["address"]["city"] = 12;
    const struct {
        nlohmann::json body;
        std::vector<std::string> messages;
    } cases[] = {
        {no_name, {"ERR_FULLNAME_REQUIRED"}},
        {{{"fullname", "A"}, {"address", address("", "")}}, {"ERR_MOBILE_REQUIRED"}},
        {bad_email, {"ERR_INVALID_EMAIL"}},
        {bad_type, {"ERR_TYPE_INVALID"}},
        {no_address, {"ERR_ADDRESS_REQUIRED"}},
        {bad_address, {"ERR_ADDRESS_TYPE_INVALID", "ERR_ADDRESS_CITY_INVALID_TYPE_STRING"}},
    };
    for (const auto& c : cases) {
        for (const auto& reply :
             {server.post("/customers", c.body, first), server.put(path, c.body, first)}) {
            ASSERT_EQ(reply.status, 400) << c.body;
            EXPECT_EQ(reply.body["type"], "VALIDATION");
            std::vector<std::string> messages;
            for (const auto& detail : reply.body["details"]) {
                messages.push_back(detail["message"]);
            }
            EXPECT_EQ(messages, c.messages) << c.body;
        }
    }

    // An address id that belongs to another customer is refused with 404, not 400.
    auto foreign_address = customer("Gilles changé", "5145550000");
    foreign_address["address"]["id"] = create(customer("Autre", "1"))["address"]["id"];
    const auto refused = server.put(path, foreign_address, first);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.body["message"], "ERR_ADDRESS_NOT_FOUND");

    EXPECT_EQ(server.get(path, first).body, kept) << "nothing of a refused change is kept";
    // The total of 2 counts `kept` and "Autre", created above. No refused create was stored.
    EXPECT_EQ(server.get("/customers", first).body["total"], 2);
}

TEST_F(ApiCustomers, AnotherWorkspaceSeesNothing) {
    const auto mine = create(customer("Hélène", "5145550000"));
    const std::string path = "/customers/" + mine["uuid"].get<std::string>();

    EXPECT_EQ(server.get(path, second).status, 404);
    EXPECT_EQ(server.get(path + "/addresses", second).status, 404);
    EXPECT_EQ(server.put(path, customer("Volé", "1"), second).status, 404);
    EXPECT_EQ(server.del(path, second).status, 404);
    EXPECT_EQ(server.get("/customers", second).body["total"], 0);
    // The global search from the second workspace returns an empty clients list, not the first
    // user's customer.
    EXPECT_EQ(server.get("/search?q=H%C3%A9l", second).body["clients"], nlohmann::json::array());
    EXPECT_EQ(server.get(path, first).body, mine);
}

// Search ignores case and looks at name, email and mobile.
TEST_F(ApiCustomers, GlobalSearchFindsByNameEmailAndMobile) {
    auto body = customer("Marc Gagnon", "5145557788");
    body["email"] = "marc@flotte.ca";
    const auto marc = create(body);
    create(customer("Julie 50% Roy", "4185550000"));

    const struct {
        const char* query;
        std::vector<std::string> expected;
    } cases[] = {
        {"gagn", {"Marc Gagnon"}},
        {"FLOTTE", {"Marc Gagnon"}},
        {"7788", {"Marc Gagnon"}},
        {"50%25", {"Julie 50% Roy"}},
        {"%25", {"Julie 50% Roy"}},
        {"_", {}},
        {"%20", {}},
    };
    for (const auto& c : cases) {
        const auto found = server.get(std::string{"/search?q="} + c.query, first);
        ASSERT_EQ(found.status, 200) << c.query;
        std::vector<std::string> names;
        for (const auto& row : found.body["clients"]) {
            names.push_back(row["fullname"]);
            if (row["fullname"] == "Marc Gagnon") {
                EXPECT_EQ(row["uuid"], marc["uuid"]);
            }
        }
        EXPECT_EQ(names, c.expected) << c.query;
    }
}

} // namespace
} // namespace boltwise::testing
