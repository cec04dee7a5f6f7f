#pragma once

#include "shell/access_profile.hpp"
#include "shell/config.hpp"

#include <boltwise/content/table.hpp>
#include <expected>
#include <string>

namespace boltwise::shell {

// Everything the running shell reads: built once before the event loop starts.
struct AppContext {
    AppConfig config;
    const content::ContentTable* content;
    AccessProfile access;
    std::string icon_svg;
};

std::expected<AppContext, std::string> build_context(const content::ContentTable& table);

} // namespace boltwise::shell
