/*
 * Plays single drops in a launched game and checks what each one does to lines, points, combo
 * level, statistics, adverts and the board shake. A test stores a user record and a saved game
 * first and launches afterwards, so the game starts from a board and tray chosen square by square.
 * Squares are numbered row * 8 + column, from 0 to 63. GetBlockCrush() describes the latest drop
 * alone, while Save() holds the totals that build up over the whole game.
 */
#include "tests/game/support/GameFixture.h"

#include "engine/tween/TweenManager.h"
#include "platform/AdManager.h"

using namespace Game;

namespace {
class CrushTest : public GameFixture {
  protected:
    // Both records must be stored before Launch(), which starts the game from them. The score
    // starts at 0, and extra is raw JSON text appended to the saved game, so it has to begin with
    // a comma.
    void LaunchWith(const std::vector<int>& squares, const std::vector<int>& shapes,
                    const std::string& extra = "") {
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame(squares, shapes, 0, extra));
        Launch();
    }
    int SoundCount(const std::string& key) {
        int n = 0;
        for (auto& s : Sounds()) n += s == key;
        return n;
    }
};
}  // namespace

// A drop earns one point per block placed plus 10 per line, the line part multiplied by combo
// level + 1. Here three blocks and one line at level 0 give 3 + 10 = 13, then two blocks and two
// lines at level 1 give 2 + 2 * 10 * 2 = 42, together 55.
TEST_F(CrushTest, WorkedExampleOneLineThenTwoLinesWithCombo) {
    // Row 7 misses its last three squares; rows 5 and 6 miss column 0.
    LaunchWith(Join(Row(7, {5, 6, 7}), Join(Row(5, {0}), Row(6, {0}))), {5, 3, 1});
    Drag(0, 61);
    EXPECT_EQ(Field().GetBlockCrush().crushCount, 1);
    EXPECT_EQ(Field().GetBlockCrush().score, 13);
    EXPECT_EQ(Save().curScore, 13);
    EXPECT_EQ(Save().continueCrush, 0);
    EXPECT_TRUE(Played("kCombo0"));
    for (int id : Row(7)) EXPECT_FALSE(Sq(id)->block) << id;
    Drag(1, 40);
    EXPECT_EQ(Field().GetBlockCrush().score, 42);
    EXPECT_EQ(Save().curScore, 55);
    EXPECT_EQ(Save().continueCrush, 1);
    EXPECT_TRUE(Played("kCombo1"));
    // The statistics count drops, not lines: the second drop adds one to lots_crush2 for its two
    // lines, and totalCrush is 2 after three lines in two drops.
    EXPECT_EQ(Save().lots_crush2, 1);
    EXPECT_EQ(Save().totalCrush, 2);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(User().totalScore, 55);
    EXPECT_EQ(Field().GetCubeGroup().size(), 1u);  // one piece left: no refill yet
}

// Square 27 is row 3, column 3, where both lines cross. The shared block must be removed once, so
// 8 + 8 - 1 = 15 blocks go, while the score still pays for two lines.
TEST_F(CrushTest, CrossingRowAndColumnClearOnceEach) {
    LaunchWith(Join(Row(3, {3}), Col(3, {3})), {1, 1, 1});
    EXPECT_EQ(Filled(), 14);
    Drag(0, 27);
    const BlockCrush& c = Field().GetBlockCrush();
    EXPECT_EQ(c.row, 1);
    EXPECT_EQ(c.col, 1);
    EXPECT_EQ(c.rowForEffects, (std::vector<int32_t>{3}));
    EXPECT_EQ(c.colForEffects, (std::vector<int32_t>{3}));
    EXPECT_EQ(c.score, 1 + 20);
    EXPECT_EQ(Filled(), 0);  // 15 blocks left the board
    EXPECT_EQ(Save().totalCrush, 1);
    EXPECT_EQ(Save().lots_crush2, 1);
    EXPECT_EQ(Save().lots_crush3, 0);
}

TEST_F(CrushTest, DropWithoutClearScoresItsBlocksOnlyAndPlaysNoComboSound) {
    LaunchWith({}, {6, 1, 1});
    Drag(0, 0);
    EXPECT_EQ(Save().curScore, 4);
    EXPECT_EQ(Save().totalCrush, 0);
    // rfind with position 0 can match only at the start of the string, so this is a prefix test
    // covering every combo sound.
    for (auto& s : Sounds()) EXPECT_NE(s.rfind("kCombo", 0), 0u) << s;
}

// The stored level 9 rises to 10, so one line is worth 10 * 11 = 110 plus one point for the block.
// The sound stops at kCombo9 while the level keeps climbing.
TEST_F(CrushTest, HighComboKeepsTheTopSoundButRaisesTheMultiplier) {
    LaunchWith(Row(0, {0}), {1, 1, 1}, R"(, "continueCrush": 9)");
    Drag(0, 0);
    EXPECT_EQ(Save().continueCrush, 10);
    EXPECT_EQ(Field().GetBlockCrush().score, 1 + 10 * 11);
    EXPECT_TRUE(Played("kCombo9"));
}

