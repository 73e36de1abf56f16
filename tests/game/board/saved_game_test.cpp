/*
 * Checks what a game leaves in the store and what the next launch makes of it. Tests store a saved
 * game, launch, play or interrupt it, then either relaunch and look at the board or read the
 * stored JSON directly. The record in memory and the one in the store can differ on purpose: once
 * a game has ended, the store already holds a fresh game while memory keeps the final score for
 * the end screen. Damaged records are covered too, from single unknown entries to a record that
 * cannot be read.
 */
#include "tests/game/support/GameFixture.h"

#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

using namespace Game;

namespace {
class SavedGameTest : public GameFixture {
  protected:
    void LaunchWith(const std::vector<int>& squares, const std::vector<int>& shapes, int score = 0,
                    const std::string& extra = "") {
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame(squares, shapes, score, extra));
        Launch();
    }
};
}  // namespace

TEST_F(SavedGameTest, AGameSurvivesLeavingWithBoardTrayScoreAndStatistics) {
    LaunchWith(
        {0, 9, 63}, {5, 6, 1}, 120,
        R"(, "continueCrush": 2, "totalCrush": 4, "refreshItem": 1, "reliveCount": 1, "curAdScore": 100,
                  "lots_crush2": 3, "lots_crush3": 2, "lots_crush4": 1, "isShowTopScoreAnim": true,
                  "isShowWeeklyTopScoreAnim": true)");
    // This drop completes no line, so the score grows by one block from 120 to 121 and totalCrush
    // stays at 4.
    Drag(2, 27);  // the single block
    Frames(2);
    Relaunch();
    EXPECT_EQ(Save().curScore, 121);
    EXPECT_EQ(Save().totalCrush, 4);
    EXPECT_EQ(Save().refreshItem, 1);
    EXPECT_EQ(Save().step, 1);
    // A used revival is not offered again, a shown advert not shown again, a shown badge not replayed.
    EXPECT_EQ(Save().reliveCount, 1);
    EXPECT_EQ(Save().curAdScore, 100);
    EXPECT_EQ(Save().lots_crush2, 3);
    EXPECT_EQ(Save().lots_crush3, 2);
    EXPECT_EQ(Save().lots_crush4, 1);
    EXPECT_TRUE(Save().isShowTopScoreAnim);
    EXPECT_TRUE(Save().isShowWeeklyTopScoreAnim);
    for (int id : {0, 9, 27, 63}) EXPECT_TRUE(Sq(id)->block) << id;
    EXPECT_EQ(Filled(), 4);
    EXPECT_EQ(Sq(27)->block->blockColorType, BlockColorType::green);
    ASSERT_EQ(Field().GetCubeGroup().size(), 2u);
    EXPECT_EQ(Slot(0)->Data.id, 5);
    EXPECT_EQ(Slot(1)->Data.id, 6);
    EXPECT_EQ(Field().vaildColors.size(), 3u);
    EXPECT_TRUE(Field().vaildColors.SameAs(Save().validColors));
}

// The saved tray lists only the pieces still there and not their slots. Shape 5 therefore comes
// back in slot 0 instead of slot 2, and dropping it empties the tray and brings three new pieces.
TEST_F(SavedGameTest, LastPieceReturnsInTheFirstSlotAndAFullTrayFollowsIt) {
    LaunchWith({}, {1, 1, 5});
    Drag(0, 0);
    Drag(1, 8);
    ASSERT_TRUE(Slot(2));
    Relaunch();
    ASSERT_EQ(Field().GetCubeGroup().size(), 1u);
    EXPECT_EQ(Slot(0)->Data.id, 5);
    EXPECT_FALSE(Slot(1));
    EXPECT_FALSE(Slot(2));
    Drag(0, 40);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
}

TEST_F(SavedGameTest, AFinishedGameIsNotResumed) {
    LaunchWith({3, 4}, {1, 1, 1}, 77);
    // Sets the state directly, without a jammed board, so the state alone must be enough to
    // discard the 77 points and the two blocks.
    GameDataManager::SetGameProcess(GameProcess::Over);
    Relaunch();
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Filled(), 0);
}

