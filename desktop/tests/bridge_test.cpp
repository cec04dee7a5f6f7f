/*
 * Tests the bridge's dispatch against four registered commands and a profile that allows three of
 * them. It checks JSON answers, each refusal message, the window and origin checks, that names
 * come back as quoted data, and duplicate registration.
 */
#include "shell/bridge.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace {

using boltwise::platform::BridgeResult;
using boltwise::platform::Caller;
using boltwise::shell::AccessProfile;
using boltwise::shell::Bridge;
using boltwise::shell::BridgeError;
using boltwise::shell::CommandResult;
using boltwise::shell::immediate;
using boltwise::shell::Invocation;
using boltwise::shell::Respond;

const Caller main_page{.window_label = "main", .page_url = "boltwise://app/index.html"};

class BridgeTest : public testing::Test {
protected:
    BridgeTest() {
        EXPECT_TRUE(bridge.add("echo", immediate([](const Invocation& invocation) -> CommandResult {
                                   return invocation.args;
                               })));
        EXPECT_TRUE(bridge.add("fail", immediate([](const Invocation&) -> CommandResult {
                                   return std::unexpected(std::string("it broke"));
                               })));
        EXPECT_TRUE(bridge.add(
            "forbidden", immediate([](const Invocation&) -> CommandResult { return nullptr; })));
        // "silent" takes its responder and drops it, so the bridge has to produce an answer of its
        // own.
        EXPECT_TRUE(bridge.add("silent", [](const Invocation&, Respond) {}));
    }

    // The optional stays empty if the reply is not called before dispatch returns; every test here
    // expects it to be called.
    std::optional<BridgeResult> send(std::string_view message, const Caller& caller = main_page) {
        std::optional<BridgeResult> answer;
        bridge.dispatch(profile, caller, message,
                        [&answer](BridgeResult result) { answer = std::move(result); });
        return answer;
    }

    // The profile names echo, fail and silent but not forbidden, so "forbidden" is registered yet
    // refused.
    AccessProfile profile{"test", {"main"}, "boltwise://app", {"echo", "fail", "silent"}};
    Bridge bridge;
};

TEST_F(BridgeTest, AnswersWithTheCommandsJson) {
    const auto answer = send(R"({"command":"echo","args":{"n":1,"s":"é"}})");
    ASSERT_TRUE(answer && *answer);
    // The answer is JSON text, so parsing compares values rather than formatting, and the
    // non-ASCII "é" must survive the round trip.
    EXPECT_EQ(nlohmann::json::parse(**answer), (nlohmann::json{{"n", 1}, {"s", "é"}}));
}

TEST_F(BridgeTest, MissingArgsAreAnEmptyObject) {
    const auto answer = send(R"({"command":"echo"})");
    ASSERT_TRUE(answer && *answer);
    // With no "args" field the handler receives an empty object, which serialises as "{}".
    EXPECT_EQ(**answer, "{}");
}

TEST_F(BridgeTest, RefusalsAnswerAnErrorAndNeverCrash) {
    struct Case {
        const char* message;
        const char* error;
    };
    // Text that is not JSON, a non-object, a non-string command and non-object args all get the
    // same generic message.
    const Case cases[] = {
        {"not json", "malformed bridge message"},
        {R"([1,2])", "malformed bridge message"},
        {R"({"command":42})", "malformed bridge message"},
        {R"({"command":"echo","args":[1]})", "malformed bridge message"},
        {R"({"command":"nope"})", R"(unknown command: "nope")"},
        {R"({"command":"forbidden"})", R"(command not allowed: "forbidden")"},
        {R"({"command":"fail"})", "it broke"},
        {R"({"command":"silent"})", "the command gave no answer"},
    };
    for (const auto& [message, error] : cases) {
        const auto answer = send(message);
        ASSERT_TRUE(answer.has_value()) << message;
        ASSERT_FALSE(answer->has_value()) << message;
        EXPECT_EQ(answer->error(), error) << message;
    }
}

TEST_F(BridgeTest, AnotherWindowOrOriginIsRefused) {
    const auto other_window = send(R"({"command":"echo"})", {"second", main_page.page_url});
    const auto other_origin = send(R"({"command":"echo"})", {"main", "https://example.com/"});
    ASSERT_TRUE(other_window && other_origin);
    EXPECT_FALSE(*other_window);
    EXPECT_FALSE(*other_origin);
}

TEST_F(BridgeTest, HostileNamesComeBackAsQuotedData) {
    // The name tries to close a quoted string and ends with U+2028, a line break in JavaScript;
    // the error must echo it verbatim in quotes, as its UTF-8 bytes.
    const auto answer = send(R"({"command":"x\");alert(1)//\u2028"})");
    ASSERT_TRUE(answer && !*answer);
    EXPECT_EQ(answer->error(), R"(unknown command: "x\");alert(1)//)"
                               "\xe2\x80\xa8\"");
}

TEST_F(BridgeTest, DuplicateNamesAreRefused) {
    const auto again =
        bridge.add("echo", immediate([](const Invocation&) -> CommandResult { return nullptr; }));
    // Registering "echo" a second time fails with DuplicateCommand.
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), BridgeError::DuplicateCommand);
}

} // namespace
