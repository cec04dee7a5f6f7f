#pragma once

#include "boltwise/content/pack.hpp"

#include <filesystem>
#include <string>

namespace boltwise::embed {

/// Assembly that pulls the blob file into read-only data under the symbol the index refers to.
std::string blob_assembly(const std::filesystem::path& blob_file);

/// C++ source that defines boltwise::content::embedded_table() over the packed index.
std::string index_source(const content::PackedContent& packed);

} // namespace boltwise::embed