// A game that jams after one more single block and ends without a revival offer.
class FinishedGameTest : public SavedGameTest {
  protected:
    // With the revival limits at 0 no offer comes between the last drop and the end. The single
    // block from slot 0 still fits among the holes, but shape 13 then has no place left, so that
    // drop ends the game and adds one point to score.
    void LaunchAboutToEnd(int score) {
        Store("GameConfig", R"({"reliveScore": 0, "reliveMax": 0,
                                "blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})");
        LaunchWith(ScatteredHoles(), {1, 13}, score);
    }
    // Reads the store, not the running game. An ASSERT that fails in here leaves only this helper,
    // and the calling test goes on.
    void ExpectFreshStoredGame() {
        engine::Json stored = StoredJson("GameSaveData");
        ASSERT_TRUE(stored.is_object());
        EXPECT_EQ(stored["curScore"], 0);
        EXPECT_TRUE(stored["squareData"].empty()) << engine::DumpJson(stored["squareData"]);
        EXPECT_TRUE(stored["blockData"].empty()) << engine::DumpJson(stored["blockData"]);
        // The fresh record must carry the playing state, or the next launch would treat it as a
        // finished game and drop it.
        EXPECT_EQ(stored["gameProcess"], static_cast<int>(GameProcess::Gameing));
    }
    void ExpectFreshGameInPlay() {
        EXPECT_EQ(Save().curScore, 0);
        EXPECT_EQ(Filled(), 0);
        ASSERT_EQ(Field().GetCubeGroup().size(), 3u);
        // On an empty board every shape fits, so a disabled piece would be left over from the
        // jammed game.
        for (auto* g : Field().GetCubeGroup()) EXPECT_NE(g->Status, GroupStatus::Disable) << g->Data.id;
        EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    }
};

// Pausing and quitting are each a chance to write the finished game back over the fresh record, so
// the store is checked after both and before the next launch.
TEST_F(FinishedGameTest, LeavingFromTheEndScreenThroughPauseAndQuitStartsANewGame) {
    LaunchAboutToEnd(50);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    Wait(1.6);  // the end screen is up
    app_->engine().Pause();
    Quit();
    ExpectFreshStoredGame();
    Launch();
    ExpectFreshGameInPlay();
}

// Here the ended game comes from the store itself. Resuming it would bring back 80 points and a
// board on which shape 13 has no place.
TEST_F(FinishedGameTest, ARecordStoredInTheOverProcessIsNotResumed) {
    Store("UserGameData", kVeteran);
    Store("GameSaveData", SavedGame(ScatteredHoles(), {13}, 80, R"(, "gameProcess": 3)"));
    Launch();
    ExpectFreshGameInPlay();
}

TEST_F(FinishedGameTest, TheDropThatEndsTheGameStoresAFreshGameButTheEndScreenShowsTheScore) {
    LaunchAboutToEnd(50);
    Drag(0, 0);
    Frames(1);
    ExpectFreshStoredGame();
    // The store already holds 0 points while the record in memory still has 50 + 1, which the end
    // screen reads later.
    EXPECT_EQ(Save().curScore, 51);
    Wait(2.6);  // the end screen opens after 1.5 s and counts the score up in 1 s
    auto* score = engine::GameObject::Find("txtScore");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->GetComponent<engine::Text>()->text, "51");
}

// Going to the background between the ending drop and the end screen stores a fresh game too, but the
// screen that opens afterwards still shows the game that ended.
TEST_F(FinishedGameTest, PausingBeforeTheEndScreenOpensKeepsItsScore) {
    LaunchAboutToEnd(50);
    Drag(0, 0);
    Wait(0.5);
    app_->engine().Pause();
    ExpectFreshStoredGame();
    app_->engine().Resume();
    EXPECT_EQ(Save().curScore, 51);
    // Together with the 0.5 s before the pause this makes 2.6 s of play, just past the 1.5 s delay
    // and the 1 s count-up.
    Wait(2.1);
    auto* score = engine::GameObject::Find("txtScore");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->GetComponent<engine::Text>()->text, "51");
}

TEST_F(SavedGameTest, EveryDropIsInTheStoreFileBeforeTheNextFrameEnds) {
    // Nothing pauses or quits: this is what a kill would leave behind.
    LaunchWith({63}, {1, 1, 5}, 10);
    Drag(0, 0);
    Frames(1);
    engine::Json stored = StoredJson("GameSaveData");
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["step"], 1);
    EXPECT_EQ(stored["curScore"], 11);
    ASSERT_EQ(stored["squareData"].size(), 2u);
    // Squares are stored in order of id, not of filling: the new block on 0 comes before the older
    // one on 63. The tray keeps its order as well, so shape 5 follows the remaining single block.
    EXPECT_EQ(stored["squareData"][0]["id"], 0);
    EXPECT_EQ(stored["squareData"][1]["id"], 63);
    ASSERT_EQ(stored["blockData"].size(), 2u);
    EXPECT_EQ(stored["blockData"][1]["id"], 5);
}

