// devserver: the local game server the game talks to on a developer's machine and in the tests.
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "devserver/DevServer.h"
#include "devserver/Options.h"

int main(int argc, char** argv) {
    using namespace devserver;
    const auto parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequested>(parsed)) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "devserver: %s\n%s", error->c_str(), UsageText());
        return 2;
    }
    const auto& options = std::get<ServerOptions>(parsed);

    // Signals go to one watcher thread, which stops the server cleanly; every other thread blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::string error;
    auto server = DevServer::Create(options, error);
    if (!server) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    const int port = server->Bind();
    if (port < 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", options.http.host.c_str(),
                     options.http.port);
        return 1;
    }
    std::thread watcher([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server->Stop();
    });
    std::printf("listening on %s:%d\n", options.http.host.c_str(), port);
    std::fflush(stdout);
    server->Run();
    // Run also ends when listening fails; wake the watcher so it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return 0;
}
