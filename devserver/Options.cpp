#include "devserver/Options.h"

#include <charconv>

namespace devserver {
namespace {

bool ReadInt(const std::string& text, long long low, long long high, long long& out) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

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
           "  --threads N         request threads (default: one per core, at least 8)\n"
           "  --no-admin          refuse the admin actions\n"
           "  --verbose           log every request\n";
}

std::variant<ServerOptions, HelpRequested, std::string> ParseOptions(const std::vector<std::string>& args) {
    ServerOptions options;
    std::optional<std::string> nowText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        long long number = 0;
        if (flag == "--help" || flag == "-h") return HelpRequested{};
        if (flag == "--freeze-clock") {
            options.freezeClock = true;
        } else if (flag == "--no-admin") {
            options.http.admin = false;
        } else if (flag == "--verbose") {
            options.http.verbose = true;
        } else if (flag == "--port" || flag == "--utc-offset" || flag == "--seed-players" ||
                   flag == "--threads") {
            const std::string* text = value();
            const long long low = flag == "--utc-offset" ? -14 * 60 : flag == "--threads" ? 1 : 0;
            const long long high = flag == "--port"         ? 65535
                                   : flag == "--utc-offset" ? 14 * 60
                                   : flag == "--threads"    ? 256
                                                            : 200'000;
            if (!text || !ReadInt(*text, low, high, number))
                return flag + " needs a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high);
            if (flag == "--port")
                options.http.port = static_cast<int>(number);
            else if (flag == "--utc-offset")
                options.utcOffsetMinutes = static_cast<int>(number);
            else if (flag == "--seed-players")
                options.seedPlayers = static_cast<int>(number);
            else
                options.http.threads = static_cast<int>(number);
        } else if (flag == "--host" || flag == "--db" || flag == "--config" || flag == "--now") {
            const std::string* text = value();
            if (!text || text->empty()) return flag + " needs a value";
            if (flag == "--host")
                options.http.host = *text;
            else if (flag == "--db")
                options.dbPath = *text;
            else if (flag == "--config")
                options.configPath = *text;
            else
                nowText = *text;
        } else {
            return "unknown option " + flag;
        }
    }
    if (nowText) {
        // Read after the loop: a time without a zone is local to the offset, which may come later.
        options.startTime = ParseIsoTime(*nowText, options.utcOffsetMinutes.value_or(HostUtcOffsetMinutes()));
        if (!options.startTime) return "--now needs an ISO-8601 date-time, e.g. 2026-12-17T12:00:00Z";
    }
    return options;
}

}  // namespace devserver
