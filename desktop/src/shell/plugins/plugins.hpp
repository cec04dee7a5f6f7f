#pragma once

#include "platform/platform.hpp"
#include "shell/bridge.hpp"
#include "shell/config.hpp"

#include <boltwise/updater/update_service.hpp>

#include <expected>
#include <memory>

// Groups of bridge commands, each registered in one go.
namespace boltwise::shell::plugins {

using Registration = std::expected<void, BridgeError>;

// Opening addresses and files with the system's default handlers.
Registration add_opener(Bridge& bridge, platform::Application& app);

// Checking for, downloading and installing updates.
Registration add_updater(Bridge& bridge, std::shared_ptr<updater::UpdateService> updates);

// Ending and relaunching the program.
Registration add_process(Bridge& bridge, platform::Application& app);

// Facts about the program and read-only state of the calling window.
Registration add_app_info(Bridge& bridge, platform::Application& app, const AppConfig& config);

} // namespace boltwise::shell::plugins
