/*
 * Input rules for users: the password and e-mail checks, trimming and lower-casing, and deriving a
 * free user name from an address. check_password reports through the given FieldReader instead of
 * returning a result.
 */
#include "users/rules.hpp"

#include <algorithm>
#include <cctype>
#include <regex>

namespace boltwise::users {

void check_password(json::FieldReader& fields, const std::string& password) {
    if (password.empty()) {
        return; // already reported as required
    }
    // Lengths are counted in bytes of the std::string, not in characters; "abc1!" has 5 and gets
    // ERR_PASSWORD_MIN.
    if (password.size() < 6) {
        fields.fail("password", "ERR_PASSWORD_MIN");
    } else if (password.size() > 256) {
        fields.fail("password", "ERR_PASSWORD_MAX_LENGTH");
    }
    if (password.find_first_of("!@#$%^&*") == std::string::npos) {
        fields.fail("password", "ERR_PASSWORD_SPECIAL_CHAR");
    }
    if (std::ranges::none_of(password, [](unsigned char c) { return std::isdigit(c) != 0; })) {
        fields.fail("password", "ERR_PASSWORD_NUMBER");
    }
}

bool is_valid_email(const std::string& email) {
    static const std::regex format{R"([^@\s]+@[^@\s.]+(\.[^@\s.]+)+)"};
    return email.size() <= 254 && std::regex_match(email, format);
}

std::string trim(const std::string& text) {
    // Only space, tab, CR and LF are trimmed: "  x \n" gives "x", and text of blanks only gives
    // "".
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string normalise_email(const std::string& email) {
    auto out = trim(email);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string username_for(const std::string& email,
                         const std::function<bool(const std::string&)>& taken) {
    std::string base;
    for (const char c : email.substr(0, email.find('@'))) {
        const bool allowed =
            std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
        base += allowed ? c : '_';
    }
    // An empty base or one starting with a digit gets "u" in front, so "9john_doe" becomes
    // "u9john_doe".
    if (base.empty() || std::isdigit(static_cast<unsigned char>(base.front())) != 0) {
        base.insert(0, "u");
    }
    // A short base is padded, so "a" becomes "a__".
    while (base.size() < 3) {
        base += '_';
    }
    base.resize(std::min<std::size_t>(base.size(), 22)); // room for a number
    auto candidate = base;
    // Numbers start at 2: with "anna" taken, "anna2" is tried, then "anna3", calling `taken` each
    // time until a free name turns up.
    for (int n = 2; taken(candidate); ++n) {
        candidate = base + std::to_string(n);
    }
    return candidate;
}

} // namespace boltwise::users
