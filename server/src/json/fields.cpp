/*
 * Validates JSON request fields without stopping at the first problem. Each read returns the value
 * or an empty result and appends a FieldIssue to a list that the reader shares, through a shared
 * pointer, with every nested reader made by optional_object. Codes are built from the field's
 * dotted path. finish must be called after the last read to turn any collected issues into one
 * validation error.
 */
#include "json/fields.hpp"

#include <algorithm>
#include <cctype>

namespace boltwise::json {

FieldReader::FieldReader(nlohmann::json object, std::string path)
    : FieldReader(std::move(object), std::move(path), std::make_shared<std::vector<FieldIssue>>()) {
}

FieldReader::FieldReader(nlohmann::json object, std::string path,
                         std::shared_ptr<std::vector<FieldIssue>> issues)
    : object_(std::move(object)), path_(std::move(path)), issues_(std::move(issues)) {}

std::string FieldReader::path_of(std::string_view name) const {
    // At the top level "fullName" stays "fullName"; inside "customer" it becomes
    // "customer.fullName".
    return path_.empty() ? std::string{name} : path_ + "." + std::string{name};
}

std::string FieldReader::code_path(std::string_view dotted_path) {
    std::string code;
    for (const char c : dotted_path) {
        // Dots become underscores and letters become upper case: "customer.fullName" gives
        // "CUSTOMER_FULLNAME"; an empty path gives "UNKNOWN".
        code += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code.empty() ? "UNKNOWN" : code;
}

const nlohmann::json* FieldReader::find(std::string_view name) const {
    const auto found = object_.find(name);
    // A JSON null counts as absent, so it gives REQUIRED for required fields and nullopt for
    // optional ones.
    return found == object_.end() || found->is_null() ? nullptr : &*found;
}

void FieldReader::fail(std::string_view name, std::string code) {
    issues_->push_back({path_of(name), std::move(code)});
}

void FieldReader::fail_type(std::string_view name, std::string_view expected) {
    fail(name, "ERR_" + code_path(path_of(name)) + "_INVALID_TYPE_" + std::string{expected});
}

std::string FieldReader::required_text(std::string_view name) {
    const auto* value = find(name);
    if (value == nullptr) {
        fail(name, "ERR_" + code_path(path_of(name)) + "_REQUIRED");
        return {};
    }
    if (!value->is_string()) {
        fail_type(name, "STRING");
        return {};
    }
    auto text = value->get<std::string>();
    // all_of is true on an empty string too, so "" and "  " both give REQUIRED; the text is still
    // returned.
    if (std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; })) {
        fail(name, "ERR_" + code_path(path_of(name)) + "_REQUIRED");
    }
    return text;
}

std::optional<std::string> FieldReader::optional_text(std::string_view name) {
    const auto* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        fail_type(name, "STRING");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> FieldReader::optional_bool(std::string_view name) {
    const auto* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        fail_type(name, "BOOLEAN");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<long long> FieldReader::optional_integer(std::string_view name) {
    const auto* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Only JSON integers pass: 3.0 is stored as a float and fails with INVALID_TYPE_NUMBER, while
    // optional_number accepts both kinds.
    if (!value->is_number_integer()) {
        fail_type(name, "NUMBER");
        return std::nullopt;
    }
    return value->get<long long>();
}

std::optional<double> FieldReader::optional_number(std::string_view name) {
    const auto* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        fail_type(name, "NUMBER");
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<FieldReader> FieldReader::optional_object(std::string_view name) {
    const auto* value = find(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        fail_type(name, "OBJECT");
        return std::nullopt;
    }
    // The nested reader works on a copy of the object but reports into the same issue list.
    return FieldReader{*value, path_of(name), issues_};
}

void FieldReader::finish() const {
    if (!issues_->empty()) {
        throw ApiError::validation(*issues_);
    }
}

} // namespace boltwise::json
