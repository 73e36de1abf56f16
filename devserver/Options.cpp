/*
 * Turns the command line into ServerOptions. ParseOptions looks each argument up in three tables,
 * for flags without a value, with a bounded number and with a text, and the matching row's
 * function stores the result. Only --help and --now are handled outside the tables. The first
 * problem ends the parse with an error text, so options are returned only when every argument was
 * accepted.
 */
#include "devserver/Options.h"

#include <charconv>

#include "devserver/actions/AdminActions.h"

namespace devserver {
namespace {

// Accepts only a complete decimal number within low..high and leaves out untouched otherwise.
// "80x" fails because parsing stops before the end, while an empty text, a leading plus sign or a
// number too big for long long also fail.
bool ReadInt(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

// The defaults and limits are plain text here, so a change to a flag table or a default must be
// repeated by hand.
const char* UsageText() {
    return "usage: devserver [options]\n"
           "  --port N            port to listen on (default 8765; 0 picks a free port)\n"
           "  --host ADDR         address to listen on (default 127.0.0.1)\n"
           "  --db FILE           SQLite database (default devserver.db)\n"
           "  --config FILE       JSON with withdrawal tiers, prize bands, game configuration, custom data\n"
           "  --now ISO-8601      start the server clock at this instant\n"
           "  --freeze-clock      keep the server clock still (move it with the setClock admin action)\n"
           "  --utc-offset MIN    calendar days in this offset from UTC (default: the host's)\n"
           "  --seed-players N    add N generated players at start-up\n"
           "  --threads N         request threads (default: four per core, at least 64; at most 1024)\n"
           "  --no-admin          refuse the admin actions\n"
           "  --verbose           log every request\n";
}

namespace {

struct SwitchFlag {
    const char* name;
    void (*set)(ServerOptions&);
};
struct NumberFlag {
    const char* name;
    // Both bounds are inclusive and must fit an int, because the accepted number is cast to int
    // before it is stored.
    long long low, high;
    void (*set)(ServerOptions&, int);
};
struct TextFlag {
    const char* name;
    void (*set)(ServerOptions&, const std::string&);
};

constexpr SwitchFlag kSwitches[] = {
    {"--freeze-clock", [](ServerOptions& o) { o.freezeClock = true; }},
    {"--no-admin", [](ServerOptions& o) { o.http.admin = false; }},
    {"--verbose", [](ServerOptions& o) { o.http.verbose = true; }},
};
// A --threads value of 0 is refused here; the automatic count comes from leaving the flag out. The
// offset runs from -840 to 840 minutes.
constexpr NumberFlag kNumbers[] = {
    {"--port", 0, 65535, [](ServerOptions& o, int v) { o.http.port = v; }},
    {"--utc-offset", -14 * 60, 14 * 60, [](ServerOptions& o, int v) { o.utcOffsetMinutes = v; }},
    {"--seed-players", 0, kMaxSeedPlayers, [](ServerOptions& o, int v) { o.seedPlayers = v; }},
    {"--threads", 1, 1024, [](ServerOptions& o, int v) { o.http.threads = v; }},
};
constexpr TextFlag kTexts[] = {
    {"--host", [](ServerOptions& o, const std::string& v) { o.http.host = v; }},
    {"--db", [](ServerOptions& o, const std::string& v) { o.dbPath = v; }},
    {"--config", [](ServerOptions& o, const std::string& v) { o.configPath = v; }},
};

}  // namespace

std::variant<ServerOptions, HelpRequested, std::string> ParseOptions(const std::vector<std::string>& args) {
    ServerOptions options;
    std::optional<std::string> nowText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Null when the flag is the last argument; the flags that take a value check for this
        // before using it.
        const std::string* value = i + 1 < args.size() ? &args[i + 1] : nullptr;
        // Help wins only over what follows it: a bad flag earlier on the line has already returned
        // its error.
        if (flag == "--help" || flag == "-h") return HelpRequested{};
        bool known = false;
        for (const auto& f : kSwitches) {
            if (flag != f.name) continue;
            f.set(options);
            known = true;
        }
        for (const auto& f : kNumbers) {
            if (flag != f.name) continue;
            long long number = 0;
            if (!value || !ReadInt(*value, f.low, f.high, number))
                return flag + " needs a whole number from " + std::to_string(f.low) + " to " +
                       std::to_string(f.high);
            f.set(options, static_cast<int>(number));
            known = true;
            // Steps over the value so that the loop does not read it as a flag.
            ++i;
        }
        for (const auto& f : kTexts) {
            if (flag != f.name) continue;
            if (!value || value->empty()) return flag + " needs a value";
            f.set(options, *value);
            known = true;
            ++i;
        }
        if (flag == "--now") {
            if (!value || value->empty()) return flag + " needs a value";
            nowText = *value;
            known = true;
            ++i;
        }
        // A stray value ends up here too: in "--verbose 1" the switch takes no value, so "1" is
        // reported as an unknown option.
        if (!known) return "unknown option " + flag;
    }
    if (nowText) {
        // Read after the loop: a time without a zone is local to the offset, which may come later.
        options.startTime = ParseIsoTime(*nowText, options.utcOffsetMinutes.value_or(HostUtcOffsetMinutes()));
        if (!options.startTime) return "--now needs an ISO-8601 date-time, e.g. 2026-12-17T12:00:00Z";
    }
    return options;
}

}  // namespace devserver
