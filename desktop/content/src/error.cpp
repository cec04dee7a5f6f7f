/*
 * Maps each ContentError to a fixed short English text for logs and error pages. A value that
 * matches no enumerator falls out of the switch and gets a generic text instead.
 */
#include "boltwise/content/error.hpp"

namespace boltwise::content {

std::string_view describe(ContentError error) {
    switch (error) {
    case ContentError::not_found:
        return "not found";
    case ContentError::corrupt_entry:
        return "stored content is corrupt";
    case ContentError::compression_failed:
        return "compression failed";
    case ContentError::invalid_path:
        return "path must start with \"/\"";
    case ContentError::duplicate_path:
        return "path packed twice";
    case ContentError::too_large:
        return "content exceeds 4 GiB";
    case ContentError::read_failed:
        return "cannot read";
    case ContentError::write_failed:
        return "cannot write";
    }
    // Reached only for values outside the enumerators, since every named case returns.
    return "unknown content error";
}

} // namespace boltwise::content
