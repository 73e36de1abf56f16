/*
 * Reads the server configuration from JSON and answers lookups on its tiers and prize bands.
 * LoadServerConfig reads and parses the file, then ServerConfigFromJson starts from the defaults
 * and hands each top-level member to its own reader. Those readers return an error text, empty on
 * success, and the first one that is not empty ends the load, so a half-read configuration is
 * never returned.
 */
#include "devserver/ServerConfig.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace devserver {
namespace {

// Names that customData may not use. The comparison is exact, so a built-in action absent from
// this list would pass the check in ReadCustomData.
constexpr const char* kBuiltInActions[] = {
    "login",
    "bindWxOpenid",
    "getPlayerData",
    "updatePlayerData",
    "withdraw",
    "getWithdrawConfig",
    "withdrawRecord",
    "rankGet",
    "getWeekRankWithdrawConfig",
    "getWeekRankCanWithdrawData",
    "weekRankWithdraw",
    "weekRankWithdrawRecord",
    "getGameConfig",
};

// Reads the integer members of one list element; `where` names the element in the error.
class ElementReader {
  public:
    ElementReader(const Json& element, std::string where) : reader_(element), where_(std::move(where)) {
        // Set at once, so that the later reads do nothing and this message is the one reported.
        if (!element.is_object()) error_ = where_ + " must be an object";
    }
    // An absent member leaves the target at its default. The first error sticks and turns later
    // reads into no-ops, so callers check error() once, after the last call.
    template <typename T>
    void Read(std::string_view name, T& target, std::int64_t minimum) {
        if (!error_.empty() || !reader_.Has(name)) return;
        const auto value = reader_.Int64(name);
        // The upper bound follows the target's type: 3000000000 is refused for the 32-bit "cash"
        // but accepted for the 64-bit "amountLimit".
        if (!value || *value < minimum || *value > std::numeric_limits<T>::max()) {
            error_ = where_ + "." + std::string(name) + " must be an integer of at least " +
                     std::to_string(minimum);
            return;
        }
        target = static_cast<T>(*value);
    }
    void ReadText(std::string_view name, std::string& target) {
        if (!error_.empty() || !reader_.Has(name)) return;
        const auto value = reader_.String(name);
        if (!value) {
            error_ = where_ + "." + std::string(name) + " must be a string";
            return;
        }
        target = *value;
    }
    void Require(bool condition, std::string_view message) {
        if (error_.empty() && !condition) error_ = where_ + ": " + std::string(message);
    }
    const std::string& error() const { return error_; }

  private:
    MemberReader reader_;
    std::string where_;
    std::string error_;
};

std::string ReadTiers(const Json& list, std::vector<WithdrawTier>& tiers) {
    if (!list.is_array()) return "withdrawTiers must be an array";
    // The list replaces the default tiers as a whole rather than merging with them, and an empty
    // array leaves no tiers.
    tiers.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        WithdrawTier tier;
        tier.id = static_cast<std::int32_t>(i + 1);
        ElementReader in(list[i], "withdrawTiers[" + std::to_string(i) + "]");
        in.Read("cash", tier.cash, 1);
        in.Read("loginDayLimit", tier.loginDayLimit, 0);
        in.Read("videoNumLimit", tier.videoNumLimit, 0);
        in.Read("levelLimit", tier.levelLimit, 0);
        in.Read("countLimit", tier.countLimit, 0);
        in.Read("amountLimit", tier.amountLimit, 0);
        // Read accepts an absent member, so the required one is checked separately; without this a
        // tier could keep the default cash of 0.
        in.Require(list[i].is_object() && list[i].contains("cash"), "needs \"cash\"");
        if (!in.error().empty()) return in.error();
        tiers.push_back(tier);
    }
    return {};
}

