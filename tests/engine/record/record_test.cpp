/*
 * Checks how records, plain structs that list their members in a static Fields(), are written to
 * JSON and read back. ToJson and FromJson walk that list, so it decides the names, the order and
 * which members are stored at all. Two ways of reading are covered: FromJson stops with an error
 * naming the place, while SalvageFromJson keeps what reads well, takes the rest from a fallback
 * record and returns a list of issues. The tests also cover older and newer data, length limits on
 * lists, inherited fields and value types that bring their own codec.
 */
#include "engine/record/Record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// The gap between 1 and 7 matters: the writer stores the underlying number, so Blue must appear as
// 7 and not as its position in the list.
enum class BlockColorType : int32_t { None = 0, Red = 1, Blue = 7 };

struct SquareSaveData {
    int32_t id = 0;
    BlockColorType colorType{};
    // Needed by the comparisons of whole lists and of the pointed-to square further down.
    bool operator==(const SquareSaveData&) const = default;
    static constexpr auto Fields() {
        return std::make_tuple(Field("id", &SquareSaveData::id),
                               Field("colorType", &SquareSaveData::colorType));
    }
};

// Has one member for each kind of value the codecs are tested with. Several defaults are not zero,
// so a member left alone by a read can be told from one that was cleared.
struct BoardSaveData {
    int32_t version = 3;
    std::string name = "board";
    std::optional<std::string> note;
    bool tutorialDone = false;
    int64_t coins = 0;
    float scale = 1.0f;
    double playSeconds = 0;
    DateTime lastPlayed;
    List<SquareSaveData> blockData;
    std::vector<int32_t> scores;
    std::vector<uint8_t> bytes;
    std::shared_ptr<SquareSaveData> held;
    std::map<std::string, int32_t> counters;
    Json extra;

    // Adding a member to the struct is not enough to store it; it has to be listed here too. The
    // order given here is the order in the written JSON.
    static constexpr auto Fields() {
        return std::make_tuple(
            Field("version", &BoardSaveData::version), Field("name", &BoardSaveData::name),
            Field("note", &BoardSaveData::note), Field("tutorialDone", &BoardSaveData::tutorialDone),
            Field("coins", &BoardSaveData::coins), Field("scale", &BoardSaveData::scale),
            Field("playSeconds", &BoardSaveData::playSeconds),
            Field("lastPlayed", &BoardSaveData::lastPlayed), Field("blockData", &BoardSaveData::blockData),
            Field("scores", &BoardSaveData::scores), Field("bytes", &BoardSaveData::bytes),
            Field("held", &BoardSaveData::held), Field("counters", &BoardSaveData::counters),
            Field("extra", &BoardSaveData::extra));
    }
};

// Gives every member a value other than its default, so a member lost in a round trip cannot go
// unnoticed.
BoardSaveData FilledBoard() {
    BoardSaveData board;
    board.version = 4;
    // Quotes need escaping in JSON, and the last two bytes are one non-ASCII character in UTF-8;
    // both must survive the text form.
    board.name = "daily \"run\" \xC3\xA9";
    board.note = "keep";
    board.tutorialDone = true;
    // Above 2147483647, so going through a 32-bit integer anywhere would change it.
    board.coins = 5'000'000'000;
    // Exactly representable in binary, as is 1234.5 below, so the round trip can be compared with
    // plain equality.
    board.scale = 0.75f;
    board.playSeconds = 1234.5;
    board.lastPlayed = *DateTime::ParseIso("2024-06-01T12:30:15.000250");
    board.blockData = {{1, BlockColorType::Red}, {2, BlockColorType::Blue}};
    board.scores = {10, -20};
    // Includes both ends of the byte range, 0 and 255; the writer puts them out as plain numbers
    // in an array.
    board.bytes = {0, 127, 255};
    board.held = std::make_shared<SquareSaveData>(SquareSaveData{9, BlockColorType::Blue});
    board.counters = {{"lines", 12}, {"combos", 3}};
    board.extra = Json::parse(R"({"free": [1, "two"]})");
    return board;
}

void ExpectSameBoard(const BoardSaveData& a, const BoardSaveData& b) {
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.note, b.note);
    EXPECT_EQ(a.tutorialDone, b.tutorialDone);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.playSeconds, b.playSeconds);
    EXPECT_EQ(a.lastPlayed, b.lastPlayed);
    EXPECT_EQ(a.blockData, b.blockData);
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_EQ(a.bytes, b.bytes);
    // Both pointers must be null or both set. The check is fatal because the pointers are
    // dereferenced next, and it is the squares that are compared, since a loaded record owns a
    // different object.
    ASSERT_EQ(a.held == nullptr, b.held == nullptr);
    if (a.held) {
        EXPECT_EQ(*a.held, *b.held);
    }
    EXPECT_EQ(a.counters, b.counters);
    EXPECT_EQ(a.extra, b.extra);
}