// Square 39 is the gap in row 4, so holding the piece there previews a clear without dropping it.
// The pause comes while the piece is still held, and each stored square must have colour 1.
TEST_F(SavedGameTest, LeavingDuringAPreviewStoresTheColoursShown) {
    LaunchWith(Row(4, {7}), {1, 1, 1});
    app::BoardDriver hand(app_->automation());
    ASSERT_FALSE(hand.Press(0));
    ASSERT_FALSE(hand.MoveTo(39));
    app_->engine().Pause();  // leaving mid-drag saves what is shown
    const std::string stored = *StoreNow().Load("GameSaveData");
    auto json = engine::ParseJson(stored);
    ASSERT_TRUE(json);
    for (auto& sq : (*json)["squareData"]) EXPECT_EQ(sq["colorType"], 1) << engine::DumpJson(sq);
}

// A level below "none" can only come from a damaged record; it must not turn the next clear's points
// negative.
TEST_F(SavedGameTest, AResumedComboContinuesAndABrokenOneStartsAtTheFirstLevel) {
    struct Case {
        int stored, level, score;
    };
    // Level 3 moves on to 4, and the line pays 10 * 5. A stored -7 counts as no combo and moves to
    // level 0; taken literally it would become -6 and pay 10 * -5, leaving the drop at -49.
    for (const Case c : {Case{3, 4, 1 + 10 * 5}, Case{-7, 0, 1 + 10}}) {
        LaunchWith(Row(0, {0}), {1, 1, 1}, 0, R"(, "continueCrush": )" + std::to_string(c.stored));
        Drag(0, 0);
        EXPECT_EQ(Save().continueCrush, c.level) << c.stored;
        EXPECT_EQ(Field().GetBlockCrush().score, c.score) << c.stored;
        EXPECT_EQ(Save().curScore, c.score) << c.stored;
        FreshData();
    }
}

// A log-off resets the record and stores it at once, while the board still shows the old game.
TEST_F(SavedGameTest, ARecordResetUnderTheRunningBoardIsStoredAsAFreshGame) {
    LaunchWith({0, 9, 63}, {5, 6, 1}, 120);
    auto* saved = GameSaveDataManager::Instance();
    saved->ResetData();
    // Saving must not gather the three squares and three pieces of the old board into the record
    // that was just reset.
    saved->Save();
    engine::Json stored = StoredJson("GameSaveData");
    EXPECT_TRUE(stored["squareData"].empty()) << engine::DumpJson(stored["squareData"]);
    EXPECT_TRUE(stored["blockData"].empty()) << engine::DumpJson(stored["blockData"]);
    EXPECT_EQ(stored["curScore"], 0);
}

// Each bad entry is dropped by itself and the rest of the record stays. Square 99 is off the
// board, and square 5 has an unknown colour, which leaves square 6. Shape 999 is skipped, but
// shape 1 is kept and given an existing colour in place of 42.
TEST_F(SavedGameTest, UnknownSquaresShapesAndColoursAreSkippedWithALogLine) {
    LogCapture log;
    Store("UserGameData", kVeteran);
    Store("GameSaveData", R"({"validColors": [0, 9, 2], "squareData": [{"id": 99, "colorType": 0},
        {"id": 5, "colorType": 7}, {"id": 6, "colorType": 2}], "blockData": [{"id": 999, "colorType": 1},
        {"id": 1, "colorType": 42}]})");
    Launch();
    EXPECT_EQ(Filled(), 1);
    EXPECT_TRUE(Sq(6)->block);
    ASSERT_EQ(Field().GetCubeGroup().size(), 1u);
    BlockGroup* kept = Field().GetCubeGroup()[0];
    EXPECT_EQ(kept->Data.id, 1);
    EXPECT_EQ(kept->FirstBlockColor(), BlockColorType::blue);  // colour 42 does not exist
    EXPECT_TRUE(log.Contains("square 99"));
    EXPECT_TRUE(log.Contains("999"));
    // The kept piece may sit in either of the first two slots, since the entry before it was
    // skipped. Dropping it forces a new deal, which must not use the unknown colour 9 from
    // validColors.
    Drag(Slot(0) ? 0 : 1, 20);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    for (auto* g : Field().GetCubeGroup()) EXPECT_LE(static_cast<int>(g->FirstBlockColor()), 4);
}

// Skipping both entries leaves nothing to drop, and since new pieces come when the last one is
// played, the game could not go on without a deal at launch.
TEST_F(SavedGameTest, ATrayOfOnlyUnknownShapesIsDealtAfresh) {
    LaunchWith({}, {500, 600});
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
}

// Unlike a single unknown entry, members of the wrong type cost the whole record. The launch still
// succeeds, with an empty score and a full tray, and the log names the record.
TEST_F(SavedGameTest, DamagedSavedGameStartsAFreshGame) {
    LogCapture log;
    Store("UserGameData", kVeteran);
    Store("GameSaveData", R"({"curScore": "lots", "squareData": 5})");
    Launch();
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    EXPECT_TRUE(log.Contains("GameSaveData"));
}
