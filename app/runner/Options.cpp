/*
 * Turns the command line into an Options value and builds the help text from the same table, so an
 * option's spelling, help line and value check sit together in one entry. ParseOptions starts from
 * the defaults, looks up each argument through Find, takes the following argument when the entry
 * names a value, and lets the entry's apply check and store it. Rules that span several options
 * are tested after the loop, so they hold whatever order the options come in. The first error ends
 * parsing with nullopt and a message.
 */
#include "app/runner/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/Content.h"
#include "app/steps/ScriptSteps.h"
#include "engine/core/DateTime.h"

namespace app {
namespace {

// The whole text must be consumed: "12" gives 12, while "12x", " 12", "+12" and "" give nullopt. A
// number too large for N is an error as well, not a wrapped value, and an unsigned N refuses a
// minus sign, so "-1" is not a seed.
template <class N>
std::optional<N> ParseWhole(const std::string& text) {
    N out{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return out;
}

// A finite number: "nan", "inf" and values out of range are refused.
std::optional<double> ParseFinite(const std::string& text) {
    double out = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars reads "nan" and "inf" without an error, so the isfinite test is what refuses
    // them. Exponents are accepted: "1e3" is 1000.
    if (ec != std::errc() || p != end || text.empty() || !std::isfinite(out)) return std::nullopt;
    return out;
}

std::string Quoted(const std::string& v) {
    return "\"" + v + "\"";
}

// One option: its name, the name of its value (null for a switch), its help line and how it applies.
// `apply` returns an error text, or an empty string when the value is good.
struct OptionEntry {
    // Find compares the full name, so an abbreviation or the --name=value form is an unknown
    // option.
    const char* name;
    // Also steers ParseOptions: when set, the next argument is consumed as the value; when null,
    // that argument is read as an option of its own.
    const char* value;
    const char* help;
    // A switch is called with an empty string. Calls follow the order of the command line, so when
    // an option is repeated the later value replaces the earlier one.
    std::function<std::string(Options&, const std::string&)> apply;
};

// Built on the first call and kept until the program ends, so the pointers Find hands out stay
// valid. Usage prints the entries in this order.
const std::vector<OptionEntry>& Specs() {
    static const std::vector<OptionEntry> specs = {
        {"--headless", nullptr,
         "run without a window (tests, bots, screenshots); time advances by --frame-ms",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "where the save store save.db lives (default: the user's data directory)",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--settings", "DIR", "JSON settings files here replace the built-in ones of the same name",
         [](Options& o, const std::string& v) {
             o.settingsDir = v;
             return std::string();
         }},
        {"--host", "FILE", "set-up of the simulated platform host (JSON: \"data\", \"video\", \"login\")",
         [](Options& o, const std::string& v) {
             o.hostFile = v;
             return std::string();
         }},
        {"--no-host", nullptr, "run with no host layer at all, as a desktop editor does (not with --host)",
         [](Options& o, const std::string&) {
             o.noHost = true;
             return std::string();
         }},
        {"--seed", "N", "the game's seed, a whole number from 0; without it one is drawn and logged",
         [](Options& o, const std::string& v) {
             const auto n = ParseWhole<uint64_t>(v);
             if (!n) return "--seed needs a whole number from 0, not " + Quoted(v);
             // 0 is a seed like any other; "no seed given" is the empty optional, not 0.
             o.seed = *n;
             return std::string();
         }},
        {"--frame-ms", "MS", "length of a headless frame in milliseconds, 0.1 to 1000 (default 16.667)",
         [](Options& o, const std::string& v) {
             const auto ms = ParseFinite(v);
             // The range is checked on the double, before it narrows to float, and both ends are
             // allowed. The message spells the limits out by hand, so it must change together with
             // kMinFrameMs and kMaxFrameMs; the same goes for the other ranged options and the
             // help lines.
             if (!ms || *ms < kMinFrameMs || *ms > kMaxFrameMs)
                 return "--frame-ms needs a number of milliseconds from 0.1 to 1000, not " + Quoted(v);
             o.frameMs = static_cast<float>(*ms);
             return std::string();
         }},
        {"--device-time", "ISO-8601", "the device's local clock at start, e.g. 2024-05-06T09:30:00",
         [](Options& o, const std::string& v) {
             if (!engine::DateTime::ParseIso(v))
                 return "--device-time needs an ISO-8601 date-time such as 2024-05-06T09:30:00, not " +
                        Quoted(v);
             // Parsing above serves only as the check; the text is kept as it was typed.
             o.deviceTime = v;
             return std::string();
         }},
        {"--scene", "INDEX", "start in this scene (see Scenes below) instead of the menu",
         [](Options& o, const std::string& v) {
             const auto n = ParseWhole<int>(v);
             if (!n || !IsScene(*n)) return "--scene: there is no scene " + Quoted(v) + " (see --help)";
             o.scene = *n;
             return std::string();
         }},
        {"--script", "FILE", "run the steps of this JSON array (see Script steps below), then quit",
         [](Options& o, const std::string& v) {
             o.script = v;
             return std::string();
         }},
        {"--dump", "FILE", "write the state report (JSON) to FILE at exit",
         [](Options& o, const std::string& v) {
             o.dump = v;
             return std::string();
         }},
        {"--screenshot", "FILE", "write the last frame to FILE as a PNG at exit",
         [](Options& o, const std::string& v) {
             o.screenshot = v;
             return std::string();
         }},
        {"--autoplay", "N", "a bot plays N games through the real input path and prints a summary",
         [](Options& o, const std::string& v) {
             const auto n = ParseWhole<int>(v);
             if (!n || *n < 1 || *n > kMaxAutoplayGames)
                 return "--autoplay needs a number of games from 1 to 1000000, not " + Quoted(v);
             o.autoplay = *n;
             return std::string();
         }},
        {"--seconds", "S",
         "run S seconds of game time, up to 30 days (headless default 3; also ends a window or an autoplay)",
         [](Options& o, const std::string& v) {
             const auto s = ParseFinite(v);
             // 0 is allowed and differs from leaving the option out, which keeps `seconds` empty.
             // kMaxSeconds is 86400 * 30 = 2592000.
             if (!s || *s < 0 || *s > kMaxSeconds)
                 return "--seconds needs a number of seconds from 0 to 2592000 (30 days), not " + Quoted(v);
             o.seconds = static_cast<float>(*s);
             return std::string();
         }},
        {"--size", "WxH", "window or frame size in pixels, each side 64 to 8192 (default 450x800)",
         [](Options& o, const std::string& v) {
             const auto x = v.find('x');
             // Splits at the first lowercase 'x': "450x800" gives 450 and 800. Without an 'x' both
             // sides are empty; "450x" lacks a height, and "1x2x3" fails because "2x3" is not a
             // whole number.
             const auto w = x == std::string::npos ? std::nullopt : ParseWhole<int>(v.substr(0, x));
             const auto h = x == std::string::npos ? std::nullopt : ParseWhole<int>(v.substr(x + 1));
             if (!w || !h || *w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide)
                 return "--size needs WIDTHxHEIGHT in pixels, each side from 64 to 8192, not " + Quoted(v);
             o.width = *w;
             o.height = *h;
             return std::string();
         }},
        {"--log", "FILE", "write log lines to FILE instead of standard error",
         [](Options& o, const std::string& v) {
             o.logFile = v;
             return std::string();
         }},
        {"--help", nullptr, "show this help",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
    };
    return specs;
}

// The pointer leads into the static table, so the caller must not free it; null means that no
// option has this name.
const OptionEntry* Find(const std::string& name) {
    for (const OptionEntry& s : Specs())
        if (name == s.name) return &s;
    return nullptr;
}

void AppendColumns(std::string& out, const std::string& left, const std::string& right) {
    constexpr std::size_t kColumn = 26;
    out += "  " + left;
    // `right` starts at column 26: "--seed N" has 8 characters, so 2 + 8 + 16 spaces. From 24
    // characters on no gap would be left, so `right` moves to a line of its own with the same
    // indent.
    out += left.size() + 2 < kColumn ? std::string(kColumn - 2 - left.size(), ' ')
                                     : "\n" + std::string(kColumn, ' ');
    out += right + "\n";
}

}  // namespace

std::string Usage() {
    std::string out =
        "usage: blockpuzzle [OPTION]...\n"
        "Plays the block puzzle in a window; with --headless it runs without one.\n\n"
        "Options:\n";
    for (const OptionEntry& s : Specs())
        AppendColumns(out, std::string(s.name) + (s.value ? std::string(" ") + s.value : ""), s.help);
    // -h has no table entry, since ParseOptions maps it to --help, so its line is spaced by hand
    // to match AppendColumns and must follow a change of kColumn.
    out += "  -h                      the same as --help\n";
    out +=
        "\n--script, --autoplay and --frame-ms need --headless; --script and --autoplay exclude each "
        "other.\n\nScenes (--scene INDEX):\n";
    for (const SceneEntry& s : SceneList())
        AppendColumns(out, std::to_string(s.buildIndex) + " " + s.name, s.help);
    out += "\nScript steps (a JSON array of objects; the first member names the step):\n";
    for (const ScriptStep& s : ScriptSteps()) {
        out += "  " + s.form + "\n";
        out += "      " + s.help + "\n";
    }
    out += "A failing step stops the script with a message naming it, and the exit code is 3.\n";
    return out;
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be a relative
    // path. With only HOME=/home/u the answer is /home/u/.local/share/blockpuzzle. The path is
    // only put together here, not created.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "blockpuzzle";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "blockpuzzle";
    return std::filesystem::current_path() / "blockpuzzle-data";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    // Set before the loop so that --data-dir can replace it.
    o.dataDir = DefaultDataDir();
    // The names seen so far. Options alone can't tell a --frame-ms that equals the default from
    // one that was never given, and the checks after the loop need to know.
    std::vector<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionEntry* option = Find(a == "-h" ? "--help" : a);
        if (!option) {
            error = "unknown option " + Quoted(a) + " (see --help)";
            return std::nullopt;
        }
        std::string value;
        if (option->value) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value: " + option->name + " " + option->value;
                return std::nullopt;
            }
            // The next argument is the value even if it starts with a dash, so "--seconds -5"
            // reaches that option's own range message. The extra ++i keeps the loop from reading
            // it again as an option.
            value = args[++i];
        }
        // Stores the table's name, so -h is recorded as --help.
        given.emplace_back(option->name);
        if (std::string e = option->apply(o, value); !e.empty()) {
            error = std::move(e);
            return std::nullopt;
        }
    }
    // A window runs on the real clock and takes no script: these would be ignored without a word.
    if (!o.help && !o.headless)
        for (const char* headlessOnly : {"--script", "--autoplay", "--frame-ms"})
            if (std::find(given.begin(), given.end(), headlessOnly) != given.end()) {
                // The list above fixes which name is reported: with both --autoplay and --script
                // but no --headless, the message names --script. Asking for --help lifts this
                // rule.
                error = std::string(headlessOnly) + " needs --headless";
                return std::nullopt;
            }
    // The bot and a script would both drive the game; only one of them can.
    const auto has = [&](const char* name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    if (has("--script") && has("--autoplay")) {
        error =
            "--script and --autoplay cannot be used together (a script can play whole games with its "
            "\"autoplay\" step)";
        return std::nullopt;
    }
    // `error` is written only on the failing paths, so here it still holds whatever the caller put
    // in it.
    return o;
}

}  // namespace app