// Feeds line counts straight into CalcCrushCount, without a board. A clear raises the level by one
// from -1, which means no combo. In {1, 0, 0, 0, 1} the third empty drop in a row ends the combo,
// so the last clear starts again at level 0.
TEST_F(CrushTest, ComboSurvivesTwoEmptyDropsButNotThree) {
    struct Case {
        std::vector<int> drops;  // lines cleared per drop
        int level;
    };
    const std::vector<Case> cases = {
        {{1, 0, 0, 1}, 1},    {{1, 0, 0, 1, 0, 0, 1}, 2},  // each clear starts the two spared drops afresh
        {{1, 0, 0, 0, 1}, 0}, {{1, 1, 1}, 2},
        {{0, 0, 0}, -1},
    };
    LaunchWith({}, {1});
    for (const Case& c : cases) {
        // All cases share one running game, so both the level and the count of empty drops must be
        // reset or one case would leak into the next.
        Save().continueCrush = -1;
        GameDataManager::inst->noCrushCount = 0;
        for (int lines : c.drops) GameDataManager::inst->CalcCrushCount(lines);
        EXPECT_EQ(Save().continueCrush, c.level);
    }
}

// An advert needs both a score at or past the next threshold and a drop that clears something. The
// first drop takes the score from 30 to 31 with no line, so nothing is shown although 20 has been
// passed.
TEST_F(CrushTest, InGameAdvertAtScoreThresholdsOnClearingDropsOnly) {
    Store("GameConfig", R"({"gameAdSwitch": true, "gameAdScores": [20, 500],
                            "blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})");
    LaunchWith(Join(Row(0, {0}), Row(1, {0})), {3, 1, 1});
    Save().curScore = 30;  // past the first threshold already, but this drop clears nothing
    Drag(1, 63);
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("Game"))"), 0);
    Drag(0, 0);  // clears rows 0 and 1
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("Game"))"), 1);
    // The record keeps the threshold that was reached, not the score of 53, so the next advert is
    // due at 500.
    EXPECT_EQ(Save().curAdScore, 20);
}

// Reaching a threshold exactly is enough: the advert must not wait for the score to pass it.
TEST_F(CrushTest, InGameAdvertWhenAClearLandsExactlyOnAThreshold) {
    Store("GameConfig", R"({"gameAdSwitch": true, "gameAdScores": [22, 500],
                            "blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})");
    // The tray holds this one piece, so the drop also makes the game deal a new tray, which is why
    // the configuration needs a tier covering every score.
    LaunchWith(Join(Row(0, {0}), Row(1, {0})), {3});
    Drag(0, 0);  // two blocks and two lines: 2 + 2 * 10
    ASSERT_EQ(Save().curScore, 22);
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("Game"))"), 1);
    EXPECT_EQ(Save().curAdScore, 22);
}

// The shake must still be moving the board after 0.2 s and be over by 0.6 s. The final position is
// compared exactly, so the last step has to restore the origin rather than come close to it.
TEST_F(CrushTest, ShakeReturnsTheBoardToRest) {
    LaunchWith({}, {1});
    Field().ShakeField();
    Wait(0.2);
    EXPECT_NE(Field().boardField->localPosition(), engine::Vec3{});
    Wait(0.4);
    EXPECT_EQ(Field().boardField->localPosition(), engine::Vec3{});
}

TEST_F(CrushTest, ShakesLeaveNoTweensBehind) {
    // A shake replaced by the next one, and a shake that runs to its end, are both gone afterwards.
    LaunchWith({}, {1});
    Wait(1);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // The baseline is taken one second after launch, so tweens that finish within that time are
    // not counted in it.
    const std::size_t before = tweens.activeCount();
    // Shakes start 0.1 s apart, sooner than one ends, so each replaces a running one. At most the
    // latest may remain, hence before + 1 and not before + 5.
    for (int i = 0; i < 5; ++i) {
        Field().ShakeField();
        Wait(0.1);
    }
    EXPECT_LE(tweens.activeCount(), before + 1);
    Wait(0.5);
    EXPECT_EQ(tweens.activeCount(), before);
    EXPECT_EQ(Field().boardField->localPosition(), engine::Vec3{});
}

namespace {
// Rows 0 .. lines-1 miss their first square; a vertical bar of that height dropped on square 0 completes
// exactly those rows.
struct LinesCase {
    int lines;
    int bar;  // shape id of the vertical bar `lines` high
};
constexpr LinesCase kLineCases[] = {{1, 1}, {2, 3}, {3, 4}, {4, 11}, {5, 23}};

// Leaves out column 0 of each row, so rows = 2 gives 1 to 7 and 9 to 15.
std::vector<int> RowsMissingTheFirstSquare(int rows) {
    std::vector<int> ids;
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c < 8; ++c) ids.push_back(r * 8 + c);
    return ids;
}
}  // namespace

