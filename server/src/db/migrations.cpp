/*
 * Applies numbered SQL migrations on either backend. Each pending migration has its "{{auto_id}}"
 * token replaced by the dialect's column, is cut into statements at lines ending in ";", and runs
 * statement by statement before its version, name and time are recorded in schema_migrations.
 * Everything runs in one database write, so the table creation, every migration and every record
 * commit together.
 */
#include "db/migrations.hpp"

#include "time/clock.hpp"

#include <algorithm>
#include <set>
#include <sstream>

namespace boltwise::db {
namespace {

std::string substitute(std::string sql, const Dialect& dialect) {
    static const std::string token = "{{auto_id}}";
    for (auto at = sql.find(token); at != std::string::npos; at = sql.find(token, at)) {
        sql.replace(at, token.size(), dialect.auto_id_column());
    }
    return sql;
}

bool is_blank_or_comment(const std::string& statement) {
    std::istringstream lines{statement};
    for (std::string line; std::getline(lines, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        // A line counts as content once its first non-blank characters are not "--".
        if (first != std::string::npos && line.compare(first, 2, "--") != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::string> split_statements(const std::string& sql) {
    std::vector<std::string> statements;
    std::string current;
    std::istringstream lines{sql};
    for (std::string line; std::getline(lines, line);) {
        current += line + "\n";
        const auto last = line.find_last_not_of(" \t\r");
        // Only a ";" that ends its line closes a statement; a ";" inside a line stays part of the
        // current one.
        if (last != std::string::npos && line[last] == ';') {
            if (!is_blank_or_comment(current)) {
                statements.push_back(current);
            }
            current.clear();
        }
    }
    // Text after the last ";" still runs as a final statement unless it holds only blanks or
    // comments.
    if (!is_blank_or_comment(current)) {
        statements.push_back(current);
    }
    return statements;
}

int migrate(Database& database, const std::vector<Migration>& migrations) {
    return database.write([&](soci::session& sql) {
        sql << "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
               "name TEXT NOT NULL, applied_at TEXT NOT NULL)";
        std::set<int> applied;
        {
            soci::rowset<int> versions = (sql.prepare << "SELECT version FROM schema_migrations");
            applied.insert(versions.begin(), versions.end());
        }
        auto pending = migrations;
        std::ranges::sort(pending, {}, &Migration::version);
        int count = 0;
        for (const auto& migration : pending) {
            // With versions 1 and 2 recorded and 1 to 4 given, only 3 and then 4 run, and 2 is
            // returned.
            if (applied.contains(migration.version)) {
                continue;
            }
            for (const auto& statement :
                 split_statements(substitute(migration.sql, database.dialect()))) {
                sql << statement;
            }
            const auto applied_at = time::to_iso8601(time::now());
            sql << "INSERT INTO schema_migrations (version, name, applied_at) VALUES (:v, :n, :a)",
                soci::use(migration.version), soci::use(migration.name), soci::use(applied_at);
            ++count;
        }
        return count;
    });
}

} // namespace boltwise::db
