#pragma once

#include "platform/platform.hpp"

#include <string_view>

namespace boltwise::shell {

// Settings fixed at build time; the program reads no configuration file.
struct AppConfig {
    std::string_view product_name = "Boltwise";
    std::string_view version = "0.46.0";
    std::string_view identifier = "app.boltwise.desktop";
    std::string_view package_name = "boltwise-desktop";
    std::string_view description = "BoltWise - Gestion d'atelier mécanique";
    std::string_view authors = "BoltWise";
    std::string_view scheme = "boltwise";
    std::string_view host = "app";
    std::string_view entry_page = "index.html";
    std::string_view icon_path = "/favicon.svg";
};

inline constexpr std::string_view main_window_label = "main";

platform::WindowConfig main_window_config(const AppConfig& config);

// The origin of the application's own pages, e.g. "boltwise://app".
std::string app_origin(const AppConfig& config);

} // namespace boltwise::shell
