/*
 * Builds the shell's context from the embedded content table. It fails with a readable message
 * when the entry page or the icon is absent, or when the icon cannot be decompressed. The context
 * stores a pointer to the table, so the table must outlive it.
 */
#include "shell/context.hpp"

namespace boltwise::shell {

std::expected<AppContext, std::string> build_context(const content::ContentTable& table) {
    const AppConfig config;
    // The config holds the entry page without a slash; prefixing one gives the same form as
    // icon_path, e.g. "/index.html".
    const auto entry_page = "/" + std::string(config.entry_page);
    if (!table.find(entry_page)) {
        return std::unexpected("the embedded web client has no " + entry_page);
    }
    const auto icon_entry = table.find(config.icon_path);
    if (!icon_entry) {
        return std::unexpected("the embedded web client has no " + std::string(config.icon_path));
    }
    auto icon = content::ContentTable::decompress(*icon_entry);
    if (!icon) {
        return std::unexpected("cannot read the application icon: " +
                               std::string(content::describe(icon.error())));
    }
    return AppContext{.config = config,
                      .content = &table,
                      .access = default_access_profile(app_origin(config)),
                      .icon_svg = std::move(*icon)};
}

} // namespace boltwise::shell
