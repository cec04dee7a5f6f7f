/*
 * Turns a client's JSON body into a checked ContractInput and list query parameters into a
 * ListQuery. read_contract reads every field through one FieldReader; each helper records a
 * problem with fields.fail and returns an empty or fallback value instead of stopping, so later
 * fields are still checked, and fields.finish() comes last, after every field. Money becomes whole
 * cents and percentages whole basis points by scaling by 100 and refusing values with more than
 * two decimals. read_list_query instead throws at the first bad parameter.
 */
#include "contracts/rules.hpp"

#include "errors/api_error.hpp"
#include "users/rules.hpp"

#include "json/fields.hpp"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace boltwise::contracts {
namespace {

// Name and reference limits count characters, not bytes; see `characters`.
constexpr std::size_t max_name = 255;
constexpr std::size_t max_reference = 100;
// The largest accepted amount; as cents it is 99,999,999,999, which fits easily in a long long.
constexpr double max_amount = 999'999'999.99;
// Up to about ten years ahead for `expiringInDays`.
constexpr long long max_expiring_in_days = 3650;

// std::less<> lets `find` look up a key without building a second std::string; the keys are the
// public sort names.
const std::map<std::string, SortField, std::less<>> sort_fields{
    {"name", SortField::Name},
    {"startDate", SortField::StartDate},
    {"endDate", SortField::EndDate},
    {"createdAt", SortField::CreatedAt},
};

// A UTF-8 continuation byte has the form 10xxxxxx, so "café" is 5 bytes but counts 4.
std::size_t characters(const std::string& text) {
    // UTF-8: count every byte that does not continue a character.
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// A trimmed text; blank counts as absent. A value of the wrong type is recorded
// by the reader.
std::optional<std::string> trimmed_text(json::FieldReader& fields, std::string_view name) {
    // A null, absent or wrong-typed field comes back empty here.
    const auto text = fields.optional_text(name);
    if (!text) {
        return std::nullopt;
    }
    // Trimming happens before the blank check, so "   " is treated as absent.
    auto trimmed = users::trim(*text);
    return trimmed.empty() ? std::nullopt : std::optional{trimmed};
}

// `code` + "_REQUIRED" when the text is absent or blank (not when it has the wrong type).
std::optional<std::string> required_text(const nlohmann::json& body, json::FieldReader& fields,
                                         std::string_view name, const std::string& code) {
    // trimmed_text returns empty both when the field is missing and when it has the wrong type;
    // the type check below keeps a wrong-typed field from also getting _REQUIRED on top of the
    // reader's own error.
    auto text = trimmed_text(fields, name);
    const auto given = body.find(name);
    const bool wrong_type = given != body.end() && !given->is_null() && !given->is_string();
    if (!text && !wrong_type) {
        fields.fail(name, code + "_REQUIRED");
    }
    return text;
}

// The given text when it is a real "YYYY-MM-DD" day; `code` + "_INVALID" otherwise.
std::optional<std::string> day(json::FieldReader& fields, std::string_view name,
                               const std::optional<std::string>& text, const std::string& code) {
    // Absence is not an error here; callers that need the day add the _REQUIRED check themselves.
    if (!text) {
        return std::nullopt;
    }
    // A failing text returns empty, so read_contract skips the end-before-start comparison for it.
    if (!time::parse_day(*text)) {
        fields.fail(name, code + "_INVALID");
        return std::nullopt;
    }
    return text;
}

// A number with at most two decimals, as a whole number of hundredths.
std::optional<long long> hundredths(json::FieldReader& fields, std::string_view name, double value,
                                    const std::string& code) {
    // The tolerance absorbs binary rounding: 12.34 × 100 is 1233.9999…, rounds to 1234 and passes,
    // while 12.345 × 100 is 1234.5 and fails as too precise.
    const double scaled = value * 100;
    const auto whole = std::llround(scaled);
    if (std::abs(scaled - static_cast<double>(whole)) > 1e-4) {
        fields.fail(name, code + "_TOO_PRECISE");
        return std::nullopt;
    }
    return whole;
}

// An amount of money in cents: positive, at most `max_amount`.
std::optional<long long> amount(json::FieldReader& fields, std::string_view name,
                                const std::string& code) {
    const auto value = fields.optional_number(name);
    if (!value) {
        return std::nullopt;
    }
    // Zero is refused, and so are tiny values: 0.001 passes this check but then fails as too
    // precise, because it scales to 0.1.
    if (*value <= 0) {
        fields.fail(name, code + "_NOT_POSITIVE");
        return std::nullopt;
    }
    // Checking the upper bound before scaling keeps llround well inside the long long range.
    if (*value > max_amount) {
        fields.fail(name, code + "_TOO_LARGE");
        return std::nullopt;
    }
    return hundredths(fields, name, *value, code);
}

// A percentage from 0 to 100, in hundredths of a percent.
std::optional<long long> percent(json::FieldReader& fields, std::string_view name,
                                 const std::string& code) {
    const auto value = fields.optional_number(name);
    if (!value) {
        return std::nullopt;
    }
    // Both ends are allowed; 12.5 becomes 1250 basis points.
    if (*value < 0 || *value > 100) {
        fields.fail(name, code + "_OUT_OF_RANGE");
        return std::nullopt;
    }
    return hundredths(fields, name, *value, code);
}

// A number of days from `min` to `max`; 30 when absent (the default of both such fields).
long long days(json::FieldReader& fields, std::string_view name, long long min, long long max,
               const std::string& code) {
    // Absent means 30, which lies inside both ranges used (0–365 and 1–365), so the default never
    // fails.
    constexpr long long default_days = 30;
    const auto value = fields.optional_integer(name).value_or(default_days);
    // An out-of-range value is still returned; the recorded failure makes finish() reject the
    // body.
    if (value < min || value > max) {
        fields.fail(name, code + "_OUT_OF_RANGE");
    }
    return value;
}

// A validation error that names just one parameter, used by read_list_query for a bad value.
ApiError invalid_parameter(const std::string& name, const std::string& code) {
    return ApiError::validation({{name, code}});
}

} // namespace

// Every field of the body is read on both create and update, so a field left out falls back to
// null, false or 30 rather than keeping what is stored.
ContractInput read_contract(const nlohmann::json& body, Purpose purpose) {
    json::FieldReader fields{body};
    ContractInput input;
    if (purpose == Purpose::Create) {
        input.customer_uuid = required_text(body, fields, "customerUuid", "ERR_CUSTOMER_UUID");
        // Any non-null isActive fails on create, even true; the service makes every new contract
        // active.
        if (body.contains("isActive") && !body["isActive"].is_null()) {
            fields.fail("isActive", "ERR_IS_ACTIVE_NOT_ALLOWED_ON_CREATE");
        }
    } else {
        // On update a missing customerUuid leaves the customer unchanged, and a missing isActive
        // keeps the current state.
        input.customer_uuid = trimmed_text(fields, "customerUuid");
        input.is_active = fields.optional_bool("isActive");
    }

    // A missing name becomes "" so the length check below still runs without a special case.
    input.name = required_text(body, fields, "name", "ERR_NAME").value_or("");
    if (characters(input.name) > max_name) {
        fields.fail("name", "ERR_NAME_TOO_LONG");
    }
    input.reference = trimmed_text(fields, "reference");
    if (input.reference && characters(*input.reference) > max_reference) {
        fields.fail("reference", "ERR_REFERENCE_TOO_LONG");
    }

    // required_text records _REQUIRED, then `day` records _INVALID; start_date is "" when either
    // fails.
    const auto start =
        day(fields, "startDate", required_text(body, fields, "startDate", "ERR_START_DATE"),
            "ERR_START_DATE");
    input.start_date = start.value_or("");
    input.end_date = day(fields, "endDate", trimmed_text(fields, "endDate"), "ERR_END_DATE");
    // "YYYY-MM-DD" texts compare in time order.
    if (start && input.end_date && *input.end_date < *start) {
        fields.fail("endDate", "ERR_END_DATE_BEFORE_START");
    }

    input.labor_rate_cents = amount(fields, "laborRate", "ERR_LABOR_RATE");
    input.discount_basis_points = percent(fields, "discountPercent", "ERR_DISCOUNT_PERCENT");
    input.parts_discount_basis_points =
        percent(fields, "partsDiscountPercent", "ERR_PARTS_DISCOUNT_PERCENT");
    input.payment_term_days = days(fields, "paymentTermDays", 0, 365, "ERR_PAYMENT_TERM_DAYS");
    input.credit_limit_cents = amount(fields, "creditLimit", "ERR_CREDIT_LIMIT");
    // autoRenew left out means false, so on update it turns renewal off.
    input.auto_renew = fields.optional_bool("autoRenew").value_or(false);
    input.renewal_reminder_days =
        days(fields, "renewalReminderDays", 1, 365, "ERR_RENEWAL_REMINDER_DAYS");
    input.notes = trimmed_text(fields, "notes");
    // Called last so that one error can list every problem found above.
    fields.finish();
    return input;
}

// Parameters are handled in order, so a repeated name ends up with its last value; names not
// listed here are skipped.
ListQuery read_list_query(const std::vector<std::pair<std::string, std::string>>& parameters,
                          time::Day today) {
    ListQuery query;
    for (const auto& [name, value] : parameters) {
        if (name == "customerUuid") {
            // An empty customerUuid means no customer filter.
            if (!value.empty()) {
                query.filter.customer_uuid = value;
            }
        } else if (name == "isActive") {
            // Matching is exact and case-sensitive: "True" and "1" are refused.
            if (value != "true" && value != "false") {
                throw invalid_parameter(name, "ERR_IS_ACTIVE_INVALID");
            }
            query.filter.is_active = value == "true";
        } else if (name == "expiringInDays") {
            // The end check refuses trailing text such as "5d", and from_chars already refuses
            // "+5" and " 5"; "-3" parses but is then refused as negative.
            long long count = -1;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), count);
            if (error != std::errc{} || end != value.data() + value.size() || count < 0 ||
                count > max_expiring_in_days) {
                throw invalid_parameter(name, "ERR_EXPIRING_IN_DAYS_INVALID");
            }
            // Adding to sys_days carries over month and year ends; expiringInDays=0 gives a range
            // from today to today.
            const time::Day until{std::chrono::sys_days{today} + std::chrono::days{count}};
            query.filter.ending_between = {time::to_day_text(today), time::to_day_text(until)};
        } else if (name == "sort") {
            // Only the exact public names match; "Name" or "start_date" is refused.
            const auto field = sort_fields.find(value);
            if (field == sort_fields.end()) {
                throw invalid_parameter(name, "ERR_SORT_INVALID");
            }
            query.sort = field->second;
        } else if (name == "order") {
            if (value != "asc" && value != "desc") {
                throw invalid_parameter(name, "ERR_ORDER_INVALID");
            }
            query.descending = value == "desc";
        }
    }
    return query;
}

} // namespace boltwise::contracts
