/*
 * Issues and checks JWTs signed with HMAC-SHA256 that carry a Caller. issue joins a fixed header
 * and a JSON payload as header.payload, then appends sign() of that text. verify first requires
 * that same header, then recomputes the signature over everything before the last dot and compares
 * it. Only after the signature matches does it decode and type-check the payload and test the
 * expiry. Both use the secret_ and lifetime_ set at construction.
 */
#include "auth/access_tokens.hpp"

#include "auth/random.hpp"
#include "errors/api_error.hpp"
#include "time/clock.hpp"

#include <array>
#include <nlohmann/json.hpp>
#include <sodium.h>

namespace boltwise::auth {
namespace {

ApiError invalid_token() {
    return ApiError::unauthorized("AUTH_INVALID_TOKEN", "ERR_AUTH_INVALID_TOKEN");
}

// Built once, on first use. verify demands this exact prefix, so a token cannot name its own
// algorithm.
const std::string& encoded_header() {
    static const std::string header = base64url_encode(R"({"alg":"HS256","typ":"JWT"})");
    return header;
}

} // namespace

AccessTokens::AccessTokens(std::string secret, std::chrono::seconds lifetime)
    : secret_(std::move(secret)), lifetime_(lifetime) {}

// The HMAC of the signing input, keyed by secret_ and written as unpadded Base64url: the 32-byte
// MAC becomes 43 characters.
std::string AccessTokens::sign(std::string_view signing_input) const {
    crypto_auth_hmacsha256_state state;
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(secret_.data()),
                                secret_.size());
    crypto_auth_hmacsha256_update(
        &state, reinterpret_cast<const unsigned char*>(signing_input.data()), signing_input.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    return base64url_encode({reinterpret_cast<const char*>(mac.data()), mac.size()});
}

// exp is iat plus the lifetime, e.g. issued at 1000 with a 900 s lifetime gives exp 1900.
std::string AccessTokens::issue(const Caller& caller) const {
    const auto issued = time::to_unix_seconds(time::now());
    const nlohmann::json payload{
        {"sub", std::to_string(caller.user_id)},
        {"account", caller.account_id},
        {"sid", caller.session_uuid},
        {"iat", issued},
        {"exp", issued + lifetime_.count()},
    };
    auto input = encoded_header() + "." + base64url_encode(payload.dump());
    return input + "." + sign(input);
}

Caller AccessTokens::verify(std::string_view token) const {
    const auto last_dot = token.rfind('.');
    if (last_dot == std::string_view::npos || !token.starts_with(encoded_header() + ".")) {
        throw invalid_token();
    }
    const auto signing_input = token.substr(0, last_dot);
    const auto expected = sign(signing_input);
    const auto given = token.substr(last_dot + 1);
    // The size check comes first because sodium_memcmp compares a fixed length. The comparison
    // itself takes the same time wherever the bytes differ.
    if (given.size() != expected.size() ||
        sodium_memcmp(given.data(), expected.data(), expected.size()) != 0) {
        throw invalid_token();
    }
    std::string payload_text;
    if (!base64url_decode(signing_input.substr(encoded_header().size() + 1), payload_text)) {
        throw invalid_token();
    }
    // With exceptions off, bad JSON gives a discarded value, which then fails the is_object test
    // below.
    const auto payload = nlohmann::json::parse(payload_text, nullptr, false);
    if (!payload.is_object() || !payload.contains("exp") || !payload["exp"].is_number_integer() ||
        !payload.contains("sub") || !payload["sub"].is_string() || !payload.contains("account") ||
        !payload["account"].is_number_integer() || !payload.contains("sid") ||
        !payload["sid"].is_string()) {
        throw invalid_token();
    }
    // Expiry is judged only after the signature holds, so AUTH_TOKEN_EXPIRED is only ever reported
    // for tokens this service signed.
    if (payload["exp"].get<long long>() <= time::to_unix_seconds(time::now())) {
        throw ApiError::unauthorized("AUTH_TOKEN_EXPIRED", "ERR_AUTH_TOKEN_EXPIRED");
    }
    // std::stoll throws invalid_argument for a sub like "abc" and out_of_range for one too large.
    // Both derive from logic_error and become AUTH_INVALID_TOKEN.
    try {
        return Caller{std::stoll(payload["sub"].get<std::string>()),
                      payload["account"].get<long long>(), payload["sid"].get<std::string>()};
    } catch (const std::logic_error&) {
        throw invalid_token();
    }
}

} // namespace boltwise::auth
