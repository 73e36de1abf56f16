#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/App.h"
#include "app/runner/RunSummary.h"
#include "app/runner/WindowLoop.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return error.rfind("usage:", 0) == 0 ? 0 : 2;
    }
    app::App game(*options);
    // The window first, so a machine without a display stops before anything starts.
    if (!options->headless && !game.OpenWindow(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!game.Start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int code = 0;
    if (options->headless) {
        code = game.RunHeadless();
    } else {
        code = app::RunWindowed(game);
    }
    if (!game.Finish() && code == 0) code = 1;
    std::printf("%s\n", app::RunSummary(game).c_str());
    return code;
}
