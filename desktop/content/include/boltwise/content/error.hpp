#pragma once

#include <string_view>

namespace boltwise::content {

/// Every way the content component can fail, from packing at build time to answering a request.
enum class ContentError {
    not_found,          ///< no entry matches the request, not even the entry page
    corrupt_entry,      ///< stored bytes do not decompress to the recorded size
    compression_failed, ///< the encoder refused a file
    invalid_path,       ///< a packed path is empty or does not start with "/"
    duplicate_path,     ///< two files were packed under the same path
    too_large,          ///< the content does not fit the table's 32-bit offsets
    read_failed,        ///< a source file or folder could not be read
    write_failed,       ///< a generated file could not be written
};

/// A short English description, fit for a log line or an error page.
std::string_view describe(ContentError error);

} // namespace boltwise::content