// Reads the text into a freshly built board, so members the text leaves out show their constructor
// defaults in the result.
BoardSaveData Load(std::string_view text, std::string* error = nullptr) {
    BoardSaveData board;
    auto json = ParseJson(text);
    EXPECT_TRUE(json) << text;
    EXPECT_TRUE(FromJson(*json, board, error)) << (error ? *error : "");
    return board;
}

TEST(Record, RoundTripsThroughText) {
    const BoardSaveData board = FilledBoard();
    const std::string text = DumpJson(ToJson(board));
    ExpectSameBoard(Load(text), board);
}

TEST(Record, WritesMembersInFieldOrderWithPlainEncodings) {
    const Json json = ToJson(FilledBoard());
    std::vector<std::string> keys;
    // Iterating the written object gives its members in stored order, so this compares the
    // sequence and not just the set of names.
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "name", "note", "tutorialDone", "coins", "scale",
                                              "playSeconds", "lastPlayed", "blockData", "scores", "bytes",
                                              "held", "counters", "extra"}));
    EXPECT_EQ(json["blockData"][1], Json::parse(R"({"id": 2, "colorType": 7})"));
    EXPECT_EQ(json["lastPlayed"], "2024-06-01T12:30:15.000250");
    EXPECT_EQ(json["bytes"], Json::parse("[0, 127, 255]"));
}

TEST(Record, NullsRoundTrip) {
    BoardSaveData board;
    const Json json = ToJson(board);
    EXPECT_TRUE(json["note"].is_null());
    EXPECT_TRUE(json["held"].is_null());

    // The target starts out filled, so the nulls have to clear an existing note and square and
    // cannot pass by leaving the members alone.
    BoardSaveData target = FilledBoard();
    ASSERT_TRUE(FromJson(json, target));
    EXPECT_EQ(target.note, std::nullopt);
    EXPECT_EQ(target.held, nullptr);
}

TEST(Record, OlderRecordKeepsConstructorDefaults) {
    const BoardSaveData board = Load(R"({"version": 1, "blockData": [{"id": 4}]})");
    EXPECT_EQ(board.version, 1);
    EXPECT_EQ(board.name, "board");
    EXPECT_EQ(board.scale, 1.0f);
    EXPECT_EQ(board.lastPlayed, DateTime::MinValue());
    ASSERT_EQ(board.blockData.size(), 1u);
    // The defaults also hold inside list elements: the stored square has only an id, and its
    // colour stays None.
    EXPECT_EQ(board.blockData[0], (SquareSaveData{4, BlockColorType::None}));
}

TEST(Record, IgnoresUnknownMembers) {
    const BoardSaveData board = Load(R"({"removedLongAgo": {"x": [1]}, "coins": 12, "future": "?"})");
    EXPECT_EQ(board.coins, 12);
}

TEST(Record, NonFiniteFloatsLoadAsDefaults) {
    BoardSaveData board;
    // JSON has no notation for NaN or infinity, so both are written as null. For a floating-point
    // member a null then leaves the default in place, here 1.0 and 0.0, where a null for the
    // string member name is an error.
    board.scale = NAN;
    board.playSeconds = INFINITY;
    const Json json = ToJson(board);
    EXPECT_TRUE(json["scale"].is_null());
    const BoardSaveData loaded = Load(DumpJson(json));
    EXPECT_EQ(loaded.scale, 1.0f);
    EXPECT_EQ(loaded.playSeconds, 0.0);
}

