#include "tests/game/support/GameFixture.h"

#include "game/screens/GameUIManager.h"
#include "platform/AdManager.h"

using namespace Game;

namespace {
class BoardTest : public GameFixture {
  protected:
    // Both records must be stored before Launch, since the game builds its board and tray from
    // them. A shorter shapes list gives a tray with fewer pieces.
    void LaunchWith(const std::vector<int>& squares, const std::vector<int>& shapes, int score = 0) {
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame(squares, shapes, score));
        Launch();
    }
};

}  // namespace

TEST_F(BoardTest, BoardAndTrayLayoutFollowThePitch) {
    LaunchWith({}, {5, 22, 1});
    // The pitch is 0.78 and the origin is the middle of the board. Square 19 is row 2, column 3,
    // so x = (3 - 3.5) * 0.78 = -0.39 and y = (3.5 - 2) * 0.78 = 1.17.
    EXPECT_NEAR(Sq(19)->transform()->localPosition().x, -0.39f, 1e-5);
    EXPECT_NEAR(Sq(19)->transform()->localPosition().y, 1.17f, 1e-5);
    EXPECT_EQ(Sq(19)->Delta.row, 2);
    EXPECT_EQ(Sq(19)->Delta.col, 3);
    EXPECT_NEAR(Sq(0)->transform()->localPosition().x, -2.73f, 1e-5);
    EXPECT_NEAR(Sq(63)->transform()->localPosition().y, -2.73f, 1e-5);
    // Seven pitches, the distance between the centres of the outer columns.
    EXPECT_NEAR(Field().fieldRect.width, 5.46f, 1e-4);
    BlockGroup* bar3 = Slot(0);
    ASSERT_NE(bar3, nullptr);
    ASSERT_EQ(bar3->cubes.size(), 3u);
    // SmallPos spaces the cubes half a pitch apart and LargePos a full pitch, so the first of
    // three lies at -0.39 and at -0.78.
    EXPECT_NEAR(bar3->cubes[0]->SmallPos.x, -0.39f, 1e-5);
    EXPECT_NEAR(bar3->cubes[2]->SmallPos.x, 0.39f, 1e-5);
    EXPECT_NEAR(bar3->cubes[0]->LargePos.x, -0.78f, 1e-5);
    EXPECT_NEAR(Slot(1)->container->localScale().x, 0.7f, 1e-6);  // five wide
    EXPECT_NEAR(bar3->container->localScale().x, 1.0f, 1e-6);
}

TEST_F(BoardTest, DraggedPieceIsLiftedAndSnapsOntoFreeSquares) {
    LaunchWith({}, {5, 1, 1});
    app::BoardDriver hand(app_->automation());
    // Press and MoveTo return a value that tests as false on success.
    ASSERT_FALSE(hand.Press(0));
    BlockGroup* piece = Slot(0);
    EXPECT_NEAR(piece->tempUpPos, 0.39f + piece->tempUpFactor, 1e-5);
    EXPECT_NEAR(piece->cubes[0]->transform()->localScale().x, 0.95f, 1e-6);
    ASSERT_FALSE(hand.MoveTo(10));
    for (int id : {10, 11, 12}) EXPECT_TRUE(Sq(id)->shadow->activeSelf()) << id;
    EXPECT_FALSE(Sq(13)->shadow->activeSelf());
    EXPECT_TRUE(piece->EnablePut());
    hand.Release();
    for (int id : {10, 11, 12}) ASSERT_TRUE(Sq(id)->block) << id;
    EXPECT_EQ(Sq(10)->block->blockColorType, BlockColorType::green);
    EXPECT_FALSE(Sq(10)->shadow->activeSelf());
    EXPECT_EQ(Save().step, 1);
    EXPECT_EQ(Save().curScore, 3);
    EXPECT_TRUE(Played("kCatch"));
    EXPECT_TRUE(Played("kPut"));
}

