#pragma once

#include "platform/platform.hpp"
#include "shell/bridge.hpp"
#include "shell/context.hpp"

#include <boltwise/content/table.hpp>
#include <boltwise/updater/update_service.hpp>
#include <memory>
#include <optional>

namespace boltwise::shell {

// The program: its plug-ins and commands, its context and its event loop.
class Shell {
public:
    explicit Shell(const content::ContentTable& table);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Builds the context and runs until the window closes; returns the exit status.
    int run();
    [[nodiscard]] platform::Application& application() { return *app_; }

private:
    platform::Hooks make_hooks();

    const content::ContentTable& table_;
    std::optional<AppContext> context_;
    Bridge bridge_;
    std::unique_ptr<platform::Application> app_;
    // Destroyed before the application: its worker stops first.
    std::shared_ptr<updater::UpdateService> updates_;
};

int run(const content::ContentTable& table);

} // namespace boltwise::shell
