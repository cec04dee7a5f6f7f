// The contract resource: the record, the list with its filters, paging and
// order, refusals that change nothing, the customer's active contract, and the
// wall between workspaces.

#include "support/test_server.hpp"
#include "time/clock.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// Today moved by `days`, as "YYYY-MM-DD".
std::string day(int days = 0) {
    // A negative count moves back, so day(-1) is yesterday, and with no argument it gives today's
    // date.
    return time::to_day_text(
        time::Day{std::chrono::sys_days{time::today()} + std::chrono::days{days}});
}

// Keeps the server's order of the details, so comparing with an expected vector also checks the
// order the errors are reported in.
std::vector<std::string> messages_of(const Reply& reply) {
    std::vector<std::string> messages;
    for (const auto& detail : reply.body["details"]) {
        messages.push_back(detail["message"]);
    }
    return messages;
}

// Each test gets two signed-in users and two customers. Both customers belong to the first user,
// so the second token is used only to show that the first user's records are out of its reach.
class ApiContracts : public ::testing::Test {
protected:
    void SetUp() override {
        // Loops over pointers so the same sign-up and sign-in steps fill both tokens.
        for (auto* token : {&first, &second}) {
            const auto email = unique_email("contracts");
            server.create_verified_user(email, good_password);
            *token = server.sign_in(email, good_password).access_token;
        }
        // Both customers are created with the first token, so every contract in these tests can
        // point at either one.
        customer = new_customer("Jeanne Tremblay", first);
        other_customer = new_customer("Paul Roy", first);
    }

    // Uses EXPECT_EQ rather than ASSERT_EQ because the ASSERT macros can only return from
    // functions that return void.
    std::string new_customer(const std::string& fullname, const std::string& token) {
        const auto created = server.post("/customers",
                                         {{"fullname", fullname},
                                          {"mobile", "5145550123"},
                                          {"address", nlohmann::json::object()}},
                                         token);
        EXPECT_EQ(created.status, 201) << created.body;
        return created.body["uuid"];
    }

    // The smallest body a contract is created from, for `customer_uuid`.
    nlohmann::json contract(const std::string& name, const std::string& customer_uuid,
                            const std::string& start = day()) const {
        // These are the only three fields a create needs. NewContractsTakeTheDefaults shows what
        // every other field becomes.
        return {{"customerUuid", customer_uuid}, {"name", name}, {"startDate", start}};
    }

    // Always posts with the first user's token. It returns the created record, including its uuid.
    nlohmann::json create(const nlohmann::json& body) {
        const auto created = server.post("/contracts", body, first);
        EXPECT_EQ(created.status, 201) << created.body;
        return created.body;
    }

    // `query` is appended as is, so it must be empty or begin with "?". The names come back in the
    // order the server listed them.
    std::vector<std::string> names(const std::string& query) {
        const auto list = server.get("/contracts" + query, first);
        EXPECT_EQ(list.status, 200) << query << list.body;
        std::vector<std::string> found;
        for (const auto& item : list.body["items"]) {
            found.push_back(item["name"]);
        }
        return found;
    }

    // gtest builds a new fixture for each test, so every test starts with its own server and
    // users.
    TestServer server;
    std::string first;
    std::string second;
    // Customer uuids as returned by POST /customers.
    std::string customer;
    std::string other_customer;
};