TEST_F(BoardTest, DropOffTheBoardOrOnBlocksSendsThePieceBack) {
    LaunchWith({20}, {5, 1, 1});
    app::BoardDriver hand(app_->automation());
    ASSERT_FALSE(hand.Press(0));
    // 3.9 is five pitches, while the centre of the bottom row lies 3.5 pitches below the middle.
    hand.MovePointerTo({0, Field().transform()->position().y - 3.9f, 0});  // below the board
    for (auto* sq : Field().GetSquares()) EXPECT_FALSE(sq->shadow->activeSelf());
    hand.Release();
    // The return takes time, so position and scale are read after it. The cubes are then back at
    // 0.5, from 0.95 in the hand.
    Wait(0.35);
    EXPECT_NEAR(Slot(0)->transform()->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(Slot(0)->cubes[0]->transform()->localScale().x, 0.5f, 1e-6);
    // Over an occupied square: no shadow, no drop.
    Drag(0, 19);
    // The bar would cover 19, 20 and 21, and 20 is taken.
    EXPECT_EQ(Filled(), 1);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    EXPECT_EQ(Save().step, 0);
}

TEST_F(BoardTest, PreviewShowsTheLinesADropWouldCompleteAndResetsWhenMovedOn) {
    // Row 2 and column 5 each miss only square 21.
    LaunchWith(Join(Row(2, {5}), Col(5, {2})), {1, 1, 1});
    app::BoardDriver hand(app_->automation());
    ASSERT_FALSE(hand.Press(0));
    ASSERT_FALSE(hand.MoveTo(21));
    // The preview recolours blocks already on the board, so moving on has to give them back both
    // their own colour and their normal look.
    const BlockColorType pieceColor = Slot(0)->FirstBlockColor();
    for (int id : Join(Row(2, {5}), Col(5, {2}))) {
        ASSERT_TRUE(Sq(id)->block);
        EXPECT_EQ(Sq(id)->block->blockColorType, pieceColor) << id;
        EXPECT_EQ(Sq(id)->block->spRenderer->material->look, engine::Look::Bright) << id;
    }
    EXPECT_TRUE(Sq(21)->shadow->activeSelf());
    ASSERT_FALSE(hand.MoveTo(63));  // completes nothing
    for (int id : Join(Row(2, {5}), Col(5, {2}))) {
        EXPECT_EQ(Sq(id)->block->blockColorType, BlockColorType::blue) << id;
        EXPECT_EQ(Sq(id)->block->spRenderer->material->look, engine::Look::Normal) << id;
    }
    hand.Release();
}

TEST_F(BoardTest, FitStatusHintsAndTheRefreshHint) {
    // Only squares 0..2 are free: the bar of three fits once, the others nowhere.
    std::vector<int> filled;
    for (int i = 3; i < 64; ++i) filled.push_back(i);
    LaunchWith(filled, {5, 22, 13});
    EXPECT_EQ(Slot(0)->Status, GroupStatus::OnlyOne);
    EXPECT_EQ(Slot(1)->Status, GroupStatus::Disable);
    EXPECT_EQ(Slot(2)->Status, GroupStatus::Disable);
    EXPECT_EQ(Slot(1)->cubes[0]->spRenderer->material->look, engine::Look::Grey);
    EXPECT_TRUE(Slot(0)->isHint);
    // The one place left for slot 0 is lit up on the board.
    for (int id : {0, 1, 2}) EXPECT_TRUE(Sq(id)->selected->activeSelf()) << id;
    EXPECT_TRUE(GameUIManager::inst->refreshHintShown());
}

// A piece's blocks show its status after every status pass, also when a clear lets a greyed piece fit again
// and when the pool hands a piece back with new blocks; its hint squares line up with its blocks one by one.
TEST_F(BoardTest, TrayBlocksFollowTheirPieceThroughStatusPassesClearsAndReuse) {
    auto looksMatch = [](BlockGroup* piece) {
        const engine::Look want =
            piece->Status == GroupStatus::Disable ? engine::Look::Grey : engine::Look::Normal;
        for (Block* b : piece->cubes)
            if (b->spRenderer->material->look != want) return false;
        return true;
    };
    auto hintsLineUp = [](BlockGroup* piece) {
        if (piece->TargetSquares.size() != piece->cubes.size()) return false;
        const Square* first = piece->TargetSquares[0];
        const Block* firstBlock = piece->cubes[0];
        for (std::size_t k = 0; k < piece->cubes.size(); ++k)
            if (piece->TargetSquares[k]->Delta.row - piece->cubes[k]->Delta.row !=
                    first->Delta.row - firstBlock->Delta.row ||
                piece->TargetSquares[k]->Delta.col - piece->cubes[k]->Delta.col !=
                    first->Delta.col - firstBlock->Delta.col)
                return false;
        return true;
    };
    std::vector<int> filled;
    for (int i = 3; i < 64; ++i) filled.push_back(i);
    LaunchWith(filled,
               {5, 22, 27});  // the bar of three fits in row 0 only; the bar of five and the L nowhere
    for (int pass = 0; pass < 2; ++pass) {
        Field().UpdateGroupStatus(false);
        ASSERT_EQ(Slot(1)->Status, GroupStatus::Disable);
        EXPECT_TRUE(looksMatch(Slot(1)) && looksMatch(Slot(2))) << pass;
    }
    Drag(0, 0);  // completes every line: the board empties and both pieces fit again
    ASSERT_EQ(Filled(), 0);
    for (BlockGroup* piece : Field().GetCubeGroup()) {
        EXPECT_EQ(piece->Status, GroupStatus::Enable);
        EXPECT_TRUE(looksMatch(piece)) << piece->Data.id;
        EXPECT_TRUE(hintsLineUp(piece)) << piece->Data.id;
    }
    // Greyed again on a nearly full board, the bar of five goes back to the pool and comes back with new
    // blocks as a bar of five that still fits nowhere. (The dropped piece is reusable by then and is taken
    // first, for the single block.)
    Wait(0.2);
    Field().InitBoardForCourse(filled);
    Field().UpdateGroupStatus(false);
    BlockGroup* greyed = Field().PieceAt(0);
    ASSERT_EQ(greyed->Data.id, 22);
    ASSERT_EQ(greyed->Status, GroupStatus::Disable);
    Field().SpawnGroupForce(0, 1, BlockColorType::blue);
    Wait(0.2);
    Field().SpawnGroupForce(0, 22, BlockColorType::blue);
    ASSERT_EQ(Field().PieceAt(0), greyed);  // the same pooled piece
    Field().UpdateGroupStatus(false);
    ASSERT_EQ(greyed->Status, GroupStatus::Disable);
    EXPECT_TRUE(looksMatch(greyed));
}

TEST_F(BoardTest, RefreshHintNeedsAnItemAndRefreshesLeft) {
    std::vector<int> filled;
    for (int i = 3; i < 64; ++i) filled.push_back(i);
    // Board and tray are those of the test before, where the hint does show, so the item count of
    // 0 is what holds it back.
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "refreshItemCount": 0})");
    Store("GameSaveData", SavedGame(filled, {5, 22, 13}));
    Launch();
    EXPECT_FALSE(GameUIManager::inst->refreshHintShown());
}

