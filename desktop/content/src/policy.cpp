/*
 * Inserts hash sources into a policy's script-src directive. The policy is split at ";", and a
 * directive matches when its first word is exactly "script-src". The quoted hashes go right after
 * that directive's last non-space character, with page hashes before global ones. A policy without
 * script-src is returned unchanged.
 */
#include "policy.hpp"

#include <algorithm>

namespace boltwise::content::detail {
namespace {

constexpr std::string_view kWhitespace = " \t\n\f\r";

/// Offset just past the end of the "script-src" directive, or npos when there is none.
std::size_t script_src_end(std::string_view policy) {
    std::size_t start = 0;
    while (start < policy.size()) {
        // The last directive has no ";", so its end is clamped to the policy's size.
        const std::size_t end = std::min(policy.find(';', start), policy.size());
        const std::string_view directive = policy.substr(start, end - start);
        // A blank or all-space directive has no name and is skipped.
        const std::size_t name_start = directive.find_first_not_of(kWhitespace);
        if (name_start != std::string_view::npos) {
            const std::string_view rest = directive.substr(name_start);
            // The name must match exactly and case-sensitively, so "script-src-elem" is not
            // chosen.
            if (rest.substr(0, rest.find_first_of(kWhitespace)) == "script-src") {
                // In "a; script-src 'self' ;", the insertion point is just after "'self'", so the
                // trailing space and ";" stay after the added hashes.
                return start + directive.find_last_not_of(kWhitespace) + 1;
            }
        }
        start = end + 1;
    }
    return std::string_view::npos;
}

void append_sources(std::string& sources, ScriptHashes hashes) {
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        sources.append(" '").append(hashes[i]).append("'");
    }
}

} // namespace

std::string content_security_policy(std::string_view base, ScriptHashes page_hashes,
                                    ScriptHashes global_hashes) {
    std::string policy{base};
    const std::size_t insert_at = script_src_end(base);
    if (insert_at == std::string_view::npos) {
        // Without script-src the default-src rule governs scripts; hashes would only narrow it.
        return policy;
    }
    std::string sources;
    append_sources(sources, page_hashes);
    append_sources(sources, global_hashes);
    policy.insert(insert_at, sources);
    return policy;
}

} // namespace boltwise::content::detail
