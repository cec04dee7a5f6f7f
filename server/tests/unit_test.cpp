// The pieces whose rules are easiest to see without a server.

#include "auth/access_tokens.hpp"
#include "auth/random.hpp"
#include "auth/secret_store.hpp"
#include "config/options.hpp"
#include "db/migrations.hpp"
#include "errors/api_error.hpp"
#include "http/client_version.hpp"
#include "metrics/rules.hpp"
#include "support/test_server.hpp"
#include "time/clock.hpp"
#include "users/rules.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

namespace boltwise {
namespace {

// Text after the patch number that starts a pre-release or build part is ignored. Two or four
// parts, letters, and an empty string give no version.
TEST(ClientVersion, ParsesMajorMinorPatch) {
    const struct {
        const char* text;
        std::optional<http::Version> expected;
    } cases[] = {
        {"0.46.0", http::Version{0, 46, 0}},
        {"1.2.3-beta.1", http::Version{1, 2, 3}},
        {"10.0.7+build", http::Version{10, 0, 7}},
        {"1.2", std::nullopt},
        {"1.2.3.4", std::nullopt},
        {"a.b.c", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(http::Version::parse(c.text), c.expected) << c.text;
    }
    // Parts are compared as numbers: 9 is less than 46, though "9" sorts after "46" as text.
    EXPECT_LT(*http::Version::parse("0.9.0"), *http::Version::parse("0.46.0"));
}

class AccessTokensTest : public ::testing::Test {
protected:
    void SetUp() override { auth::initialise_crypto(); }
    const auth::Caller caller{.user_id = 42, .account_id = 7, .session_uuid = "s-1"};

    // Runs the call and returns the ApiError's code, or an empty string if it has none. A call
    // that throws nothing gives "accepted". Any other exception propagates.
    static std::string code_of(const std::function<void()>& call) {
        try {
            call();
        } catch (const ApiError& error) {
            return error.code().value_or("");
        }
        return "accepted";
    }
};

TEST_F(AccessTokensTest, AcceptsItsOwnTokensOnly) {
    // A 40-character secret and a 60-second lifetime.
    const auth::AccessTokens tokens{std::string(40, 's'), std::chrono::seconds{60}};
    const auto token = tokens.issue(caller);
    const auto verified = tokens.verify(token);
    EXPECT_EQ(verified.user_id, 42);
    EXPECT_EQ(verified.account_id, 7);
    EXPECT_EQ(verified.session_uuid, "s-1");

    const auth::AccessTokens other{std::string(40, 'o'), std::chrono::seconds{60}};
    auto tampered = token;
    // Flips the middle character to B or A, whichever differs from it, so the token is always
    // changed.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    // A well-formed token signed with a different secret is refused.
    EXPECT_EQ(code_of([&] { other.verify(token); }), "AUTH_INVALID_TOKEN");
    EXPECT_EQ(code_of([&] { tokens.verify(tampered); }), "AUTH_INVALID_TOKEN");
    // Cutting off the last dot and everything after it is refused.
    EXPECT_EQ(code_of([&] { tokens.verify(token.substr(0, token.rfind('.'))); }),
              "AUTH_INVALID_TOKEN");

    // A lifetime of -1 second issues a token that is already expired. It is checked with the right
    // secret, so the code is expired, not invalid.
    const auth::AccessTokens expired{std::string(40, 's'), std::chrono::seconds{-1}};
    EXPECT_EQ(code_of([&] { tokens.verify(expired.issue(caller)); }), "AUTH_TOKEN_EXPIRED");
}

TEST(UserNames, AreMadeFromTheEmailAddress) {
    const std::set<std::string> taken{"jean_dupont", "jean_dupont2"};
    const auto is_taken = [&](const std::string& name) { return taken.contains(name); };
    const struct {
        const char* email;
        const char* expected;
    } cases[] = {
        {"marie-eve@garage.ca", "marie-eve"},
        {"jean.dupont@garage.ca", "jean_dupont3"},
        {"42@garage.ca", "u42"},
        {"a@garage.ca", "a__"},
        {"a.very.long.local.part.indeed@garage.ca", "a_very_long_local_part"},
    };
    // From these cases, a hyphen is kept and a dot becomes an underscore. With jean_dupont and
    // jean_dupont2 taken, the next free suffix is 3. A name starting with a digit gets a u in
    // front, a single letter is padded with underscores to three characters, and the long local
    // part comes back as its first 22 characters.
    for (const auto& c : cases) {
        EXPECT_EQ(users::username_for(c.email, is_taken), c.expected) << c.email;
    }
}

TEST(Days, AreReadOnlyAsRealYearMonthDay) {
    const struct {
        const char* text;
        const char* expected; // nullptr: refused
    } cases[] = {
        {"2025-01-31", "2025-01-31"}, {"2024-02-29", "2024-02-29"},
        {"2025-02-29", nullptr},      {"2025-13-01", nullptr},
        {"2025-1-31", nullptr},       {"2025-01-31T00:00", nullptr},
        {"+025-01-31", nullptr},      {"", nullptr},
    };
    // Only four-digit year, two-digit month and two-digit day on a real calendar date are read. So
    // 2024-02-29 passes but 2025-02-29 does not, and a sign or a time part is refused. Accepted
    // days must turn back into the same text.
    for (const auto& c : cases) {
        const auto day = time::parse_day(c.text);
        ASSERT_EQ(day.has_value(), c.expected != nullptr) << c.text;
        if (day) {
            EXPECT_EQ(time::to_day_text(*day), c.expected);
        }
    }
}

TEST(Trends, CompareWithThePreviousPeriodInPercent) {
    using metrics::Direction;
    const struct {
        double current, previous, change;
        Direction direction;
    } cases[] = {
        {0, 0, 0, Direction::Neutral},      {250, 0, 100, Direction::Up},
        {150, 100, 50, Direction::Up},      {100, 150, -33.3, Direction::Down},
        {200, 300, -33.3, Direction::Down}, {100, 300, -66.7, Direction::Down},
        {100, 100, 0, Direction::Neutral},  {-50, -100, 50, Direction::Up},
    };
    // The change is the difference divided by the previous value's magnitude, rounded to one
    // decimal. For example, 100 after 150 gives -50/150 = -33.3, and -50 after -100 gives 50/100 =
    // +50. A previous 0 with current 250 counts as +100, and 0 after 0 is neutral.
    for (const auto& c : cases) {
        const auto trend = metrics::make_trend(c.current, c.previous);
        EXPECT_DOUBLE_EQ(trend.change, c.change) << c.current << " after " << c.previous;
        EXPECT_EQ(trend.direction, c.direction) << c.current << " after " << c.previous;
    }
}

TEST(Migrations, SplitsStatementsAtLineEndSemicolons) {
    // The semicolon inside the quoted default does not end a statement, because only a semicolon
    // at line end does. The comment and blank lines give no statement of their own.
    const auto statements = db::split_statements("-- heading\n"
                                                 "CREATE TABLE a (x TEXT DEFAULT ';');\n"
                                                 "\n"
                                                 "CREATE INDEX a_x ON a (x);\n"
                                                 "-- trailing comment\n");
    ASSERT_EQ(statements.size(), 2U);
    EXPECT_NE(statements[0].find("CREATE TABLE a"), std::string::npos);
    EXPECT_NE(statements[1].find("CREATE INDEX a_x"), std::string::npos);
}

TEST(Migrations, AreNumberedWithoutGaps) {
    const auto& migrations = db::bundled_migrations();
    ASSERT_FALSE(migrations.empty());
    // Versions must run 1, 2, 3 and so on in list order, with no gap or repeat.
    for (std::size_t i = 0; i != migrations.size(); ++i) {
        EXPECT_EQ(migrations[i].version, static_cast<int>(i) + 1) << migrations[i].name;
    }
}

// Sets an environment variable for the life of a scope.
class ScopedEnvironment {
public:
    // Any earlier value is saved first. A nullptr value unsets the variable instead of setting it.
    ScopedEnvironment(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        value != nullptr ? setenv(name_.c_str(), value, 1) : unsetenv(name_.c_str());
    }
    ~ScopedEnvironment() {
        // Puts back the saved value, or unsets the variable if it had none.
        old_ ? setenv(name_.c_str(), old_->c_str(), 1) : unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Empty when the variable was unset before the scope.
    std::optional<std::string> old_;
};

config::Options parse(std::vector<const char*> arguments) {
    CLI::App app;
    config::Options options;
    config::declare_options(app, options);
    // A program name is put first because the parser treats the first argument as argv[0].
    arguments.insert(arguments.begin(), "boltwise-server");
    app.parse(static_cast<int>(arguments.size()), arguments.data());
    // resolve_defaults fills the derived paths and settings, as the service does after parsing.
    config::resolve_defaults(options);
    return options;
}

TEST(Options, DataFolderFollowsXdgThenHome) {
    // HOME holds for the whole test, while the inner XDG_DATA_HOME ends with its block.
    const ScopedEnvironment home{"HOME", "/home/shop"};
    {
        const ScopedEnvironment xdg{"XDG_DATA_HOME", "/srv/data"};
        const auto options = parse({});
        // The data folder is XDG_DATA_HOME plus boltwise, and the database and mail folder sit
        // under it.
        EXPECT_EQ(options.database, "/srv/data/boltwise/boltwise.db");
        EXPECT_EQ(options.mail.outbox_dir, "/srv/data/boltwise/mail");
    }
    // With XDG_DATA_HOME unset, the data folder falls back to HOME/.local/share/boltwise.
    const ScopedEnvironment no_xdg{"XDG_DATA_HOME", nullptr};
    EXPECT_EQ(parse({}).database, "/home/shop/.local/share/boltwise/boltwise.db");
    // With an SMTP URL the outbox folder stays empty.
    EXPECT_TRUE(parse({"--smtp-url", "smtp://mail.local"}).mail.outbox_dir.empty())
        << "with SMTP there is no outbox unless asked for";
}

TEST(Options, EnvironmentSetsAndCommandLineWins) {
    const ScopedEnvironment listen{"BOLTWISE_SERVER_LISTEN", "0.0.0.0:9000"};
    const ScopedEnvironment origins{"BOLTWISE_SERVER_ALLOWED_ORIGINS",
                                    "https://a.example,https://b.example"};
    // The listen address and the comma-separated origins come from the environment when the
    // command line does not give them.
    const auto from_environment = parse({"--data-dir", "/tmp/x"});
    EXPECT_EQ(from_environment.listen_host(), "0.0.0.0");
    EXPECT_EQ(from_environment.listen_port(), 9000);
    EXPECT_EQ(from_environment.allowed_origins,
              (std::vector<std::string>{"https://a.example", "https://b.example"}));
    // A --listen on the command line overrides the environment's port 9000.
    EXPECT_EQ(parse({"--data-dir", "/tmp/x", "--listen", "127.0.0.1:1234"}).listen_port(), 1234);
}

TEST(Options, DefaultsMatchTheClientsExpectations) {
    const auto options = parse({"--data-dir", "/tmp/x"});
    EXPECT_EQ(options.listen, "127.0.0.1:8470");
    EXPECT_EQ(options.access_token_ttl, std::chrono::minutes{15});
    EXPECT_EQ(options.refresh_token_ttl, std::chrono::hours{24 * 30});
    EXPECT_EQ(options.allowed_origins,
              (std::vector<std::string>{"boltwise://app", "http://localhost:5173"}));
    EXPECT_FALSE(options.uses_postgresql());
    EXPECT_TRUE(
        parse({"--data-dir", "/tmp/x", "--database", "postgresql://h/db"}).uses_postgresql());
}

TEST(Options, RefusesAListenAddressWithoutPort) {
    // A missing port, an empty port, a missing host, a non-numeric port and a port above 65535 all
    // throw invalid_argument.
    for (const char* listen : {"localhost", "localhost:", ":80", "host:http", "host:70000"}) {
        EXPECT_THROW(parse({"--data-dir", "/tmp/x", "--listen", listen}), std::invalid_argument)
            << listen;
    }
}

TEST(SecretStore, CreatesAnOwnerOnlySecretOnceAndKeepsIt) {
    testing::TemporaryFolder folder;
    const auto file = folder.path() / "token-secret";
    const auto first = auth::load_or_create_secret(file);
    // The secret file holds at least 32 bytes and is readable and writable by its owner only. A
    // second call returns the same secret rather than a new one.
    EXPECT_GE(first.size(), 32U);
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(auth::load_or_create_secret(file), first);
}

} // namespace
} // namespace boltwise