TEST_F(BoardTest, EmptyingTheTrayDealsAFreshTrayAndChecksIt) {
    LaunchWith({}, {1});
    Drag(0, 27);
    // The drop uses up the only piece. One block on the board leaves plenty of room, so the check
    // does not end the game.
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
}

TEST_F(BoardTest, MovesAreRefusedWhileMaskedOrOutsidePlay) {
    LaunchWith({}, {1, 1, 1});
    AdMask::SetMasking(true);
    Drag(0, 0);
    AdMask::SetMasking(false);
    EXPECT_EQ(Filled(), 0);
    Wait(0.35);
    EXPECT_NEAR(Slot(0)->transform()->localPosition().y, 0, 1e-4);  // sent back to its slot
    // The masked drag may already have played kCatch, so the counts before and after are compared.
    const auto catches = std::count(Sounds().begin(), Sounds().end(), "kCatch");
    GameDataManager::SetGameProcess(GameProcess::Over);
    Drag(1, 0);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), "kCatch"), catches);  // not even picked up
}

TEST_F(BoardTest, JamWithRefreshSetThatFitsNowhereStillOffersThreeDisabledPieces) {
    std::vector<int> full;
    for (int i = 0; i < 64; ++i) full.push_back(i);
    LaunchWith(full, {13});
    // No shape fits a full board, yet the deal must still fill all three slots.
    Field().RefreshBlock(false);
    ASSERT_EQ(Field().GetCubeGroup().size(), 3u);
    for (auto* g : Field().GetCubeGroup()) EXPECT_EQ(g->Status, GroupStatus::Disable);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);  // no game-over check
}