std::string ReadBands(const Json& list, std::vector<PrizeBand>& bands) {
    if (!list.is_array()) return "weeklyPrizeBands must be an array";
    bands.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        PrizeBand band;
        // The position is only the default here: an explicit "degree" in the element overrides it,
        // unlike a tier's id.
        band.degree = static_cast<std::int32_t>(i + 1);
        ElementReader in(list[i], "weeklyPrizeBands[" + std::to_string(i) + "]");
        in.Read("degree", band.degree, 0);
        in.Read("startIndex", band.startIndex, 1);
        in.Read("endIndex", band.endIndex, 1);
        in.Read("cash", band.cash, 0);
        in.ReadText("title", band.title);
        in.Require(list[i].is_object() && list[i].contains("startIndex") && list[i].contains("endIndex"),
                   "needs \"startIndex\" and \"endIndex\"");
        // Equal indexes are allowed and make a band for a single rank. Overlapping bands are not
        // rejected, so their order in the list decides which one BandFor returns.
        in.Require(band.startIndex <= band.endIndex, "startIndex is above endIndex");
        if (!in.error().empty()) return in.error();
        bands.push_back(band);
    }
    return {};
}

std::string ReadCustomData(const Json& object, Json& customData) {
    if (!object.is_object()) return "customData must be an object";
    for (const auto& [action, members] : object.items()) {
        for (const char* builtIn : kBuiltInActions)
            if (action == builtIn) return "customData." + action + " would hide a built-in action";
        if (action.empty()) return "customData has an empty action name";
        if (!members.is_object()) return "customData." + action + " must be an object of reply members";
        // "ec" is the result code of the reply envelope, so custom members may not replace it.
        if (members.contains("ec")) return "customData." + action + " must not set \"ec\"";
    }
    // Assigned only after every action has passed, so a failure leaves the previous value in
    // place.
    customData = object;
    return {};
}

}  // namespace

// Returns null for an unknown id. The pointer refers into withdrawTiers and is valid only while
// that vector is unchanged.
const WithdrawTier* ServerConfig::FindTier(std::int32_t id) const {
    for (const auto& tier : withdrawTiers)
        if (tier.id == id) return &tier;
    return nullptr;
}

const PrizeBand* ServerConfig::BandFor(std::int32_t rank) const {
    for (const auto& band : weeklyPrizeBands)
        if (band.startIndex <= rank && rank <= band.endIndex) return &band;
    return nullptr;
}

// Takes the maximum because bands may be listed in any order; the result is 0 when there are none.
// Bands 11..50 and 1..10 give 50.
std::int32_t ServerConfig::LastPrizeRank() const {
    std::int32_t last = 0;
    for (const auto& band : weeklyPrizeBands) last = std::max(last, band.endIndex);
    return last;
}

// Members are handled in document order, and an unknown name is an error, so a misspelt setting
// does not silently keep its default.
std::variant<ServerConfig, std::string> ServerConfigFromJson(const Json& document) {
    if (!document.is_object()) return std::string("the configuration must be a JSON object");
    ServerConfig config = ServerConfig::Defaults();
    std::string error;
    for (const auto& [key, value] : document.items()) {
        if (key == "withdrawTiers") {
            error = ReadTiers(value, config.withdrawTiers);
        } else if (key == "weeklyPrizeBands") {
            error = ReadBands(value, config.weeklyPrizeBands);
        } else if (key == "prizeValidDays" || key == "withdrawStatus" || key == "rankPageMax") {
            const auto number = AsInt32(value);
            // A leaderboard page needs room for at least one entry, while the other two settings
            // accept 0.
            const std::int32_t minimum = key == "rankPageMax" ? 1 : 0;
            if (!number || *number < minimum) {
                error = key + " must be an integer of at least " + std::to_string(minimum);
            } else {
                (key == "prizeValidDays"   ? config.prizeValidDays
                 : key == "withdrawStatus" ? config.withdrawStatus
                                           : config.rankPageMax) = *number;
            }
        } else if (key == "gameConfig") {
            // The object replaces the default game configuration whole; members it leaves out are
            // not filled in from the default.
            if (!value.is_object())
                error = "gameConfig must be an object";
            else
                config.gameConfig = value;
        } else if (key == "customData") {
            error = ReadCustomData(value, config.customData);
        } else {
            error = "unknown member \"" + key + "\"";
        }
        if (!error.empty()) return error;
    }
    return config;
}

std::variant<ServerConfig, std::string> LoadServerConfig(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto document = ParseJson(text);
    if (!document) return path + " is not valid JSON";
    auto result = ServerConfigFromJson(*document);
    // Edits the error inside the variant to put the file path in front; a successful result passes
    // through unchanged.
    if (auto* error = std::get_if<std::string>(&result)) *error = path + ": " + *error;
    return result;
}

}  // namespace devserver
