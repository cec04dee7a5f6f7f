#pragma once

#include "customers/queries.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace boltwise::customers {

// A customer as the client sends it to POST or PUT "/customers…": the record's
// own fields and its main `address` (with its `id` when it is an update).
struct CustomerInput {
    std::string fullname;
    std::optional<std::string> email;
    std::string mobile;
    std::optional<std::string> tax_id;
    std::optional<std::string> type;
    Address address;
};

// Checks a body; one VALIDATION error lists every problem.
CustomerInput read_customer(const nlohmann::json& body);

// Reads `sort`, `order` and the filters from the query parameters; `page` and
// `limit` are read by the caller. A parameter whose value does not start with
// an operator is no filter and is ignored.
ListQuery read_list_query(const std::vector<std::pair<std::string, std::string>>& parameters);

} // namespace boltwise::customers