TEST(Record, WrongMemberTypeFailsNamingTheMember) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The expected text is the path to the bad value followed by the reason; a wrong top-level
    // value has no path. Integers are judged by how they are written as well as by range: 1.0 is
    // refused although it is whole, 2147483648 is one above the 32-bit maximum, and 256 is one
    // above what a byte holds. 1e300 is a valid double but too large for a float.
    const Case cases[] = {
        {R"({"blockData": [{"id": 1}, {"id": 2}, {"id": "3"}]})", "blockData[2].id: expected integer"},
        {R"({"blockData": [{"colorType": 1.0}]})", "blockData[0].colorType: expected integer"},
        {R"({"blockData": {}})", "blockData: expected array"},
        {R"({"version": 2.5})", "version: expected integer"},
        {R"({"version": 2147483648})", "version: integer out of range"},
        {R"({"version": true})", "version: expected integer"},
        {R"({"coins": "5"})", "coins: expected integer"},
        {R"({"bytes": [1, 256]})", "bytes[1]: integer out of range"},
        {R"({"bytes": [-1]})", "bytes[0]: integer out of range"},
        {R"({"name": null})", "name: expected string"},
        {R"({"note": 5})", "note: expected string"},
        {R"({"tutorialDone": 1})", "tutorialDone: expected boolean"},
        {R"({"scale": "big"})", "scale: expected number"},
        {R"({"scale": 1e300})", "scale: number out of range"},
        {R"({"lastPlayed": 0})", "lastPlayed: expected date-time string"},
        {R"({"lastPlayed": "yesterday"})", "lastPlayed: invalid date-time"},
        {R"({"held": 3})", "held: expected object"},
        {R"({"held": {"id": []}})", "held.id: expected integer"},
        {R"({"counters": {"lines": 1, "combos": false}})", "counters.combos: expected integer"},
        {R"([])", "expected object"},
        {R"("board")", "expected object"},
    };
    for (const Case& c : cases) {
        BoardSaveData board;
        std::string error;
        EXPECT_FALSE(FromJson(*ParseJson(c.text), board, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(Record, ReadingBindsFreshListsInsteadOfWritingThroughShares) {
    BoardSaveData board;
    // A copy taken before the read. It has to stay empty while the board's list gains an entry,
    // which requires the reader to build a new list and not append to the existing one.
    List<SquareSaveData> sharedElsewhere = board.blockData;
    ASSERT_TRUE(FromJson(*ParseJson(R"({"blockData": [{"id": 5}]})"), board));
    EXPECT_EQ(board.blockData.size(), 1u);
    EXPECT_TRUE(sharedElsewhere.empty());
}

// A stored player record: a nested record, a list bounded by what it can mean, and values with defaults
// that differ from the fallback's, so the test can tell which one a member took.
struct Tray {
    int32_t size = 3;
    List<SquareSaveData> pieces;
    static constexpr auto Fields() {
        // The limit belongs to the field and not to the list type, so it takes effect when a
        // record is read and does not restrict code that fills the list directly.
        return std::make_tuple(Field("size", &Tray::size), Field("pieces", &Tray::pieces).AtMost(3));
    }
};

struct PlayerSave {
    int32_t bestScore = 0;
    int32_t refreshItems = 2;
    // Starts with two flags where the fallback has one, so the number of flags alone tells which
    // of the two a list came from.
    List<int32_t> courseFlags{0, 0};
    bool lessonPassed = false;
    Tray tray;
    static constexpr auto Fields() {
        return std::make_tuple(
            Field("bestScore", &PlayerSave::bestScore), Field("refreshItems", &PlayerSave::refreshItems),
            Field("courseFlags", &PlayerSave::courseFlags).AtMost(2),
            Field("lessonPassed", &PlayerSave::lessonPassed), Field("tray", &PlayerSave::tray));
    }
};

// The negative values appear in neither a fresh record nor the stored texts, so finding one proves
// that the member was taken from here.
PlayerSave Fallback() {
    PlayerSave fallback;
    fallback.bestScore = -1;
    fallback.refreshItems = -2;
    fallback.courseFlags = {-3};
    fallback.tray.size = -4;
    return fallback;
}

TEST(Record, ListsLongerThanTheirLimitKeepTheFirstEntries) {
    std::string many = R"({"courseFlags": [1, 1, 9, 9, 9], "tray": {"pieces": [)";
    // Builds 1000 pieces with ids counting up from 0 and a comma before each one but the first.
    // The ids show later which entries were kept.
    for (int i = 0; i < 1000; ++i)
        many += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) + "}";
    many += "]}}";
    std::vector<std::string> log;
    // The sink writes to a local vector, so it must be replaced before that vector goes out of
    // scope.
    auto previous = SetLogSink([&](std::string_view line) { log.emplace_back(line); });
    PlayerSave save;
    std::string error;
    EXPECT_TRUE(FromJson(*ParseJson(many), save, &error)) << error;
    // Put back before the fatal checks below: one of them failing returns from the test at once
    // and would leave a sink that refers to a destroyed vector.
    SetLogSink(std::move(previous));
    EXPECT_EQ(save.courseFlags, (List<int32_t>{1, 1}));
    ASSERT_EQ(save.tray.pieces.size(), 3u);
    // The third piece has id 2, so the entries kept are 0, 1 and 2 from the front of the list.
    EXPECT_EQ(save.tray.pieces[2].id, 2);
    // Each cut list gives one line, with the record's type name, the path of the list, its full
    // length and the limit. Cutting is not an error, so the read above still succeeds.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "PlayerSave: courseFlags: 5 entries, only the first 2 are used");
    EXPECT_EQ(log[1], "PlayerSave: tray.pieces: 1000 entries, only the first 3 are used");

    // A cut list is reported by the tolerant read as well; a bad entry beyond the limit is never read.
    PlayerSave salvaged;
    // The "x" at index 2 would fail as an integer, but the limit of 2 ends the reading before it.
    // The list is therefore reported as cut and not as bad.
    const ReadIssues issues =
        SalvageFromJson(*ParseJson(R"({"courseFlags": [1, 0, "x"], "bestScore": 5})"), salvaged, Fallback());
    EXPECT_EQ(salvaged.courseFlags, (List<int32_t>{1, 0}));
    EXPECT_EQ(salvaged.bestScore, 5);
    EXPECT_TRUE(issues.badMembers.empty());
    EXPECT_EQ(issues.cutLists,
              (std::vector<std::string>{"courseFlags: 3 entries, only the first 2 are used"}));
}

TEST(Record, SalvageKeepsEveryMemberThatReadsWell) {
    // One stored text with a single bad member, the message expected for it and the values the
    // record should hold afterwards.
    struct Case {
        const char* text;
        const char* bad;  // the one member reported, with why
        int32_t bestScore, refreshItems, traySize;
        std::size_t flagCount;
        bool lessonPassed;
    };
    // -1, -2, -3 (one flag) and -4 are the fallback's values; 0, 2, two flags and 3 a fresh record's.
    const Case cases[] = {
        {R"({"bestScore": "9999", "refreshItems": 7, "lessonPassed": true})", "bestScore: expected integer",
         -1, 7, 3, 2, true},
        {R"({"bestScore": 9999, "refreshItems": 2147483648, "lessonPassed": true})",
         "refreshItems: integer out of range", 9999, -2, 3, 2, true},
        {R"({"bestScore": 9999, "courseFlags": [1, "1"], "lessonPassed": true})",
         "courseFlags[1]: expected integer", 9999, 2, 3, 1, true},
        {R"({"bestScore": 9999, "tray": {"size": 2.5, "pieces": [{"id": 4}]}, "lessonPassed": true})",
         "tray.size: expected integer", 9999, 2, -4, 2, true},
        {R"({"bestScore": 9999, "tray": [], "lessonPassed": true})", "tray: expected object", 9999, 2, -4, 2,
         true},
    };
    // Three sources have to be kept apart: a member that reads well has the stored value, a bad
    // one the fallback's, and one missing from the text the fresh record's. In the third row [1,
    // "1"] is replaced as a whole, which leaves the fallback's one flag, while the absent
    // refreshItems stays at 2. In the last row the tray is no object, so its size becomes -4.
    for (const Case& c : cases) {
        PlayerSave save;
        const ReadIssues issues = SalvageFromJson(*ParseJson(c.text), save, Fallback());
        EXPECT_EQ(save.bestScore, c.bestScore) << c.text;
        EXPECT_EQ(save.refreshItems, c.refreshItems) << c.text;
        EXPECT_EQ(save.tray.size, c.traySize) << c.text;
        EXPECT_EQ(save.courseFlags.size(), c.flagCount) << c.text;
        EXPECT_EQ(save.lessonPassed, c.lessonPassed) << c.text;
        // Fatal, because the next line reads the first entry.
        ASSERT_FALSE(issues.badMembers.empty()) << c.text;
        EXPECT_EQ(issues.badMembers[0], c.bad) << c.text;
    }

    // Two bad members are both reported; a nested record keeps the members that read well.
    PlayerSave save;
    // The tray is salvaged member by member: its size of 1 is kept although pieces has the wrong
    // type. Summary joins the problems with semicolons in field order.
    const ReadIssues issues = SalvageFromJson(
        *ParseJson(R"({"bestScore": null, "lessonPassed": "yes", "tray": {"size": 1, "pieces": {}}})"), save,
        Fallback());
    EXPECT_EQ(issues.Summary(),
              "bestScore: expected integer; lessonPassed: expected boolean; tray.pieces: expected array");
    EXPECT_EQ(save.tray.size, 1);

    // Not an object at all: everything is the fallback's.
    const ReadIssues whole = SalvageFromJson(*ParseJson("[1, 2]"), save, Fallback());
    EXPECT_EQ(whole.badMembers, (std::vector<std::string>{"expected object"}));
    EXPECT_EQ(save.bestScore, -1);
    // The record is reused from the step above, where the tray size was 1, so -4 shows that values
    // already there are overwritten too.
    EXPECT_EQ(save.tray.size, -4);
}

struct BaseProgress {
    int32_t level = 1;
    static constexpr auto Fields() { return std::make_tuple(Field("level", &BaseProgress::level)); }
};

// A derived record does not pick up the base's fields by itself, since its own Fields() hides the
// inherited one. It has to join the base's list to its own, and putting the base first makes level
// come before chapter.
struct ChapterProgress : BaseProgress {
    std::string chapter = "intro";
    static constexpr auto Fields() {
        return std::tuple_cat(BaseProgress::Fields(),
                              std::make_tuple(Field("chapter", &ChapterProgress::chapter)));
    }
};

TEST(Record, DerivedRecordCarriesBaseFieldsFirst) {
    ChapterProgress progress;
    progress.level = 8;
    progress.chapter = "caves";
    const Json json = ToJson(progress);
    EXPECT_EQ(DumpJson(json), R"({"level":8,"chapter":"caves"})");

    ChapterProgress loaded;
    ASSERT_TRUE(FromJson(json, loaded));
    EXPECT_EQ(loaded.level, 8);
    EXPECT_EQ(loaded.chapter, "caves");
}

// A type added from outside: a non-record value type and a template record.
struct Point {
    // There is no Fields() here, so reading and writing a point relies on the ValueCodec
    // specialization below.
    int x = 0, y = 0;
};

// Fields() names the members through the template itself, so any value type that has a codec can
// be used for T.
template <class T>
struct TimeValue {
    DateTime key;
    T value{};
    static constexpr auto Fields() {
        return std::make_tuple(Field("key", &TimeValue::key), Field("value", &TimeValue::value));
    }
};

// Puts both additions inside lists, so the codecs for List and std::vector have to find the ones
// for their element types.
struct History {
    List<TimeValue<int32_t>> scores;
    std::vector<Point> path;
    static constexpr auto Fields() {
        return std::make_tuple(Field("scores", &History::scores), Field("path", &History::path));
    }
};

}  // namespace

// The specialization belongs in the namespace of the primary template, so the unnamed namespace is
// closed before it and opened again after. It must also come before the test that reads and writes
// a History, because a specialization has to be declared ahead of its first use.
template <>
struct ValueCodec<Point> {
    static Json Write(const Point& p) { return Json::array({p.x, p.y}); }
    // Accepts an array of exactly two integers. Fail records the reason and its result is returned
    // as the failure. If x is bad, y is not read; if only y is bad, x has already been written to
    // out.
    static bool Read(const Json& json, Point& out, ReadPath& path) {
        if (!json.is_array() || json.size() != 2) return path.Fail("expected [x, y]");
        return ValueCodec<int>::Read(json[0], out.x, path) && ValueCodec<int>::Read(json[1], out.y, path);
    }
};

namespace {

TEST(Record, AcceptsTypesAddedFromOutside) {
    History history;
    // This time has no fraction of a second and is written without one, unlike the value ending in
    // .000250 used earlier.
    history.scores.push_back({DateTime::FromParts(2024, 1, 2, 3, 4, 5), 77});
    history.path = {{1, 2}, {3, 4}};
    const Json json = ToJson(history);
    EXPECT_EQ(DumpJson(json),
              R"({"scores":[{"key":"2024-01-02T03:04:05","value":77}],"path":[[1,2],[3,4]]})");

    History loaded;
    ASSERT_TRUE(FromJson(json, loaded));
    ASSERT_EQ(loaded.scores.size(), 1u);
    EXPECT_EQ(loaded.scores[0].key, history.scores[0].key);
    EXPECT_EQ(loaded.scores[0].value, 77);
    ASSERT_EQ(loaded.path.size(), 2u);
    EXPECT_EQ(loaded.path[1].y, 4);

    std::string error;
    // The first point is fine and the second has one number, so the error names index 1. The index
    // comes from the list's reader, and the codec for Point supplies just the reason.
    EXPECT_FALSE(FromJson(*ParseJson(R"({"path": [[1, 2], [3]]})"), loaded, &error));
    EXPECT_EQ(error, "path[1]: expected [x, y]");
}

}  // namespace
}  // namespace engine
