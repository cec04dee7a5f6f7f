// What the customer page reads besides the customer: its finance and fleet
// metrics over a period, and its equipment. Invoices, equipment and work orders
// are not kept yet, so every answer is complete in shape and empty in content.

#include "support/test_server.hpp"

#include <gtest/gtest.h>

namespace boltwise::testing {
namespace {

// The figure every trend reads as when there is no data. It is reused for each metric that has a
// current, previous and change value.
const nlohmann::json no_trend = {
    {"current", 0.0}, {"previous", 0.0}, {"change", 0.0}, {"trend", "neutral"}};

class ApiCustomerMetrics : public ::testing::Test {
protected:
    // Two users as in the other fixtures. The customer belongs to the first, and `path` holds its
    // URL for every test.
    void SetUp() override {
        for (auto* token : {&first, &second}) {
            const auto email = unique_email("metrics");
            server.create_verified_user(email, good_password);
            *token = server.sign_in(email, good_password).access_token;
        }
        const auto created = server.post("/customers",
                                         {{"fullname", "Marc Gagnon"},
                                          {"mobile", "5145557788"},
                                          {"address", nlohmann::json::object()}},
                                         first);
        // ASSERT is allowed here because SetUp returns void. If the customer cannot be created,
        // the test stops before any request is sent.
        ASSERT_EQ(created.status, 201) << created.body;
        path = "/customers/" + created.body["uuid"].get<std::string>();
    }

    TestServer server;
    std::string first;
    std::string second;
    std::string path;
};

TEST_F(ApiCustomerMetrics, FinanceMetricsHaveTheirWholeShape) {
    // The finance metrics take a period given as plain dates.
    const auto reply = server.get(path + "/metrics?startDate=2025-01-01&endDate=2025-06-30", first);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body,
              (nlohmann::json{
                  {"outstandingBalance", no_trend},
                  {"totalRevenue", no_trend},
                  {"invoiceCounts",
                   {{"paid", 0}, {"overdue", 0}, {"sent", 0}, {"partialPaid", 0}, {"total", 0}}},
                  {"lastPayment", {{"amount", nullptr}, {"date", nullptr}, {"method", nullptr}}},
              }));
}

TEST_F(ApiCustomerMetrics, FleetMetricsHaveTheirWholeShape) {
    // The fleet metrics also take full UTC timestamps. The two literals join into one query
    // string.
    const auto reply = server.get(path + "/fleet-metrics?startDate=2024-12-31T05:00:00.000Z"
                                         "&endDate=2025-06-30T04:59:59.999Z",
                                  first);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.body, (nlohmann::json{
                              {"equipment", {{"total", 0}, {"byType", nlohmann::json::array()}}},
                              {"costs", {{"totalRevenue", no_trend}, {"averagePerEquipment", 0.0}}},
                              {"worksheets", {{"completedInPeriod", 0}, {"inProgress", 0}}},
                              {"lastService", {{"equipmentName", nullptr}, {"date", nullptr}}},
                          }));
}

// The same cases are run against both resources, so both must check periods the same way. The
// first case shows that when both dates are missing, both errors come back, start first.
TEST_F(ApiCustomerMetrics, PeriodsMustBeReadableAndInOrder) {
    const struct {
        const char* query;
        std::vector<std::string> messages;
    } cases[] = {
        {"", {"ERR_START_DATE_REQUIRED", "ERR_END_DATE_REQUIRED"}},
        {"?startDate=2025-01-01", {"ERR_END_DATE_REQUIRED"}},
        {"?startDate=&endDate=2025-01-01", {"ERR_START_DATE_REQUIRED"}},
        {"?startDate=2025-13-01&endDate=2025-12-01", {"ERR_START_DATE_INVALID"}},
        {"?startDate=2025-01-01&endDate=2025-02-30", {"ERR_END_DATE_INVALID"}},
        {"?startDate=yesterday&endDate=2025-01-01", {"ERR_START_DATE_INVALID"}},
        {"?startDate=2025-01-01T25:00:00.000Z&endDate=2025-02-01", {"ERR_START_DATE_INVALID"}},
        {"?startDate=2025-06-01&endDate=2025-05-31", {"ERR_END_DATE_BEFORE_START"}},
        {"?startDate=2025-06-01T10:00:00.000Z&endDate=2025-06-01T09:59:59.999Z",
         {"ERR_END_DATE_BEFORE_START"}},
    };
    for (const char* resource : {"/metrics", "/fleet-metrics"}) {
        for (const auto& c : cases) {
            const auto reply = server.get(path + resource + c.query, first);
            ASSERT_EQ(reply.status, 400) << resource << c.query;
            EXPECT_EQ(reply.body["type"], "VALIDATION");
            std::vector<std::string> messages;
            for (const auto& detail : reply.body["details"]) {
                messages.push_back(detail["message"]);
            }
            EXPECT_EQ(messages, c.messages) << resource << c.query;
        }
        // A period whose start and end are the same day is accepted.
        EXPECT_EQ(
            server.get(path + resource + "?startDate=2025-06-01&endDate=2025-06-01", first).status,
            200)
            << "a one-day period";
    }
}

TEST_F(ApiCustomerMetrics, EquipmentListIsAnEmptyPage) {
    const auto reply = server.get(path + "/mech", first);
    ASSERT_EQ(reply.status, 200) << reply.body;
    // With nothing stored, totalPages is 0 while page stays 1. The default limit here is 30, not
    // the 50 used for contracts.
    EXPECT_EQ(reply.body, (nlohmann::json{{"items", nlohmann::json::array()},
                                          {"total", 0},
                                          {"page", 1},
                                          {"limit", 30},
                                          {"totalPages", 0}}));
    EXPECT_EQ(server.get(path + "/mech?limit=10", first).body["limit"], 10);
    EXPECT_EQ(server.get(path + "/mech?limit=0", first).status, 400);
}

// A customer in another workspace and a uuid that matches no customer both give 404, for all three
// resources.
TEST_F(ApiCustomerMetrics, AnotherWorkspacesCustomerIsNotFound) {
    const std::string period = "?startDate=2025-01-01&endDate=2025-06-30";
    for (const auto& resource :
         {"/metrics" + period, "/fleet-metrics" + period, std::string{"/mech"}}) {
        EXPECT_EQ(server.get(path + resource, second).status, 404) << resource;
        EXPECT_EQ(
            server.get("/customers/00000000-0000-4000-8000-000000000000" + resource, first).status,
            404)
            << resource;
    }
}

} // namespace
} // namespace boltwise::testing