// Each drop counts once in totalCrush and in at most one lots_crush counter, and lots_crush4 takes
// four lines as well as five. At level 0 a bar of n blocks clearing n lines scores n + 10 * n, so
// three lines give 33.
TEST_F(CrushTest, StatisticsCountEachDropByItsLines) {
    for (const LinesCase& c : kLineCases) {
        LaunchWith(RowsMissingTheFirstSquare(c.lines), {c.bar});
        Drag(0, 0);
        EXPECT_EQ(Field().GetBlockCrush().crushCount, c.lines);
        EXPECT_EQ(Save().totalCrush, 1) << c.lines;
        EXPECT_EQ(Save().lots_crush2, c.lines == 2 ? 1 : 0) << c.lines;
        EXPECT_EQ(Save().lots_crush3, c.lines == 3 ? 1 : 0) << c.lines;
        EXPECT_EQ(Save().lots_crush4, c.lines >= 4 ? 1 : 0) << c.lines;
        EXPECT_EQ(Field().GetBlockCrush().score, c.lines + 10 * c.lines) << c.lines;
        FreshData();
    }
}

// With the combo level at INT32_MAX, both the next level and the multiplied score would overflow
// 32 bits. Every sum has to stop at the limit instead of wrapping to a negative value.
TEST_F(CrushTest, CountersAndScoresAtTheirLimitsStayThere) {
    const std::string atLimit = R"(, "step": 2147483647, "totalCrush": 2147483647, "lots_crush2": 2147483647,
        "lots_crush3": 2147483647, "lots_crush4": 2147483647, "continueCrush": 2147483647)";
    for (const LinesCase& c : kLineCases) {
        // A single line raises none of the lots_crush counters, so only the cases from two lines
        // up put one of them under pressure.
        if (c.lines < 2) continue;
        LaunchWith(RowsMissingTheFirstSquare(c.lines), {c.bar}, atLimit);
        Drag(0, 0);
        EXPECT_EQ(Save().step, INT32_MAX) << c.lines;
        EXPECT_EQ(Save().totalCrush, INT32_MAX) << c.lines;
        EXPECT_EQ(Save().lots_crush2, INT32_MAX) << c.lines;
        EXPECT_EQ(Save().lots_crush3, INT32_MAX) << c.lines;
        EXPECT_EQ(Save().lots_crush4, INT32_MAX) << c.lines;
        EXPECT_EQ(Save().continueCrush, INT32_MAX) << c.lines;
        EXPECT_EQ(Field().GetBlockCrush().score, INT32_MAX) << c.lines;
        EXPECT_EQ(Save().curScore, INT32_MAX) << c.lines;
        EXPECT_EQ(User().totalScore, INT32_MAX) << c.lines;
        FreshData();
    }
}

TEST_F(CrushTest, ADropInTheLastSquareCompletesTheBottomRowAndTheRightColumn) {
    LaunchWith(Join(Row(7, {7}), Col(7, {7})), {1, 1, 1});
    Drag(0, 63);
    const BlockCrush& c = Field().GetBlockCrush();
    EXPECT_EQ(c.rowForEffects, (std::vector<int32_t>{7}));
    EXPECT_EQ(c.colForEffects, (std::vector<int32_t>{7}));
    EXPECT_EQ(c.score, 1 + 20);
    EXPECT_EQ(Filled(), 0);
    // Square 63 lies in both cleared lines and is counted twice. Square 7 belongs only to the
    // column and square 56 only to the row, so just the former carries the column mark.
    EXPECT_EQ(Sq(63)->preNormalCrushCount, 2);
    EXPECT_TRUE(Sq(7)->isColCrush);
    EXPECT_FALSE(Sq(56)->isColCrush);
}

// Square 7 is the telling one: it is cleared with column 7, filled again by the second drop, then
// cleared with row 0. Its column mark from the first clear must be gone by then, and the other
// squares of column 7 must be back at a count of 0.
TEST_F(CrushTest, EachDropMarksOnlyItsOwnLines) {
    // Column 7 misses its last square, row 0 its first: a column clear, then a row clear.
    LaunchWith(Join(Col(7, {7}), Row(0, {0, 7})), {1, 1, 1});
    Drag(0, 63);
    ASSERT_EQ(Field().GetBlockCrush().col, 1);
    EXPECT_TRUE(Sq(7)->isColCrush);
    Drag(1, 7);
    Drag(2, 0);
    ASSERT_EQ(Field().GetBlockCrush().row, 1);
    for (int id : Col(7, {0})) {
        EXPECT_EQ(Sq(id)->preNormalCrushCount, 0) << id;
        EXPECT_FALSE(Sq(id)->isColCrush) << id;
    }
    for (int id : Row(0)) {
        EXPECT_EQ(Sq(id)->preNormalCrushCount, 1) << id;
        EXPECT_FALSE(Sq(id)->isColCrush) << id;
    }
}
