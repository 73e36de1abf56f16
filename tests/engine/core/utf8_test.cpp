#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

const std::string kRed = "\xE7\xBA\xA2";  // U+7EA2, three bytes
const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8, ValidUtf8RepairsOnlyWhatIsBroken) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {kRed + "包", kRed + "包"},
        {kFffd, kFffd},              // a real replacement character stays one
        {kRed.substr(0, 1), kFffd},  // a character cut after its first byte
        {"a" + kRed.substr(0, 2) + "b", "a" + kFffd + kFffd + "b"},
        {"\xFF\xFE", kFffd + kFffd},
        {"\xC0\xAF", kFffd + kFffd},               // overlong slash
        {"\xED\xA0\x80", kFffd + kFffd + kFffd},   // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // outside the BMP
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
        EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.in;
    }
}

TEST(Utf8, PrefixNeverEndsInsideACharacter) {
    const std::string text = "ab" + kRed + kRed;  // 8 bytes: characters start at 0, 1, 2 and 5
    const std::vector<std::pair<size_t, std::string>> cases = {
        {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab" + kRed}, {7, "ab" + kRed}, {8, text}, {99, text}};
    for (const auto& [max, expected] : cases) EXPECT_EQ(Utf8Prefix(text, max), expected) << max;
}

TEST(Utf8, LogLinesReachTheSinkAsValidUtf8) {
    std::vector<std::string> lines;
    LogSink previous = SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
    LogLine("record damaged; last read: '" + kRed.substr(0, 1) + "'");
    LogLine("网络请求 ok");
    SetLogSink(std::move(previous));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "record damaged; last read: '" + kFffd + "'");
    EXPECT_EQ(lines[1], "网络请求 ok");
}

TEST(Utf8, ParseErrorsShortenALongTokenAtACharacterBoundary) {
    // A string value cut off before its closing quote: the reason quotes what was read.
    std::string token = "a";  // so that the cut falls inside a character
    for (int i = 0; i < 30; ++i) token += kRed;
    std::string error;
    ASSERT_FALSE(ParseJson("{\"a\": \"" + token, &error));
    EXPECT_EQ(ValidUtf8(error), error) << error;
    EXPECT_NE(error.find("..."), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
