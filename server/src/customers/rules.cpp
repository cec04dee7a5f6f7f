/*
 * Checks customer bodies and list query strings and turns them into the CustomerInput and
 * ListQuery structs the queries use. Body fields are read through one FieldReader, which is told
 * of each problem through fail and closed with finish after every field is read. Query parameters
 * instead throw at the first bad one, keyed by that parameter's name. Client field names reach SQL
 * only as the column strings of a fixed table, or the one mobile_digits column set here.
 */
#include "customers/rules.hpp"

#include "db/like.hpp"
#include "users/rules.hpp"

#include "json/fields.hpp"
#include <algorithm>
#include <array>
#include <map>
#include <ranges>

namespace boltwise::customers {
namespace {

// Measured with std::string::size, so this caps bytes after trimming, not characters; a multi-byte
// character counts more than once.
constexpr std::size_t max_text = 255;

// The fields a client may sort and filter on, and their columns.
const std::map<std::string, std::string, std::less<>> columns_by_field{
    {"fullname", "fullname"},
    {"email", "email"},
    {"mobile", "mobile"},
    {"taxId", "tax_id"},
    {"type", "type"},
    {"uuid", "uuid"},
    {"createdAt", "created_at"},
    {"updatedAt", "updated_at"},
    {"id", "id"},
};

// Both "IS" and "IN" mean AnyOf, so "IS=a,b" is split on commas like "IN=a,b", while "EQUALS=a,b"
// compares with the single text "a,b".
const std::map<std::string, Comparison, std::less<>> comparisons_by_operator{
    {"IS", Comparison::AnyOf},
    {"EQUALS", Comparison::Equals},
    {"IN", Comparison::AnyOf},
    {"IS_NOT", Comparison::NotEquals},
    {"NOT_EQUALS", Comparison::NotEquals},
    {"CONTAINS", Comparison::Contains},
    {"NOT_CONTAINS", Comparison::NotContains},
    {"ENDS_WITH", Comparison::EndsWith},
};

// Operators the service knows but customers cannot be filtered with.
constexpr std::array other_operators{"GREATER_THAN", "LESS_THAN", "BETWEEN", "NOT_IN", "BEFORE"};

// A trimmed text no longer than `max_text`; blank counts as absent.
std::optional<std::string> optional_text(json::FieldReader& fields, std::string_view name) {
    // When the reader returns no text the field is absent and no length check is made.
    auto text = fields.optional_text(name);
    if (!text) {
        return std::nullopt;
    }
    auto trimmed = users::trim(*text);
    // The error code is built from the field's path through code_path instead of being a fixed
    // string.
    if (trimmed.size() > max_text) {
        fields.fail(name,
                    "ERR_" + json::FieldReader::code_path(fields.path_of(name)) + "_MAX_LENGTH");
    }
    // The blank check comes after the length check, so a value of only spaces is stored as absent,
    // clearing the field rather than keeping blanks.
    return trimmed.empty() ? std::nullopt : std::optional{trimmed};
}

std::string required_text(json::FieldReader& fields, std::string_view name) {
    // Trimmed like optional_text, but an all-blank value is returned here as an empty string
    // instead of absent.
    auto text = users::trim(fields.required_text(name));
    if (text.size() > max_text) {
        fields.fail(name,
                    "ERR_" + json::FieldReader::code_path(fields.path_of(name)) + "_MAX_LENGTH");
    }
    return text;
}

Address read_address(json::FieldReader& fields) {
    Address address;
    // Without an id the address keeps 0, which update reads as no address chosen.
    if (const auto id = fields.optional_integer("id")) {
        address.id = *id;
    }
    // A missing type means BILLING; the value is not trimmed, so " SHIPPING" fails the check.
    address.type = fields.optional_text("type").value_or("BILLING");
    if (address.type != "BILLING" && address.type != "SHIPPING") {
        fields.fail("type", "ERR_ADDRESS_TYPE_INVALID");
    }
    address.name = optional_text(fields, "name");
    address.street_number = optional_text(fields, "street_number");
    address.address_line_1 = optional_text(fields, "address_line_1");
    address.address_line_2 = optional_text(fields, "address_line_2");
    address.city = optional_text(fields, "city");
    address.region = optional_text(fields, "region");
    address.postcode = optional_text(fields, "postcode");
    address.country = optional_text(fields, "country");
    return address;
}

// A single-entry validation error named after the query parameter, thrown at once by
// read_list_query.
ApiError invalid_parameter(const std::string& name, const std::string& code) {
    return ApiError::validation({{name, code}});
}

} // namespace

CustomerInput read_customer(const nlohmann::json& body) {
    json::FieldReader fields{body};
    CustomerInput input;
    input.fullname = required_text(fields, "fullname");
    input.mobile = required_text(fields, "mobile");
    input.email = optional_text(fields, "email");
    // The address is normalised before the check, so the check and the stored value see the same
    // text.
    if (input.email) {
        input.email = users::normalise_email(*input.email);
        if (!users::is_valid_email(*input.email)) {
            fields.fail("email", "ERR_INVALID_EMAIL");
        }
    }
    input.tax_id = optional_text(fields, "taxId");
    // Unlike the other texts, type is neither trimmed nor made absent when blank; only the exact
    // words INDIVIDUAL or BUSINESS pass.
    input.type = fields.optional_text("type");
    if (input.type && *input.type != "INDIVIDUAL" && *input.type != "BUSINESS") {
        fields.fail("type", "ERR_TYPE_INVALID");
    }
    if (auto address = fields.optional_object("address")) {
        input.address = read_address(*address);
    } else if (!body.contains("address") || body["address"].is_null()) {
        fields.fail("address", "ERR_ADDRESS_REQUIRED");
    }
    // Called after every field has been read, so each problem above has been passed to the reader
    // first.
    fields.finish();
    return input;
}

ListQuery read_list_query(const std::vector<std::pair<std::string, std::string>>& parameters) {
    ListQuery query;
    // Parameters are read in order: a repeated sort or order keeps its last value, and a repeated
    // filter adds one condition each time.
    for (const auto& [name, value] : parameters) {
        if (name == "sort") {
            const auto column = columns_by_field.find(value);
            if (column == columns_by_field.end()) {
                throw invalid_parameter("sort", "ERR_SORT_INVALID");
            }
            query.sort_column = column->second;
        } else if (name == "order") {
            if (value != "asc" && value != "desc") {
                throw invalid_parameter("order", "ERR_ORDER_INVALID");
            }
            query.descending = value == "desc";
        } else if (const auto equals = value.find('='); equals != std::string::npos) {
            const auto operator_name = value.substr(0, equals);
            const auto comparison = comparisons_by_operator.find(operator_name);
            if (comparison == comparisons_by_operator.end()) {
                // An operator in neither list makes the parameter no filter, so a value such as
                // "a=b" under an unrelated name is skipped.
                if (std::ranges::find(other_operators, operator_name) != other_operators.end()) {
                    throw invalid_parameter(name, "ERR_FILTER_OPERATOR_INVALID");
                }
                continue;
            }
            // The field is checked only after the operator is known, so an unknown field fails
            // only with a recognised operator.
            const auto column = columns_by_field.find(name);
            if (column == columns_by_field.end()) {
                throw invalid_parameter(name, "ERR_FILTER_FIELD_INVALID");
            }
            Condition condition{column->second, comparison->second, {}};
            auto text = value.substr(equals + 1);
            // Numbers are kept as typed; filters compare their digits.
            if (name == "mobile") {
                // This column skips columns_by_field, so mobile filters always read mobile_digits
                // whatever operator is used.
                condition.column = "mobile_digits";
                text = db::without_phone_punctuation(text);
            }
            if (condition.comparison == Comparison::AnyOf) {
                // Every comma splits, and empty pieces are kept: "IN=a,,b" gives the values "a",
                // "" and "b".
                for (const auto part : std::views::split(text, ',')) {
                    condition.values.emplace_back(part.begin(), part.end());
                }
            } else {
                // Other comparisons keep the whole text, commas included.
                condition.values.push_back(text);
            }
            query.conditions.push_back(std::move(condition));
        }
    }
    return query;
}

} // namespace boltwise::customers
