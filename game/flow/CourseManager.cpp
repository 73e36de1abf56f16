/*
 * Runs the lesson as a small state machine on the saved tutorialStep: -1 waits for the first move,
 * 0 for the second, and 1 means it is over. Inits lays out the first move, and CheckCourse then
 * starts the overlay one frame later with a ghost of the piece to drag. After a drop
 * CheckCourseFinish advances the step, and either has DelaySpwan lay out the second board or marks
 * the lesson as passed and opens the field. The squares left open and the pieces made touchable
 * have to match the move being shown.
 */
#include "game/flow/CourseManager.h"

#include <algorithm>

#include "framework/assets/PoolManager.h"
#include "framework/assets/ResManager.h"
#include "framework/core/Utils.h"
#include "framework/popups/PopupManager.h"
#include "game/board/Block.h"
#include "game/board/BlockGroup.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/Course.h"
#include "game/rewards/RedEnvelopeBorderForFirst.h"
#include "game/rewards/RedManager.h"
#include "platform/AdManager.h"
#include "platform/PlatformDataHelper.h"
#include "platform/TrackHelper.h"

namespace Game {
namespace {

// The first layout: rows 3 to 5 full but for a gap in column 3, one colour per row.
constexpr int kFirstRows[] = {3, 4, 5};
// Paired by index with kFirstRows: row 3 is blue, row 4 green and row 5 orange. A row added there
// needs a colour here.
constexpr BlockColorType kFirstRowColors[] = {BlockColorType::blue, BlockColorType::green,
                                              BlockColorType::orange};
constexpr int kFirstGapColumn = 3;
// The second layout: columns 3 to 6 full but for a gap in row 3, one colour per column.
constexpr int kSecondColumns[] = {3, 4, 5, 6};
// Paired by index with kSecondColumns, from blue in column 3 to pink in column 6.
constexpr BlockColorType kSecondColumnColors[] = {BlockColorType::blue, BlockColorType::green,
                                                  BlockColorType::orange, BlockColorType::pink};
constexpr int kSecondGapRow = 3;
// The rest of the gap's row, so that the drop completes that row as well as the four columns.
constexpr BlockColorType kSecondRowColor = BlockColorType::purple;
// The lesson's tray: the piece to move first in slot 0, the second in slot 1, one only shown in slot 2.
constexpr int kLessonShapes[] = {CourseManager::kFirstShape, CourseManager::kSecondShape,
                                 CourseManager::kShownShape};
// Paired by slot with kLessonShapes, so the first piece is green, the second orange and the shown
// one blue. Both arrays need an entry for each of the kTraySlots slots.
constexpr BlockColorType kLessonColors[] = {BlockColorType::green, BlockColorType::orange,
                                            BlockColorType::blue};

// Returns the live record, so changes made through it stay in memory until SaveUser runs.
UserGameData& User() {
    return UserGameDataManager::Instance()->data;
}

void SaveUser() {
    UserGameDataManager::Instance()->Save();
}

// Row by row, the order in which GetSquares is indexed. A column of colMax or more would land in
// the next row.
int SquareId(int row, int col) {
    return row * colMax + col;
}

void SetTouchable(BlockGroup* piece, bool touchable) {
    if (piece && piece->blockGroupBox2D) piece->blockGroupBox2D->SetEnabled(touchable);
}

// The lesson's current piece: the one in slot 0 at first and, once that has been dropped, the one
// in slot 1. Both the ghost and the unlocking of the next piece rely on this.
BlockGroup* FirstOfferedPiece(const GameField& field) {
    for (auto& g : field.CubeGroups())
        if (g) return g.get();
    return nullptr;
}

// An id outside the board gives the zero vector instead of reading past the list. The sign is
// tested before the cast, which would turn -1 into a huge index.
engine::Vec3 SquarePosition(const GameField& field, int id) {
    const auto& squares = field.GetSquares();
    return id >= 0 && id < static_cast<int>(squares.size())
               ? squares[static_cast<std::size_t>(id)]->transform()->position()
               : engine::Vec3{};
}

engine::Vec3 SlotPosition(const GameField& field, int slot) {
    return slot >= 0 && slot < static_cast<int>(field.touchFields.size())
               ? field.touchFields[static_cast<std::size_t>(slot)]->position()
               : engine::Vec3{};
}

}  // namespace

void CourseManager::Inits() {
    GameField* field = GameField::inst.get();
    // IsOnCourse stands first because it also creates the overlay that CheckCourse needs below.
    if (IsOnCourse(CourseType::FirstPut) && field) {
        // A lesson left halfway starts over: a saved step of 0 goes back to -1, since the board is
        // laid out for the first move again.
        User().tutorialStep = -1;
        SaveUser();
        LayOutFirstMove();
    }
    CheckCourse();
}

// Whatever the board's own start put there (a restored game or a fresh tray) makes way for the lesson.
void CourseManager::LayOutFirstMove() {
    // The caller must have checked that the field exists.
    GameField& field = *GameField::inst;
    field.InitBoard();
    std::vector<int> ids;
    for (int row : kFirstRows)
        for (int col = 0; col < colMax; ++col)
            if (col != kFirstGapColumn) ids.push_back(SquareId(row, col));
    field.InitBoardForCourse(ids);
    const auto& squares = field.GetSquares();
    for (std::size_t k = 0; k < std::size(kFirstRows); ++k)
        for (int col = 0; col < colMax; ++col)
            if (col != kFirstGapColumn)
                squares[static_cast<std::size_t>(SquareId(kFirstRows[k], col))]->SpawnBlock(
                    BlockType::Normal, kFirstRowColors[k]);
    // Just the piece in slot 0 can be picked up. CheckCourseFinish unlocks the next one after the
    // drop.
    for (int slot = 0; slot < GameField::kTraySlots; ++slot) {
        field.SpawnGroupForce(slot, kLessonShapes[slot], kLessonColors[slot]);
        if (slot > 0) SetTouchable(field.PieceAt(static_cast<std::size_t>(slot)), false);
    }
    // All squares are closed before the gap is opened; the other way round the gap would be closed
    // as well. The open squares are column 3 of rows 3, 4 and 5, where the vertical bar of three
    // fits.
    field.SetAllSquare(false);
    for (int row : kFirstRows) field.OpenOneSquareForCourse(SquareId(row, kFirstGapColumn));
}

// More than a query: while the lesson is pending it also sets isCourse and makes sure that the
// overlay and the ghost's template are there.
bool CourseManager::IsOnCourse(CourseType type) {
    if (type != CourseType::FirstGame && type != CourseType::FirstPut) return false;
    if (IsCoursePass(type)) return false;
    isCourse = true;
    SpawnCourse();
    return true;
}

// A list too short to hold the type counts as not passed, so a new player's empty list needs no
// setup.
bool CourseManager::IsCoursePass(CourseType type) const {
    const auto& flags = User().courseFlags;
    const auto i = static_cast<std::size_t>(type);
    return i < flags.size() && flags[i] == 1;
}

// Missing entries are filled with 0. Passing FirstPut on an empty list gives {0, 1}, which leaves
// FirstGame unpassed.
void CourseManager::PassCourse(CourseType type) {
    auto& flags = User().courseFlags;
    const auto i = static_cast<std::size_t>(type);
    while (flags.size() <= i) flags.push_back(0);
    flags[i] = 1;
    SaveUser();
}

// The old overlay and a routine still waiting are stopped first, so two guides never run at once.
// The step must be up to date before the new routine reads it on the next frame.
void CourseManager::CheckCourse() {
    CloseCourse();
    isCourse = false;
    if (_courseCor) StopCoroutine(_courseCor);
    _courseCor = StartCoroutine(DelayFirstCourse());
}

void CourseManager::CloseCourse() {
    if (Course* overlay = course.get()) overlay->CloseCourse();
}

// What is already there is kept, so repeated calls do not create a second overlay.
void CourseManager::SpawnCourse() {
    auto* registry = TarnFramework::ResManager::Instance();
    if (!course) course = registry->CreateEntity<Course>(kCourseTemplate, transform());
    if (!blockGroup) {
        GameField* field = GameField::inst.get();
        if (field && field->blockGroupTemplate) blockGroup = field->blockGroupTemplate;
    }
}

engine::Routine CourseManager::DelayFirstCourse() {
    co_await engine::NextFrame{};
    // Looked up after the wait, because the field or the overlay may have gone during that frame.
    GameField* field = GameField::inst.get();
    Course* overlay = course.get();
    if (!field || !overlay) co_return;
    const int step = User().tutorialStep;
    // Steps other than -1 and 0 start no guide, which is how CheckCourse stays quiet after the
    // lesson.
    if (step == -1) {
        MakeGhost();
        overlay->OnCourseForSingleFingerMove(SlotPosition(*field, 0), SquarePosition(*field, kFirstTarget),
                                             kFingerMoveSeconds);
    } else if (step == 0) {
        MakeGhost();
        // A bar of four over columns 3 to 6 has its middle at 4.5, between two squares, so the
        // finger aims at the midpoint of both.
        const engine::Vec3 left = SquarePosition(*field, kSecondTargetLeft);
        const engine::Vec3 right = SquarePosition(*field, kSecondTargetRight);
        overlay->OnCourseForSingleFingerMove(SlotPosition(*field, 1), (left + right) * 0.5f,
                                             kFingerMoveSeconds);
    }
}

// A translucent copy of the piece to move, in its drag layout and colour, made out of sight.
void CourseManager::MakeGhost() {
    GameField* field = GameField::inst.get();
    Course* overlay = course.get();
    BlockGroup* piece = field ? FirstOfferedPiece(*field) : nullptr;
    if (!overlay || !piece) return;
    // Falls back to the fixed template name when the field had no template to give.
    const std::string name = blockGroup ? blockGroup->name : kGhostTemplate;
    auto* ghost =
        TarnFramework::PoolManager::Instance()->CreateObject<BlockGroup>(name, true, transform(), "");
    if (!ghost) return;
    ghost->transform()->SetPosition(Course::kGhostParked);
    ghost->transform()->SetLocalRotationZ(0);
    ghost->InitWithData(piece->Data);
    // Not a piece to play: no touch area, and no sparkles of a newly offered piece.
    SetTouchable(ghost, false);
    if (ghost->showEffect) ghost->showEffect->gameObject()->SetActive(false);
    ghost->Larger();
    ghost->SetTargetColor(piece->FirstBlockColor());
    ghost->SetCubeAlpha(0.7f);
    // The overlay owns the ghost from here and recycles it in DestroyGhost. The pointer is
    // overwritten, so an earlier ghost must have been released first, as CheckCourse does.
    overlay->sthOnFinger = ghost;
}

void CourseManager::CheckCourseFinish() {
    CloseCourse();
    // Once the lesson is passed, drops end here and the step no longer changes.
    if (!IsOnCourse(CourseType::FirstPut)) return;
    CloseCourse();
    GameField* field = GameField::inst.get();
    // A reference into the record, so the increment changes the saved step itself; SaveUser at the
    // end writes it out.
    int& step = User().tutorialStep;
    step += 1;
    if (field) SetTouchable(FirstOfferedPiece(*field), true);
    if (step == 0) {
        StartCoroutine(DelaySpwan());
        // Runs after the increment, so the new guide reads step 0. It waits one frame, while
        // DelaySpwan waits for the board to empty, so the finger may start before the second
        // layout is in place.
        CheckCourse();
        TrackHelper::Guide(0);
    } else if (step == 1) {
        AdManager::Instance()->ShowBanner(false);
        PassCourse(CourseType::FirstPut);
        if (field) {
            field->SetAllSquare(true);
            field->RefreshBlock(false);
        }
        TrackHelper::Guide(1);
        TarnFramework::Utils::DelayInvoke(this, RedEnvelopeBorderForFirst::kOfferDelay,
                                          [this] { ShowRedBorder(); });
    }
    SaveUser();
}

engine::Routine CourseManager::DelaySpwan() {
    // The blocks of the first move must be gone before new ones are spawned on the same squares. A
    // missing field keeps the routine waiting.
    co_await engine::WaitUntil{[] {
        GameField* field = GameField::inst.get();
        if (!field) return false;
        for (Square* sq : field->GetSquares())
            if (sq->block) return false;
        return true;
    }};
    GameField* field = GameField::inst.get();
    if (!field) co_return;
    const auto& squares = field->GetSquares();
    // Columns 3 to 6 are filled except in row 3, and the next loop fills row 3 outside those
    // columns. Four squares stay empty, and the horizontal bar of four placed there completes row
    // 3 and all four columns.
    for (int row = 0; row < rowMax; ++row) {
        if (row == kSecondGapRow) continue;
        for (std::size_t k = 0; k < std::size(kSecondColumns); ++k)
            squares[static_cast<std::size_t>(SquareId(row, kSecondColumns[k]))]->SpawnBlock(
                BlockType::Normal, kSecondColumnColors[k]);
    }
    for (int col = 0; col < colMax; ++col)
        if (std::find(std::begin(kSecondColumns), std::end(kSecondColumns), col) == std::end(kSecondColumns))
            squares[static_cast<std::size_t>(SquareId(kSecondGapRow, col))]->SpawnBlock(BlockType::Normal,
                                                                                        kSecondRowColor);
    field->SetAllSquare(false);
    for (int col : kSecondColumns) field->OpenOneSquareForCourse(SquareId(kSecondGapRow, col));
}

void CourseManager::SpawnBlockCourse() {
    StartCoroutine(DelaySpwan());
}

void CourseManager::ShowRedBorder() {
    // Checked when the delay ends, so the conditions of that moment decide.
    if (!PlatformDataHelper::IsRedVersion() || !RedManager::Instance()->IsNuserRedEnable()) return;
    // The tray's pieces go home first so none is left lifted under the popup.
    if (GameField* field = GameField::inst.get())
        for (BlockGroup* piece : field->GetCubeGroup()) piece->ResetPosition();
    RedEnvelopeBorderForFirst::Offer();
}

}  // namespace Game