TEST_F(ApiContracts, CreatesReadsUpdatesAndDeletes) {
    // The padded name and reference check that text is trimmed on create.
    const auto created = create({{"customerUuid", customer},
                                 {"name", "  Contrat annuel  "},
                                 {"reference", " REF-2024-001 "},
                                 {"startDate", "2024-01-01"},
                                 {"endDate", "2024-12-31"},
                                 {"laborRate", 85.5},
                                 {"discountPercent", 12.25},
                                 {"partsDiscountPercent", 5},
                                 {"paymentTermDays", 45},
                                 {"creditLimit", 10000.99},
                                 {"autoRenew", true},
                                 {"renewalReminderDays", 60},
                                 {"notes", "Flotte de 12 camions"}});
    // partsDiscountPercent is sent as the integer 5 and read back as 5.0. The embedded customer
    // has null email and type because new_customer never sends them.
    const nlohmann::json expected = {
        {"name", "Contrat annuel"},
        {"reference", "REF-2024-001"},
        {"startDate", "2024-01-01"},
        {"endDate", "2024-12-31"},
        {"isActive", true},
        {"laborRate", 85.5},
        {"discountPercent", 12.25},
        {"partsDiscountPercent", 5.0},
        {"paymentTermDays", 45},
        {"creditLimit", 10000.99},
        {"autoRenew", true},
        {"renewalReminderDays", 60},
        {"notes", "Flotte de 12 camions"},
        {"customer",
         {{"uuid", customer},
          {"fullname", "Jeanne Tremblay"},
          {"email", nullptr},
          {"mobile", "5145550123"},
          {"type", nullptr}}},
    };
    // Compares only the listed keys, because uuid, createdAt and updatedAt are not known in
    // advance.
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(created[key], value) << key;
    }
    ASSERT_TRUE(created["uuid"].is_string());
    // A record that has never been updated has equal createdAt and updatedAt.
    EXPECT_EQ(created["createdAt"], created["updatedAt"]);
    const std::string path = "/contracts/" + created["uuid"].get<std::string>();
    EXPECT_EQ(server.get(path, first).body, created);

    // A PUT replaces the whole record. Fields left out here, such as endDate and paymentTermDays,
    // go back to null or to their default. The blank reference becomes null.
    const auto change =
        nlohmann::json{{"name", "Contrat suspendu"}, {"startDate", "2024-01-01"},
                       {"isActive", false},          {"laborRate", nullptr},
                       {"reference", "  "},          {"customerUuid", other_customer}};
    const auto updated = server.put(path, change, first);
    ASSERT_EQ(updated.status, 200) << updated.body;
    EXPECT_EQ(updated.body["isActive"], false);
    EXPECT_EQ(updated.body["laborRate"], nullptr);
    EXPECT_EQ(updated.body["reference"], nullptr) << "a blank text is null";
    EXPECT_EQ(updated.body["endDate"], nullptr) << "an update sends the whole record";
    EXPECT_EQ(updated.body["paymentTermDays"], 30) << "an absent number takes its default";
    EXPECT_EQ(updated.body["customer"]["uuid"], other_customer) << "moved to the other customer";
    EXPECT_EQ(updated.body["createdAt"], created["createdAt"]);

    // isActive is the one field that an update leaves as it is when it is absent, so the false set
    // above survives.
    auto without_flag = change;
    without_flag.erase("isActive");
    EXPECT_EQ(server.put(path, without_flag, first).body["isActive"], false)
        << "an update without isActive keeps it";

    // After a delete, a second delete and an update on the same path both answer 404, not 204 or
    // 200.
    EXPECT_EQ(server.del(path, first).status, 204);
    EXPECT_EQ(server.get(path, first).status, 404);
    EXPECT_EQ(server.del(path, first).status, 404);
    EXPECT_EQ(server.put(path, change, first).status, 404);
}

TEST_F(ApiContracts, NewContractsTakeTheDefaults) {
    const auto created = create(contract("Base", customer));
    EXPECT_EQ(created["isActive"], true);
    EXPECT_EQ(created["paymentTermDays"], 30);
    EXPECT_EQ(created["renewalReminderDays"], 30);
    EXPECT_EQ(created["autoRenew"], false);
    for (const char* key : {"reference", "endDate", "laborRate", "discountPercent",
                            "partsDiscountPercent", "creditLimit", "notes"}) {
        EXPECT_EQ(created[key], nullptr) << key;
    }
}

