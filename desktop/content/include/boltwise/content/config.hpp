#pragma once

#include <string_view>

namespace boltwise::content {

/// Content security policy of every served page; the script hashes of the build are appended to
/// its "script-src" directive when a page is answered.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval'; "
    "connect-src 'self' https: http://localhost:* http://127.0.0.1:*; "
    "img-src 'self' data: https: blob:; "
    "style-src 'self' 'unsafe-inline' https:; "
    "font-src 'self' https: data:; "
    "script-src 'self' 'unsafe-inline' 'unsafe-eval'";

/// Brotli quality used when the content is packed; 9 keeps a 10 MB script under a second to
/// compress while staying within a few percent of the best ratio.
inline constexpr int kBrotliQuality = 9;

} // namespace boltwise::content