TEST_F(BoardTest, RefreshPrefersShapesThatFit) {
    // Only one single square is free: the single block is the only refresh shape that fits.
    std::vector<int> filled;
    for (int i = 1; i < 64; ++i) filled.push_back(i);
    LaunchWith(filled, {13});
    Field().RefreshBlock(false);
    ASSERT_EQ(Field().GetCubeGroup().size(), 3u);
    // One shape may be dealt three times over, since nothing else fits square 0.
    for (auto* g : Field().GetCubeGroup()) EXPECT_EQ(g->Data.id, 1);
}

TEST_F(BoardTest, BlocksReusedFromThePoolAfterAClearCarryNoMarkAndNoLook) {
    // Row 7 misses its last square: the drop there clears it, and its eight blocks go back to the pool
    // marked for clearing and with the bright look of the preview.
    LaunchWith(Row(7, {7}), {1, 1, 1});
    Drag(0, 63);
    ASSERT_EQ(Filled(), 0);
    Wait(0.2);
    // The game scene is entered again in the same process, with a full board and a single block.
    engine::List<SquareSaveData> full;
    for (int id = 0; id < squareCount; ++id) full.push_back({id, BlockColorType::blue});
    // The new scene is built from the save in memory, so the save has to be changed before
    // LoadScene.
    Save().squareData = full;
    Save().blockData = engine::List<BlockSaveData>{{1, BlockColorType::green}};
    app_->engine().LoadScene(1);
    Frames(3);
    ASSERT_EQ(Filled(), squareCount);
    // A reused block could sit on any square, so all 64 are checked.
    for (auto* sq : Field().GetSquares()) {
        EXPECT_FALSE(sq->block->isPreCrush) << sq->id;
        EXPECT_EQ(sq->block->spRenderer->material->look, engine::Look::Normal) << sq->id;
    }
    ASSERT_TRUE(Slot(0));
    EXPECT_EQ(Slot(0)->Status, GroupStatus::Disable);
    // A mark carried over would count as free room, the single block would seem to fit, and the
    // game would not end.
    Field().UpdateGroupStatus(true);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
}

TEST_F(BoardTest, APieceReusedFromThePoolTakesTheLayoutOfItsNewShape) {
    LaunchWith({}, {22});
    ASSERT_NEAR(Slot(0)->container->localScale().x, 0.7f, 1e-6);
    Field().SpawnGroupForce(0, 1, BlockColorType::blue);  // the bar of five goes back to the pool
    // The bar needs time to get back to the pool, or the second spawn could not take it up again.
    Wait(0.2);
    Field().SpawnGroupForce(0, 1, BlockColorType::blue);  // and comes back as a single block
    BlockGroup* single = Slot(0);
    ASSERT_TRUE(single);
    EXPECT_NEAR(single->container->localScale().x, 1.0f, 1e-6);
    ASSERT_EQ(single->cubes.size(), 1u);
    EXPECT_NEAR(single->cubes[0]->transform()->localScale().x, 0.5f, 1e-6);
}

TEST_F(BoardTest, APieceWhoseOnlyPlaceIsTheBottomRightCornerIsOfferedThere) {
    std::vector<int> filled;
    for (int i = 0; i < 61; ++i) filled.push_back(i);
    LaunchWith(filled, {5, 4});  // a bar of three across, and one down
    EXPECT_EQ(Slot(0)->Status, GroupStatus::OnlyOne);
    ASSERT_EQ(Slot(0)->TargetSquares.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(Slot(0)->TargetSquares[k]->id, 61 + static_cast<int>(k));
    // Three down needs three free squares in one column, and no column has more than one.
    EXPECT_EQ(Slot(1)->Status, GroupStatus::Disable);
    Drag(0, 61);  // fills the board: every row and every column is complete
    // Eight rows and eight columns clear at once, for 3 + 10 * 16 = 163 points with no combo. Each
    // block lies on two lines but is removed once.
    EXPECT_EQ(Field().GetBlockCrush().crushCount, rowMax + colMax);
    EXPECT_EQ(Field().GetBlockCrush().score, 3 + 10 * (rowMax + colMax));
    EXPECT_EQ(Filled(), 0);
}
