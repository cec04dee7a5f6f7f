/*
 * Validates account preferences after a merge patch and builds a fresh object that contains only
 * known fields. merge_preferences applies the patch, then reads the merged record through one
 * FieldReader. The helper functions check each field, copy valid values into the output and record
 * failures under codes built from the field's path. finish is called once every field has been
 * read, so all failures are collected together.
 */
#include "accounts/preferences.hpp"

#include "json/fields.hpp"
#include <regex>

namespace boltwise::accounts {
namespace {

// Start numbers are required positive integers. Absent or null gives _REQUIRED, a value such as 0
// gives _MIN_VALUE, and 1 or more is copied.
void read_start_number(json::FieldReader& fields, const nlohmann::json& source, nlohmann::json& out,
                       const char* name) {
    const auto number = fields.optional_integer(name);
    if (!source.contains(name) || source[name].is_null()) {
        fields.fail(name,
                    "ERR_" + json::FieldReader::code_path(fields.path_of(name)) + "_REQUIRED");
    } else if (number && *number < 1) {
        fields.fail(name,
                    "ERR_" + json::FieldReader::code_path(fields.path_of(name)) + "_MIN_VALUE");
    } else if (number) {
        out[name] = *number;
    }
}

// The whole text must match format, not just a part of it. An empty text is neither checked nor
// stored.
void read_required_text(json::FieldReader& fields, nlohmann::json& out, const char* name,
                        const std::regex& format) {
    const auto text = fields.required_text(name);
    if (!text.empty() && !std::regex_match(text, format)) {
        fields.fail(name, "ERR_" + json::FieldReader::code_path(fields.path_of(name)) +
                              "_INVALID_STRING");
    } else if (!text.empty()) {
        out[name] = text;
    }
}

// hourlyRates is optional. When it is present, rateType must be FLAT or STANDARD, and valuePerUnit
// may come as a number or as text.
void read_hourly_rates(const nlohmann::json& source, json::FieldReader& top, nlohmann::json& out) {
    auto fields = top.optional_object("hourlyRates");
    if (!fields) {
        return;
    }
    const auto& rates = source["hourlyRates"];
    nlohmann::json checked = nlohmann::json::object();
    const auto type = fields->required_text("rateType");
    if (!type.empty() && type != "FLAT" && type != "STANDARD") {
        fields->fail("rateType", "ERR_HOURLYRATES_RATETYPE_INVALID_ENUM");
    }
    checked["rateType"] = type;
    // Numbers are accepted and kept as text: money is never a binary floating point here.
    static const std::regex decimal{R"(\d+(\.\d+)?)"};
    std::string value;
    // A number is turned into its JSON text before the decimal check: -5 becomes "-5" and fails
    // with _INVALID_STRING, while 12.5 passes.
    if (rates.contains("valuePerUnit") && rates["valuePerUnit"].is_number()) {
        value = rates["valuePerUnit"].dump();
    } else {
        value = fields->required_text("valuePerUnit");
    }
    if (!value.empty() && !std::regex_match(value, decimal)) {
        fields->fail("valuePerUnit", "ERR_HOURLYRATES_VALUEPERUNIT_INVALID_STRING");
    }
    checked["valuePerUnit"] = value;
    out["hourlyRates"] = checked;
}

// Keeps only the four listed text fields of legal. Other keys are dropped, and an empty object is
// stored when none is set.
void read_legal(json::FieldReader& top, nlohmann::json& out) {
    auto fields = top.optional_object("legal");
    if (!fields) {
        return;
    }
    nlohmann::json checked = nlohmann::json::object();
    for (const char* name :
         {"registrationNumber", "legalForm", "shareCapital", "registrationCity"}) {
        if (auto text = fields->optional_text(name)) {
            checked[name] = *text;
        }
    }
    out["legal"] = checked;
}

} // namespace

// Every value here meets the pattern that merge_preferences applies to it. hourlyRates and legal
// are absent, which their readers allow.
nlohmann::json default_preferences() {
    return {
        {"invoiceStartNumber", 1},
        {"worksheetStartNumber", 1},
        {"language", "fr-CA"},
        {"currency", "CAD"},
        {"dateTime",
         {{"dateFormat", "MM/DD/YYYY"}, {"timeFormat", "HH:mm"}, {"timezone", "America/Toronto"}}},
        {"showCustomerTaxId", true},
    };
}

nlohmann::json merge_preferences(const nlohmann::json& current, const nlohmann::json& changes) {
    auto merged = current;
    // merge_patch removes keys set to null and patches nested objects key by key.
    merged.merge_patch(changes);

    // language accepts tags like fr-CA, pattern allows 1 to 40 characters without line breaks, and
    // zone takes slash-separated names like America/Toronto.
    static const std::regex language{R"([a-z]{2,3}(-[A-Za-z0-9]{2,8})*)"};
    static const std::regex currency{R"([A-Z]{3})"};
    static const std::regex pattern{R"([^\r\n]{1,40})"};
    static const std::regex zone{R"([A-Za-z0-9_+\-]+(/[A-Za-z0-9_+\-]+)*)"};

    // Validation covers the merged record, so stored fields that the patch did not touch are
    // checked again.
    json::FieldReader fields{merged};
    nlohmann::json checked = nlohmann::json::object();
    read_start_number(fields, merged, checked, "invoiceStartNumber");
    read_start_number(fields, merged, checked, "worksheetStartNumber");
    read_required_text(fields, checked, "language", language);
    read_required_text(fields, checked, "currency", currency);
    if (auto date_time = fields.optional_object("dateTime")) {
        nlohmann::json out = nlohmann::json::object();
        read_required_text(*date_time, out, "dateFormat", pattern);
        read_required_text(*date_time, out, "timeFormat", pattern);
        read_required_text(*date_time, out, "timezone", zone);
        checked["dateTime"] = out;
    } else if (!merged.contains("dateTime") || merged["dateTime"].is_null()) {
        fields.fail("dateTime", "ERR_DATETIME_REQUIRED");
    }
    read_hourly_rates(merged, fields, checked);
    read_legal(fields, checked);
    // When the field is absent, the value defaults to true.
    checked["showCustomerTaxId"] = fields.optional_bool("showCustomerTaxId").value_or(true);
    fields.finish();
    return checked;
}

} // namespace boltwise::accounts