TEST_F(ApiContracts, ListsFilterPageAndSort) {
    // Dates are relative to today. Alpha ends today, Bravo in 10 days, Delta in 40, and Echo ended
    // yesterday. Charlie has no end date and is made inactive below.
    auto ends_soon = contract("Bravo", customer, day(-100));
    ends_soon["endDate"] = day(10);
    auto ends_today = contract("Alpha", customer, day(-100));
    ends_today["endDate"] = day();
    auto ends_later = contract("Delta", other_customer, day(-50));
    ends_later["endDate"] = day(40);
    auto ended = contract("Echo", other_customer, day(-300));
    ended["endDate"] = day(-1);
    for (const auto& body : {ends_soon, ends_today, ends_later, ended}) {
        create(body);
    }
    const auto open_ended = create(contract("Charlie", customer, day(-10)));
    ASSERT_EQ(server
                  .put("/contracts/" + open_ended["uuid"].get<std::string>(),
                       {{"name", "Charlie"}, {"startDate", day(-10)}, {"isActive", false}}, first)
                  .status,
              200);

    // Expected orders traced from the dates. Without a sort the list is newest created first, so
    // Charlie, the last created, leads. On startDate, Bravo and Alpha both start at day -100 and
    // appear in creation order. On endDate, Charlie has no end date, so it comes last ascending
    // and first descending.
    const struct {
        std::string query;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"Charlie", "Echo", "Delta", "Alpha", "Bravo"}},
        {"?sort=name&order=asc", {"Alpha", "Bravo", "Charlie", "Delta", "Echo"}},
        {"?sort=startDate&order=asc", {"Echo", "Bravo", "Alpha", "Delta", "Charlie"}},
        {"?sort=endDate&order=asc", {"Echo", "Alpha", "Bravo", "Delta", "Charlie"}},
        {"?sort=endDate&order=desc", {"Charlie", "Delta", "Bravo", "Alpha", "Echo"}},
        {"?customerUuid=" + customer + "&sort=name&order=asc", {"Alpha", "Bravo", "Charlie"}},
        {"?isActive=false", {"Charlie"}},
        {"?isActive=true&customerUuid=" + customer + "&sort=name&order=asc", {"Alpha", "Bravo"}},
        {"?expiringInDays=30&sort=name&order=asc", {"Alpha", "Bravo"}},
        {"?expiringInDays=0", {"Alpha"}},
        {"?expiringInDays=40&customerUuid=" + other_customer, {"Delta"}},
        {"?customerUuid=00000000-0000-4000-8000-000000000000", {}},
        {"?sort=name&order=asc&page=2&limit=2", {"Charlie", "Delta"}},
        {"?sort=name&order=asc&page=4&limit=2", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(c.query), c.expected) << c.query;
    }

    // isActive=true leaves four contracts, so totalPages is ceil(4/2) = 2. Page 3 lies past the
    // end, yet the server still answers 200 and echoes page 3.
    const auto page = server.get("/contracts?page=3&limit=2&isActive=true", first);
    ASSERT_EQ(page.status, 200);
    EXPECT_EQ(page.body["total"], 4);
    EXPECT_EQ(page.body["page"], 3);
    EXPECT_EQ(page.body["limit"], 2);
    EXPECT_EQ(page.body["totalPages"], 2);
    // With no limit the page size is 50, and a limit above 100 is cut down to 100.
    EXPECT_EQ(server.get("/contracts", first).body["limit"], 50);
    EXPECT_EQ(server.get("/contracts?limit=500", first).body["limit"], 100);

    // Unknown sort fields, orders, booleans, negative or non-numeric day counts, page 0 and a
    // non-numeric limit are all refused as validation errors.
    for (const char* query : {"?sort=uuid", "?order=up", "?isActive=yes", "?expiringInDays=-1",
                              "?expiringInDays=ten", "?page=0", "?limit=x"}) {
        const auto refused = server.get(std::string{"/contracts"} + query, first);
        EXPECT_EQ(refused.status, 400) << query;
        EXPECT_EQ(refused.body["type"], "VALIDATION") << query;
    }
}

