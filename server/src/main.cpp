// boltwise-server: the Remote service of Boltwise.

#include "app/application.hpp"
#include "auth/random.hpp"
#include "config/options.hpp"

#include <csignal>
#include <iostream>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <thread>

int main(int argc, char** argv) {
    CLI::App cli{"Boltwise Remote service: the HTTP JSON API of the shop's data."};
    cli.set_version_flag("--version", BOLTWISE_VERSION);
    boltwise::config::Options options;
    boltwise::config::declare_options(cli, options);
    CLI11_PARSE(cli, argc, argv);

    // Signals are taken by sigwait below, never by the serving threads.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        // Logs go to standard error; standard output only carries the demo password.
        spdlog::set_default_logger(spdlog::stderr_color_mt("boltwise"));
        boltwise::config::resolve_defaults(options);
        spdlog::set_level(spdlog::level::from_str(options.log_level));
        boltwise::auth::initialise_crypto();

        boltwise::Application application{options};
        if (options.demo) {
            if (const auto password = application.ensure_demo_workspace()) {
                // Shown once on the terminal, never written to the log.
                std::cout << "Demo workspace created. Sign in as \"demo\" with the password: "
                          << *password << std::endl;
            }
        }
        const int port = application.bind();
        spdlog::info("listening on http://{}:{}", options.listen_host(), port);

        bool served = true;
        std::thread server{[&] { served = application.serve(); }};
        int signal = 0;
        sigwait(&stop_signals, &signal);
        spdlog::info("stopping");
        application.stop();
        server.join();
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        spdlog::critical("{}", error.what());
        return 1;
    }
}
