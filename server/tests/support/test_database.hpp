#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace boltwise::testing {

// A fresh, empty database for one test: a SQLite file in a temporary folder, or
// a new database in the PostgreSQL cluster named by the file in
// BOLTWISE_TEST_POSTGRES (written by postgres-cluster.sh). Removed afterwards.
class TestDatabase {
public:
    virtual ~TestDatabase() = default;
    // What the service's --database option takes.
    virtual std::string target() const = 0;

    static std::unique_ptr<TestDatabase> create(const std::filesystem::path& folder);
};

} // namespace boltwise::testing
