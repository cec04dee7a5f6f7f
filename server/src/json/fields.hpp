#pragma once

#include "errors/api_error.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boltwise::json {

// Reads typed fields from a JSON object and collects every problem with the
// client's validation codes: "ERR_{PATH}_REQUIRED", "ERR_{PATH}_INVALID_TYPE_{TYPE}".
// Call finish() once all fields are read: it throws one VALIDATION error that
// lists them all.
class FieldReader {
public:
    // `path` is the dotted path of `object` inside the request ("" at the top).
    explicit FieldReader(nlohmann::json object, std::string path = "");

    // A non-empty text (blank counts as missing).
    std::string required_text(std::string_view name);
    std::optional<std::string> optional_text(std::string_view name);
    std::optional<bool> optional_bool(std::string_view name);
    std::optional<long long> optional_integer(std::string_view name);
    std::optional<double> optional_number(std::string_view name);
    // A nested object, read with its own reader that reports into this one.
    std::optional<FieldReader> optional_object(std::string_view name);

    // Records a rule of the caller's own for `name`.
    void fail(std::string_view name, std::string code);
    void finish() const;

    std::string path_of(std::string_view name) const;
    // "customer.fullname" gives "CUSTOMER_FULLNAME".
    static std::string code_path(std::string_view dotted_path);

private:
    FieldReader(nlohmann::json object, std::string path,
                std::shared_ptr<std::vector<FieldIssue>> issues);
    const nlohmann::json* find(std::string_view name) const;
    void fail_type(std::string_view name, std::string_view expected);

    nlohmann::json object_;
    std::string path_;
    std::shared_ptr<std::vector<FieldIssue>> issues_;
};

} // namespace boltwise::json
