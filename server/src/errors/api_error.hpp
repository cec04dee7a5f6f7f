#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace boltwise {

// The error types a client can receive; each has one HTTP status.
enum class ErrorType {
    BadRequest,
    Validation,
    Unauthorized,
    Forbidden,
    NotFound,
    Conflict,
    RateLimit,
    UpgradeRequired,
    Internal,
};

int status_of(ErrorType type);
std::string_view name_of(ErrorType type);

// One failed check of a request field.
struct FieldIssue {
    std::string field;
    std::string message;
};

// The one exception type of the service. Logic throws it for every refusal;
// the HTTP layer turns it into a status and the contract's error body.
class ApiError : public std::runtime_error {
public:
    ApiError(ErrorType type, std::string message, nlohmann::json details = nullptr,
             std::optional<std::string> code = std::nullopt);

    static ApiError bad_request(std::string message, nlohmann::json details = nullptr);
    static ApiError validation(std::vector<FieldIssue> issues);
    static ApiError unauthorized(std::string code, std::string message);
    static ApiError forbidden(std::string message, std::optional<std::string> code = {});
    static ApiError not_found(std::string message);
    static ApiError conflict(std::string message);
    static ApiError internal();

    ErrorType type() const { return type_; }
    int status() const { return status_of(type_); }
    const std::string& message() const { return message_; }
    const nlohmann::json& details() const { return details_; }
    const std::optional<std::string>& code() const { return code_; }

private:
    ErrorType type_;
    std::string message_;
    nlohmann::json details_;
    std::optional<std::string> code_;
};

// The record found, or 404 with `message` (an "ERR_…_NOT_FOUND" code). Another
// workspace's record is looked up as absent, so it answers the same.
template <class Record>
Record found_or_404(std::optional<Record> record, std::string message) {
    if (!record) {
        throw ApiError::not_found(std::move(message));
    }
    return std::move(*record);
}

// The contract's error body, the only shape a failure ever leaves the service in.
nlohmann::json error_body(const ApiError& error, std::string_view correlation_id);

} // namespace boltwise