TEST_F(ApiContracts, BadBodiesAreRefusedAndChangeNothing) {
    const auto kept = create(contract("Gardé", customer, "2025-01-01"));
    const std::string path = "/contracts/" + kept["uuid"].get<std::string>();

    // merge_patch follows JSON merge patch, so a null value removes the key from the base body.
    // {"name", nullptr} therefore sends a body with no name.
    const auto with = [&](const nlohmann::json& changes) {
        auto body = contract("Contrat", customer, "2025-01-01");
        body.merge_patch(changes);
        return body;
    };
    const struct {
        nlohmann::json body;
        std::vector<std::string> messages;
    } cases[] = {
        {with({{"name", nullptr}}), {"ERR_NAME_REQUIRED"}},
        {with({{"name", "   "}}), {"ERR_NAME_REQUIRED"}},
        {with({{"name", std::string(256, 'a')}}), {"ERR_NAME_TOO_LONG"}},
        {with({{"reference", std::string(101, 'r')}}), {"ERR_REFERENCE_TOO_LONG"}},
        {with({{"startDate", nullptr}}), {"ERR_START_DATE_REQUIRED"}},
        {with({{"startDate", "2025-02-30"}}), {"ERR_START_DATE_INVALID"}},
        {with({{"startDate", "1/2/2025"}}), {"ERR_START_DATE_INVALID"}},
        {with({{"endDate", "2024-12-31"}}), {"ERR_END_DATE_BEFORE_START"}},
        {with({{"laborRate", 0}}), {"ERR_LABOR_RATE_NOT_POSITIVE"}},
        {with({{"laborRate", -85}}), {"ERR_LABOR_RATE_NOT_POSITIVE"}},
        {with({{"laborRate", 85.555}}), {"ERR_LABOR_RATE_TOO_PRECISE"}},
        {with({{"laborRate", "85"}}), {"ERR_LABORRATE_INVALID_TYPE_NUMBER"}},
        {with({{"creditLimit", 1e12}}), {"ERR_CREDIT_LIMIT_TOO_LARGE"}},
        {with({{"creditLimit", -1}}), {"ERR_CREDIT_LIMIT_NOT_POSITIVE"}},
        {with({{"discountPercent", 100.5}}), {"ERR_DISCOUNT_PERCENT_OUT_OF_RANGE"}},
        {with({{"partsDiscountPercent", -1}}), {"ERR_PARTS_DISCOUNT_PERCENT_OUT_OF_RANGE"}},
        {with({{"paymentTermDays", 366}}), {"ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE"}},
        {with({{"paymentTermDays", -1}}), {"ERR_PAYMENT_TERM_DAYS_OUT_OF_RANGE"}},
        {with({{"paymentTermDays", 30.5}}), {"ERR_PAYMENTTERMDAYS_INVALID_TYPE_NUMBER"}},
        {with({{"renewalReminderDays", 0}}), {"ERR_RENEWAL_REMINDER_DAYS_OUT_OF_RANGE"}},
        {with({{"autoRenew", "yes"}}), {"ERR_AUTORENEW_INVALID_TYPE_BOOLEAN"}},
        {with({{"name", ""}, {"endDate", "2024-06-01"}, {"discountPercent", 101}}),
         {"ERR_NAME_REQUIRED", "ERR_END_DATE_BEFORE_START", "ERR_DISCOUNT_PERCENT_OUT_OF_RANGE"}},
    };
    for (const auto& c : cases) {
        for (const auto& reply :
             {server.post("/contracts", c.body, first), server.put(path, c.body, first)}) {
            ASSERT_EQ(reply.status, 400) << c.body;
            EXPECT_EQ(reply.body["type"], "VALIDATION");
            EXPECT_EQ(messages_of(reply), c.messages) << c.body;
        }
    }
    // The error for an end date before the start is attached to the endDate field, not to
    // startDate.
    const auto before_start = server.post("/contracts", with({{"endDate", "2024-12-31"}}), first);
    EXPECT_EQ(before_start.body["details"][0]["field"], "endDate");

    // These two are checked on create only: a missing customer, and isActive sent with a new
    // contract.
    const struct {
        nlohmann::json body;
        std::vector<std::string> messages;
    } create_only[] = {
        {with({{"customerUuid", nullptr}}), {"ERR_CUSTOMER_UUID_REQUIRED"}},
        {with({{"isActive", false}}), {"ERR_IS_ACTIVE_NOT_ALLOWED_ON_CREATE"}},
    };
    for (const auto& c : create_only) {
        const auto reply = server.post("/contracts", c.body, first);
        ASSERT_EQ(reply.status, 400) << c.body;
        EXPECT_EQ(messages_of(reply), c.messages) << c.body;
    }

    // A well-formed customer uuid that matches no customer gives 404, not the 400 of a validation
    // error.
    const auto unknown = with({{"customerUuid", "00000000-0000-4000-8000-000000000000"}});
    for (const auto& reply :
         {server.post("/contracts", unknown, first), server.put(path, unknown, first)}) {
        EXPECT_EQ(reply.status, 404);
        EXPECT_EQ(reply.body["message"], "ERR_CUSTOMER_NOT_FOUND");
    }

    // `kept` is unchanged, and the total of 1 shows that none of the refused creates stored a
    // record.
    EXPECT_EQ(server.get(path, first).body, kept) << "nothing of a refused change is kept";
    EXPECT_EQ(server.get("/contracts", first).body["total"], 1);
}

// Each value sits exactly on a limit that BadBodiesAreRefusedAndChangeNothing crosses by one step.
// For example, 256 characters are refused and 255 are accepted.
TEST_F(ApiContracts, AcceptsTheBoundsOfEachRange) {
    std::string name;
    for (int i = 0; i < 255; ++i) {
        name += "é"; // 255 characters, 510 bytes
    }
    auto body = contract(name, customer);
    body["reference"] = std::string(100, 'r');
    // An end date on the same day as the start is accepted.
    body["endDate"] = day();
    body["discountPercent"] = 0;
    body["partsDiscountPercent"] = 100;
    body["paymentTermDays"] = 0;
    body["renewalReminderDays"] = 365;
    body["laborRate"] = 0.01;
    body["creditLimit"] = 999999999.99;
    const auto created = server.post("/contracts", body, first);
    ASSERT_EQ(created.status, 201) << created.body;
    // The second create tests the other end of the two day ranges: 365 payment days and 1 reminder
    // day.
    body["paymentTermDays"] = 365;
    body["renewalReminderDays"] = 1;
    EXPECT_EQ(server.post("/contracts", body, first).status, 201);
    EXPECT_EQ(created.body["laborRate"], 0.01);
    EXPECT_EQ(created.body["creditLimit"], 999999999.99);
    EXPECT_EQ(created.body["discountPercent"], 0.0);
}

