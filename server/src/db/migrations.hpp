#pragma once

#include "db/database.hpp"

#include <string>
#include <vector>

namespace boltwise::db {

// One numbered SQL file of server/migrations/, compiled into the program.
struct Migration {
    int version;
    std::string name;
    std::string sql;
};

const std::vector<Migration>& bundled_migrations();

// Applies the migrations not applied yet, in version order, all inside one
// transaction: a failing migration leaves the database as it was.
// Returns the number applied.
int migrate(Database& database, const std::vector<Migration>& migrations);

// Splits a migration into statements: each ends with ";" at the end of a line.
std::vector<std::string> split_statements(const std::string& sql);

} // namespace boltwise::db
