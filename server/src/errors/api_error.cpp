/*
 * Maps error types to HTTP statuses and wire names, and builds ApiError values through named
 * factories. The factories fix which fields are set: validation fills details from field issues,
 * unauthorized and forbidden may carry a code, and the rest carry only a message. error_body then
 * renders any ApiError as the JSON sent to clients.
 */
#include "errors/api_error.hpp"

#include "time/clock.hpp"

namespace boltwise {

int status_of(ErrorType type) {
    switch (type) {
    case ErrorType::BadRequest:
    case ErrorType::Validation:
        // BadRequest and Validation share 400; the body's "type" still tells them apart.
        return 400;
    case ErrorType::Unauthorized:
        return 401;
    case ErrorType::Forbidden:
        return 403;
    case ErrorType::NotFound:
        return 404;
    case ErrorType::Conflict:
        return 409;
    case ErrorType::UpgradeRequired:
        return 426;
    case ErrorType::RateLimit:
        return 429;
    case ErrorType::Internal:
        return 500;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return 500;
}

std::string_view name_of(ErrorType type) {
    switch (type) {
    case ErrorType::BadRequest:
        return "BAD_REQUEST";
    case ErrorType::Validation:
        return "VALIDATION";
    case ErrorType::Unauthorized:
        return "UNAUTHORIZED";
    case ErrorType::Forbidden:
        return "FORBIDDEN";
    case ErrorType::NotFound:
        return "NOT_FOUND";
    case ErrorType::Conflict:
        return "CONFLICT";
    case ErrorType::UpgradeRequired:
        return "UPGRADE_REQUIRED";
    case ErrorType::RateLimit:
        return "RATE_LIMIT";
    case ErrorType::Internal:
        return "INTERNAL";
    }
    return "INTERNAL";
}

ApiError::ApiError(ErrorType type, std::string message, nlohmann::json details,
                   std::optional<std::string> code)
    : std::runtime_error(message), type_(type), message_(std::move(message)),
      details_(std::move(details)), code_(std::move(code)) {}

ApiError ApiError::bad_request(std::string message, nlohmann::json details) {
    return {ErrorType::BadRequest, std::move(message), std::move(details)};
}

ApiError ApiError::validation(std::vector<FieldIssue> issues) {
    auto details = nlohmann::json::array();
    for (const auto& issue : issues) {
        details.push_back({{"field", issue.field}, {"message", issue.message}});
    }
    // The first code is the message, so a client that shows one line shows the first problem.
    auto message = issues.empty() ? std::string{"ERR_VALIDATION"} : issues.front().message;
    return {ErrorType::Validation, std::move(message), std::move(details)};
}

ApiError ApiError::unauthorized(std::string code, std::string message) {
    return {ErrorType::Unauthorized, std::move(message), nullptr, std::move(code)};
}

ApiError ApiError::forbidden(std::string message, std::optional<std::string> code) {
    return {ErrorType::Forbidden, std::move(message), nullptr, std::move(code)};
}

ApiError ApiError::not_found(std::string message) {
    return {ErrorType::NotFound, std::move(message)};
}

ApiError ApiError::conflict(std::string message) {
    return {ErrorType::Conflict, std::move(message)};
}

ApiError ApiError::internal() {
    // No details and no code, so its body carries only this fixed message.
    return {ErrorType::Internal, "ERR_INTERNAL"};
}

nlohmann::json error_body(const ApiError& error, std::string_view correlation_id) {
    nlohmann::json body{
        {"message", error.message()},
        {"type", name_of(error.type())},
        {"source", "INTERNAL"},
        {"timestamp", time::to_iso8601(time::now())},
        {"correlationId", correlation_id},
        {"statusCode", error.status()},
    };
    // A null details, the default of most factories, leaves the key out instead of writing null.
    if (!error.details().is_null()) {
        body["details"] = error.details();
    }
    if (error.code()) {
        body["code"] = *error.code();
    }
    return body;
}

} // namespace boltwise
