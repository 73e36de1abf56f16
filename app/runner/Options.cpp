#include "app/runner/Options.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {
template <class N>
bool ParseNumber(const std::string& text, N& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}
}  // namespace

std::string Usage() {
    return "usage: blockpuzzle [--headless] [--data-dir DIR] [--settings DIR] [--host FILE] [--no-host]\n"
           "                   [--seed N] [--frame-ms MS] [--device-time ISO-8601] [--scene INDEX] [--script "
           "FILE]\n"
           "                   [--dump FILE] [--screenshot FILE] [--autoplay N] [--seconds S] [--size WxH]\n";
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "blockpuzzle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "blockpuzzle";
    return std::filesystem::current_path() / "blockpuzzle-data";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.dataDir = DefaultDataDir();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            error = Usage();
            return std::nullopt;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            o.settingsDir = v;
        } else if (a == "--host") {
            if (!value(v)) return std::nullopt;
            o.hostFile = v;
        } else if (a == "--no-host") {
            o.noHost = true;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--frame-ms") {
            float ms = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, ms) || ms <= 0 || ms > 1000) {
                error = "--frame-ms needs a number of milliseconds between 0 and 1000";
                return std::nullopt;
            }
            o.frameMs = ms;
        } else if (a == "--device-time") {
            if (!value(v)) return std::nullopt;
            o.deviceTime = v;
        } else if (a == "--scene") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n)) {
                error = "--scene needs a build index";
                return std::nullopt;
            }
            o.scene = n;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--dump") {
            if (!value(v)) return std::nullopt;
            o.dump = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--autoplay") {
            int n = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--autoplay needs a number of games";
                return std::nullopt;
            }
            o.autoplay = n;
        } else if (a == "--seconds") {
            float s = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, s) || s < 0) {
                error = "--seconds needs a number";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64) {
                error = "--size needs WIDTHxHEIGHT";
                return std::nullopt;
            }
        } else {
            error = "unknown argument: " + a + "\n" + Usage();
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
