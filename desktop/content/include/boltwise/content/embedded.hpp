#pragma once

#include "boltwise/content/table.hpp"

namespace boltwise::content {

/// The web client compiled into the program (target boltwise_embedded_content).
const ContentTable& embedded_table();

} // namespace boltwise::content
