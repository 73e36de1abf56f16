#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/App.h"
#include "app/runner/RunSummary.h"
#include "app/runner/WindowLoop.h"

// Exit codes: 0 done, 1 the run failed (no display, no save store, an output that could not be written),
// 2 a bad command line, 3 a script step failed.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "blockpuzzle: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    app::App game(*options);
    // The window first, so a machine without a display stops before anything starts.
    if (!options->headless && !game.OpenWindow(error)) {
        std::fprintf(stderr, "blockpuzzle: %s\n", error.c_str());
        return 1;
    }
    if (!game.Start(error)) {
        std::fprintf(stderr, "blockpuzzle: %s\n", error.c_str());
        return 1;
    }
    int code = options->headless ? game.RunHeadless() : app::RunWindowed(game);
    if (!game.Finish() && code == 0) code = 1;
    std::printf("%s\n", app::RunSummary(game).c_str());
    return code;
}