TEST_F(ApiContracts, ActiveContractIsTheLatestStartedInForceToday) {
    // With no contract in force, the reply is 200 with a null body rather than 404.
    const std::string path = "/customers/" + customer + "/contract";
    const auto none = server.get(path, first);
    ASSERT_EQ(none.status, 200);
    EXPECT_EQ(none.body, nullptr);

    // A future start, an ended contract, an inactive one, and one that belongs to the other
    // customer are all passed over.
    create(contract("Future", customer, day(1)));
    auto ended = contract("Ended", customer, day(-60));
    ended["endDate"] = day(-1);
    create(ended);
    const auto inactive = create(contract("Suspended", customer, day(-5)));
    server.put("/contracts/" + inactive["uuid"].get<std::string>(),
               {{"name", "Suspended"}, {"startDate", day(-5)}, {"isActive", false}}, first);
    create(contract("Other customer's", other_customer, day(-1)));
    EXPECT_EQ(server.get(path, first).body, nullptr) << "none in force today";

    // A contract whose end date is today is still in force.
    auto ends_today = contract("Ends today", customer, day(-30));
    ends_today["endDate"] = day();
    create(ends_today);
    EXPECT_EQ(server.get(path, first).body["name"], "Ends today");
    // "Older" is also in force but started at day -90, before "Ends today" at day -30, so it does
    // not replace it.
    create(contract("Older", customer, day(-90)));
    EXPECT_EQ(server.get(path, first).body["name"], "Ends today") << "the latest start wins";
    // A start of today is the latest start of all, so this contract becomes the active one and is
    // returned whole.
    const auto today = create(contract("Starts today", customer));
    EXPECT_EQ(server.get(path, first).body, today);

    // A customer uuid that does not exist gives 404, unlike a known customer with no contract.
    EXPECT_EQ(server.get("/customers/00000000-0000-4000-8000-000000000000/contract", first).status,
              404);
}

// Every attempt by the second user gets the same 404 as a missing record, and the list counts
// nothing.
TEST_F(ApiContracts, AnotherWorkspaceSeesNothing) {
    const auto mine = create(contract("Privé", customer));
    const std::string path = "/contracts/" + mine["uuid"].get<std::string>();
    const auto theirs = new_customer("Autre", second);

    EXPECT_EQ(server.get(path, second).status, 404);
    EXPECT_EQ(server.put(path, contract("Volé", theirs), second).status, 404);
    EXPECT_EQ(server.del(path, second).status, 404);
    EXPECT_EQ(server.get("/customers/" + customer + "/contract", second).status, 404);
    const auto foreign_customer = server.post("/contracts", contract("Intrus", customer), second);
    EXPECT_EQ(foreign_customer.status, 404);
    EXPECT_EQ(foreign_customer.body["message"], "ERR_CUSTOMER_NOT_FOUND");
    // The first user cannot point their own contract at a customer from the second workspace.
    EXPECT_EQ(server.put(path, contract("Déplacé", theirs), first).status, 404)
        << "a contract cannot move to another workspace's customer";
    EXPECT_EQ(server.get("/contracts", second).body["total"], 0);
    EXPECT_EQ(server.get("/contracts?customerUuid=" + customer, second).body["total"], 0);
    // After all the refused attempts, the original record reads back unchanged.
    EXPECT_EQ(server.get(path, first).body, mine);
}

// Deleting a customer also removes its contracts, while the other customer's contract stays
// listed.
TEST_F(ApiContracts, GoWithTheirCustomer) {
    const auto mine = create(contract("Annuel", customer));
    create(contract("Autre", other_customer));
    ASSERT_EQ(server.del("/customers/" + customer, first).status, 204);
    EXPECT_EQ(server.get("/contracts/" + mine["uuid"].get<std::string>(), first).status, 404);
    EXPECT_EQ(names(""), std::vector<std::string>{"Autre"});
}

} // namespace
} // namespace boltwise::testing
