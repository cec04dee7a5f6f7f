/*
 * Chooses the database that each test server runs on. When BOLTWISE_TEST_POSTGRES is unset or
 * empty, it is a SQLite file in the test's folder. Otherwise it is a new database in the
 * PostgreSQL cluster whose URL is the first line of the file that variable names. The PostgreSQL
 * variant creates its database through the cluster's maintenance connection when built, and drops
 * it with FORCE, cutting off any open connections, when destroyed. target gives the string passed
 * to the service as its database option.
 */
#include "support/test_database.hpp"

#include "auth/random.hpp"
#include "db/database.hpp"

#include <cstdlib>
#include <fstream>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <stdexcept>

namespace boltwise::testing {
namespace {

class SqliteDatabase : public TestDatabase {
public:
    explicit SqliteDatabase(std::filesystem::path file) : file_(std::move(file)) {}
    std::string target() const override { return file_.string(); }

private:
    std::filesystem::path file_;
};

// The cluster's URL ends with "/postgres"; each test gets a database of its own.
class PostgresDatabase : public TestDatabase {
public:
    explicit PostgresDatabase(std::string cluster_url)
        : maintenance_url_(std::move(cluster_url)), name_("boltwise_test_" + auth::random_code()) {
        // PostgreSQL folds unquoted names to lower case. Lowering the random part here keeps the
        // name in target equal to the one actually created.
        for (auto& c : name_) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        soci::session sql{soci::postgresql, db::postgresql_connection_string(maintenance_url_)};
        sql << "CREATE DATABASE " + name_;
    }

    ~PostgresDatabase() override {
        // The error is swallowed because a throwing destructor would end the whole test run.
        try {
            soci::session sql{soci::postgresql, db::postgresql_connection_string(maintenance_url_)};
            sql << "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)";
        } catch (...) {
            // The cluster is thrown away at the end anyway.
        }
    }

    std::string target() const override {
        return maintenance_url_.substr(0, maintenance_url_.rfind('/') + 1) + name_;
    }

private:
    std::string maintenance_url_;
    std::string name_;
};

} // namespace

std::unique_ptr<TestDatabase> TestDatabase::create(const std::filesystem::path& folder) {
    const char* url_file = std::getenv("BOLTWISE_TEST_POSTGRES");
    if (url_file == nullptr || *url_file == '\0') {
        return std::make_unique<SqliteDatabase>(folder / "boltwise.db");
    }
    std::ifstream in{url_file};
    std::string url;
    // An unreadable file or an empty first line throws, so tests never run against a missing URL.
    if (!std::getline(in, url) || url.empty()) {
        throw std::runtime_error(std::string{"no PostgreSQL URL in "} + url_file +
                                 "; did the cluster start?");
    }
    return std::make_unique<PostgresDatabase>(url);
}

} // namespace boltwise::testing
