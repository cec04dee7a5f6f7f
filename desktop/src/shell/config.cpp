#include "shell/config.hpp"

namespace boltwise::shell {

platform::WindowConfig main_window_config(const AppConfig& config) {
    return {.label = std::string(main_window_label),
            .title = std::string(config.product_name),
            .page = std::string(config.entry_page),
            .inner_size = {.width = 1280, .height = 800},
            .min_inner_size = {.width = 800, .height = 600},
            // The page shows the window itself once its first screen is mounted.
            .visible = false,
            .resizable = true,
            .decorations = true,
            .focus = true};
}

std::string app_origin(const AppConfig& config) {
    return std::string(config.scheme) + "://" + std::string(config.host);
}

} // namespace boltwise::shell
