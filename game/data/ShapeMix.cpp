/*
 * Turns a tier's ratio text into whole percentages and tells whether a set of tiers can deal
 * pieces at all. SplitRatio cuts the text at commas, ParsePercentages converts the entries, and
 * CheckShapeMix runs both for each tier and adds up the result. An entry's position decides its
 * shape id, so blank and bad entries become 0 and are never dropped.
 */
#include "game/data/ShapeMix.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "framework/core/Debugger.h"

namespace Game {

std::vector<std::string> SplitRatio(const std::string& ratio) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = ratio.find(',', start);
        // The text after the last comma is an entry too: "5," gives "5" and "", and an empty ratio
        // gives one empty entry.
        entries.push_back(
            ratio.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return entries;
        start = comma + 1;
    }
}

// A negative chance would only distort the running sum, so it counts as 0 like any other bad entry.
std::vector<int> ParsePercentages(const std::vector<std::string>& entries) {
    std::vector<int> percentages;
    percentages.reserve(entries.size());
    std::string bad;
    for (const std::string& entry : entries) {
        // std::from_chars does not skip leading blanks, so spaces are trimmed here. Only spaces
        // are; a tab makes the entry a bad one.
        const std::size_t first = entry.find_first_not_of(' ');
        if (first == std::string::npos) {
            percentages.push_back(0);
            continue;
        }
        const std::size_t last = entry.find_last_not_of(' ');
        const char* begin = entry.data() + first;
        const char* end = entry.data() + last + 1;
        int value = 0;
        const auto [stop, ec] = std::from_chars(begin, end, value);
        // Testing stop against end rejects "12.5" and "10%", whose leading digits alone would
        // parse. A number too large for int is caught through ec.
        if (ec != std::errc() || stop != end || value < 0) {
            bad += (bad.empty() ? "\"" : ", \"") + entry + "\"";
            value = 0;
        }
        percentages.push_back(value);
    }
    if (!bad.empty())
        TarnFramework::Debugger::Log("GameConfigManager: ratio entries " + bad +
                                     " are not percentages; counted as 0");
    return percentages;
}

std::string CheckShapeMix(const engine::List<BlockTypeData>& tiers, int shapeCount) {
    if (tiers.empty()) return "no score tiers (blockTypeDatas is empty), so no piece can be dealt";
    for (const BlockTypeData& tier : tiers) {
        const std::vector<int> percentages = ParsePercentages(SplitRatio(tier.ratio));
        // The draw deals ids 1 to shapeCount - 1: entry k is id k + 1.
        const std::size_t dealt = shapeCount >= 2
                                      ? std::min(percentages.size(), static_cast<std::size_t>(shapeCount - 1))
                                      : percentages.size();
        int64_t sum = 0;
        for (std::size_t k = 0; k < dealt; ++k) sum += percentages[k];
        // No entry is negative, so a sum of 0 means that each one counted is 0. With 3 shapes,
        // "0,0,50" is reported, because only ids 1 and 2 can be dealt.
        if (sum == 0)
            return "the tier up to score " + std::to_string(tier.maxScore) +
                   " has no chance above 0 for any shape it can deal, so its trays stay empty";
    }
    return {};
}

}  // namespace Game
