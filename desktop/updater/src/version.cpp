/*
 * Parses, prints and orders semantic versions of the form MAJOR.MINOR.PATCH with optional
 * pre-release and build parts. parse strips the build part at the first '+', then the pre-release
 * part at the first '-' of what remains, and finally requires exactly three numbers without
 * leading zeros. Ordering compares the three numbers, then the pre-release identifiers; the build
 * part is kept only as text and never affects order.
 */
#include "boltwise/updater/version.hpp"

#include <algorithm>
#include <charconv>
#include <ranges>
#include <tuple>

namespace boltwise::updater {
namespace {

bool is_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier_char(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// "0" gives 0, "01" fails for its leading zero, and a value beyond 2^64-1 fails as too large
// because from_chars reports it out of range.
std::expected<std::uint64_t, std::string> parse_number(std::string_view text,
                                                       std::string_view what) {
    if (!is_digits(text)) {
        return std::unexpected("the " + std::string(what) + " version is not a number");
    }
    if (text.size() > 1 && text.front() == '0') {
        return std::unexpected("the " + std::string(what) + " version has a leading zero");
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::unexpected("the " + std::string(what) + " version is too large");
    }
    return value;
}

std::expected<std::vector<std::string>, std::string> parse_identifiers(std::string_view text,
                                                                       bool pre_release) {
    if (text.empty()) {
        return std::unexpected(std::string(pre_release ? "the pre-release" : "the build") +
                               " part is empty");
    }
    std::vector<std::string> identifiers;
    // "rc.1" yields {"rc", "1"}; "rc..1" or a trailing dot gives an empty identifier and fails.
    for (const auto part : std::views::split(text, '.')) {
        const std::string_view identifier(part.begin(), part.end());
        if (identifier.empty() || !std::ranges::all_of(identifier, is_identifier_char)) {
            return std::unexpected(std::string(pre_release ? "pre-release" : "build") +
                                   " identifiers must be non-empty and use only [0-9A-Za-z-]");
        }
        // Only numeric pre-release identifiers must avoid leading zeros; a build identifier such
        // as "007" passes.
        if (pre_release && is_digits(identifier) && identifier.size() > 1 &&
            identifier.front() == '0') {
            return std::unexpected(std::string("numeric pre-release identifiers have no leading "
                                               "zero"));
        }
        identifiers.emplace_back(identifier);
    }
    return identifiers;
}

// Numeric identifiers compare as numbers and sort before alphanumeric ones.
std::strong_ordering compare_identifier(const std::string& left, const std::string& right) {
    const bool left_numeric = is_digits(left);
    const bool right_numeric = is_digits(right);
    if (left_numeric && right_numeric) {
        // "10" against "9": lengths 2 and 1, so 10 is greater without converting either.
        if (left.size() != right.size()) {
            return left.size() <=> right.size(); // no leading zeros: longer is larger
        }
        return left.compare(right) <=> 0;
    }
    if (left_numeric != right_numeric) {
        return left_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Alphanumeric identifiers compare byte by byte, so "Beta" sorts before "alpha".
    return left.compare(right) <=> 0;
}

} // namespace

std::expected<Version, std::string> Version::parse(std::string_view text) {
    Version version;
    // The build part is taken off first so a hyphen inside it, as in "1.2.3+build-5", is not
    // mistaken for a pre-release.
    if (const auto plus = text.find('+'); plus != std::string_view::npos) {
        auto build = parse_identifiers(text.substr(plus + 1), false);
        if (!build) {
            return std::unexpected(build.error());
        }
        // The build part is only validated, and is kept as the raw text after '+'.
        version.build = std::string(text.substr(plus + 1));
        text = text.substr(0, plus);
    }
    if (const auto dash = text.find('-'); dash != std::string_view::npos) {
        auto pre_release = parse_identifiers(text.substr(dash + 1), true);
        if (!pre_release) {
            return std::unexpected(pre_release.error());
        }
        version.pre_release = std::move(*pre_release);
        text = text.substr(0, dash);
    }
    std::vector<std::string_view> numbers;
    for (const auto part : std::views::split(text, '.')) {
        numbers.emplace_back(part.begin(), part.end());
    }
    if (numbers.size() != 3) {
        return std::unexpected(std::string("expected MAJOR.MINOR.PATCH"));
    }
    constexpr std::string_view names[] = {"major", "minor", "patch"};
    std::uint64_t* fields[] = {&version.major, &version.minor, &version.patch};
    for (std::size_t i = 0; i < 3; ++i) {
        auto number = parse_number(numbers[i], names[i]);
        if (!number) {
            return std::unexpected(number.error());
        }
        *fields[i] = *number;
    }
    return version;
}

std::string Version::to_string() const {
    std::string text =
        std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(patch);
    for (std::size_t i = 0; i < pre_release.size(); ++i) {
        // The first identifier follows '-' and later ones '.', so {"rc", "1"} prints as "-rc.1".
        text += (i == 0 ? '-' : '.') + pre_release[i];
    }
    if (!build.empty()) {
        text += '+' + build;
    }
    return text;
}

std::strong_ordering operator<=>(const Version& left, const Version& right) {
    if (const auto order = std::tie(left.major, left.minor, left.patch) <=>
                           std::tie(right.major, right.minor, right.patch);
        order != 0) {
        return order;
    }
    // A release sorts after all of its pre-releases.
    if (left.pre_release.empty() || right.pre_release.empty()) {
        // true compares above false, so a version without a pre-release ranks higher: 1.0.0 >
        // 1.0.0-rc.1.
        return left.pre_release.empty() <=> right.pre_release.empty();
    }
    const std::size_t common = std::min(left.pre_release.size(), right.pre_release.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (const auto order = compare_identifier(left.pre_release[i], right.pre_release[i]);
            order != 0) {
            return order;
        }
    }
    // When one list is a prefix of the other, the longer one is greater: 1.0.0-alpha <
    // 1.0.0-alpha.1.
    return left.pre_release.size() <=> right.pre_release.size();
}

} // namespace boltwise::updater
