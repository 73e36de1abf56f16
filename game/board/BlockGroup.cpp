/*
 * Builds an offered piece out of pooled blocks and takes it through touch, drag and release. Touch
 * events reach BlockGroupHelper, which passes them to its BlockGroup; the piece then resizes and
 * moves itself and tells the rest of the game through its static events. InitWithData has to run
 * before the piece can be dragged or tested, since it fills the cell data, block list and shape
 * that the other methods read. A release ends either in a put, when every block has a square, or
 * in a tween back to the slot.
 */
#include "game/board/BlockGroup.h"

#include <algorithm>
#include <limits>

#include "engine/tween/Tween.h"
#include "framework/assets/PoolManager.h"
#include "framework/assets/PooledOriginal.h"
#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/screen/CanvasExtensions.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Saturating.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "platform/AdManager.h"

namespace Game {
namespace {
// Without a field the default pitch stands in, so a piece can still be laid out.
engine::Vec2 PitchOf() {
    GameField* field = GameField::inst.get();
    return field ? field->sqSize : engine::Vec2{GameField::kDefaultPitch, GameField::kDefaultPitch};
}
bool Playing() {
    return GameDataManager::gameProcess() == GameProcess::Gameing;
}
// A player who drags with the piece right under the finger has it lifted by nothing; the lesson's guide shows
// the lifted drag, so the lesson keeps it.
bool LiftsAboveFinger() {
    if (UserGameDataManager::Instance()->data.dragHabit != DragHabit::Regular) return true;
    CourseManager* course = CourseManager::Instance();
    return course && !course->IsCoursePass(CourseType::FirstPut);
}
}  // namespace

void BlockGroup::InitWithData(const BlockGroupData& data) {
    MakeBlocks(data, nullptr);
}

void BlockGroup::InitWithData(const BlockGroupData& data, BlockColorType color) {
    MakeBlocks(data, &color);
}

// A null color sets only the block type and its normal sprite; otherwise shown and origin colours
// are both set.
void BlockGroup::MakeBlocks(const BlockGroupData& data, const BlockColorType* color) {
    Data = data;
    const float s = PitchOf().x, h = s * kTrayBlockScale;
    engine::Transform* parent = container ? container : transform();
    cubes.clear();
    // The mask starts without cells and gains one per block really made, so the fit test matches
    // what the player sees. Both cached answers describe the old blocks and are dropped here.
    shape_ = ShapeMask{0, data.row, data.column};
    placesKnown_ = false;
    blocksLookKnown_ = false;
    // The blocks' template is looked up once for the piece.
    static const std::string kBlockName = "Block";
    static TarnFramework::PooledOriginal blockOriginals;
    auto* pool = TarnFramework::PoolManager::Instance();
    TarnFramework::PoolObject* blockOriginal = blockOriginals.Get(*pool, kBlockName);
    for (int i = 0; i < data.row; ++i)
        for (int j = 0; j < data.column; ++j) {
            if (!data.Cell(i, j)) continue;
            // Made straight under the piece: one re-parent and one activation walk instead of two.
            Block* b = pool->CreateObject<Block>(blockOriginal, true, parent);
            if (!b) continue;
            // Offsets from the piece's middle, in cells. Three columns give dx -1, 0 and 1; two
            // rows give dy 0.5 and -0.5, the sign turned because row 0 is on top. Half-size blocks
            // sit half a pitch apart, so the tray copy keeps its proportions.
            const float dx = j - (data.column - 1) / 2.0f, dy = (data.row - 1) / 2.0f - i;
            b->SmallPos = {h * dx, h * dy, 0};
            b->LargePos = {s * dx, s * dy, 0};
            b->transform()->SetLocalPosition(b->SmallPos);
            b->transform()->SetLocalRotationZ(0);
            b->transform()->SetLocalScale({kTrayBlockScale, kTrayBlockScale, 0});
            b->Delta = Block::GroupDelta(i, j);
            b->ParentSquare = nullptr;
            b->isPreCrush = false;
            if (color)
                b->SetNormalOfColor(*color);
            else
                b->SetBlockType(BlockType::Normal, true);
            cubes.push_back(b);
            shape_.AddCell(i, j);
        }
    RefreshCubeScale();
    if (showEffect) {
        showEffect->gameObject()->SetActive(true);
        showEffect->Play();
    }
}

// Drag and release send the piece home when this is true, whereas outside play they return and
// leave it where it is.
bool BlockGroup::Refused() const {
    auto* popups = TarnFramework::PopupManager::Instance();
    return (popups && popups->IsShowing()) || AdMask::isMasking();
}

void BlockGroup::OnTheMouseDown() {
    if (TarnFramework::CanvasExtensions::IsPointerOverUIObject() || !Playing()) return;
    // The piece's only tween is its move back to the slot.
    if (returnTween) returnTween->Rewind();
    TarnFramework::AudioManager::Instance()->PlaySound("kCatch");
    Larger();
    GroupTouchedEvent.Invoke(this);
    CourseManager* course = CourseManager::Instance();
    if (course && course->IsOnCourse(CourseType::FirstPut)) course->CloseCourse();
}

void BlockGroup::OnTheMouseDrag() {
    if (Refused()) {
        ResetPosition();
        return;
    }
    if (!Playing()) return;
    for (Block* b : cubes)
        if (b->spRenderer) b->spRenderer->color = engine::Color::White();
    GameField* field = GameField::inst.get();
    engine::Camera* cam = engine::Camera::main();
    if (!field || !cam) return;
    const engine::Vec2 mouse = engine::Engine::Current().input().mousePosition();
    const engine::Vec3 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // Read before the piece is moved below, so the lift follows the height reached by the previous
    // drag step. At 7 above the slot the factor becomes 7 / 3.5 = 2; outside the range the last
    // factor stays.
    const float y = transform()->localPosition().y;
    const engine::Transform* slot = transform()->parent();
    const float slotY = slot ? slot->position().y : 0;
    if (y > 0 && y < field->fieldRect.yMax() - slotY) tempUpFactor = y / kLiftDivisor;
    Larger();
    const float s = field->sqSize.x;
    // Half the distance between the outer block centres, so those centres stop at the field's
    // edges. With pitch 1, four columns and a field from -4 to 4, x stays within -2.5 and 2.5. The
    // max keeps the upper bound from falling below the lower one, which std::clamp requires.
    const float halfW = s * (Data.column - 1) * 0.5f;
    const float x = std::clamp(p.x, field->fieldRect.xMin() + halfW,
                               std::max(field->fieldRect.xMin() + halfW, field->fieldRect.xMax() - halfW));
    // Needs the tempUpPos that Larger has just set: the blocks hang that far above the pivot, so
    // the pivot must stop that much lower.
    const float yTop = field->fieldRect.yMax() - field->sqSize.y * (Data.row - 1) * 0.5f - tempUpPos;
    const float yy = std::clamp(p.y, kLowestDragY, std::max(kLowestDragY, yTop));
    transform()->SetPosition({x, yy, 0});
    GroupDragEvent.Invoke(this);
}

void BlockGroup::OnTheMouseUp() {
    if (Refused()) {
        ResetPosition();
        return;
    }
    if (!Playing()) return;
    for (Block* b : cubes) {
        if (b->spRenderer) b->spRenderer->color = engine::Color::White();
        b->Down();
    }
    if (!EnablePut()) {
        CourseManager* course = CourseManager::Instance();
        if (course && course->IsOnCourse(CourseType::FirstPut)) course->CheckCourse();
        ResetPosition();
    } else {
        static const std::string kPutSound = "kPut";  // built once, not on every drop
        TarnFramework::AudioManager::Instance()->PlaySound(kPutSound);
        GroupPutEvent.Invoke(this);
        auto* saved = GameSaveDataManager::Instance();
        // Only a drop that was put counts as a step; a piece sent back to its slot changes nothing
        // in the save.
        SaturatingIncrement(saved->data.step);
        saved->SaveSoon();
    }
    if (GameField* field = GameField::inst.get()) {
        for (auto& g : field->CubeGroups())
            if (g && g->isHint) {
                g->ShowThisBlockSelected(true);
                break;
            }
        field->EnableBoardBlocks();
    }
    // The next drag starts without the height gained in this one.
    tempUpFactor = 0;
}

void BlockGroup::Smaller() {
    // Back to 1 first, because RefreshCubeScale sets a scale only for sides of four or five and
    // would leave an older one on shorter shapes.
    if (container) container->SetLocalScale(1);
    for (Block* b : cubes) {
        b->transform()->SetLocalScale({kTrayBlockScale, kTrayBlockScale, 0});
        b->transform()->SetLocalPosition(b->SmallPos);
        b->Down();
    }
    RefreshCubeScale();
}

void BlockGroup::RefreshCubeScale() {
    if (!container) return;
    constexpr int five = BlockGroupData::kMaxSide, four = five - 1;
    // The longest side decides, so five is tested before four. A five-long piece shows its blocks
    // at 0.5 * 0.7 = 0.35 of full size.
    if (Data.row == five || Data.column == five)
        container->SetLocalScale(kFiveLongTrayScale);
    else if (Data.row == four || Data.column == four)
        container->SetLocalScale(kFourLongTrayScale);
}

void BlockGroup::Larger() {
    if (container) container->SetLocalScale(1);
    // Half the piece's height plus the drag factor: three rows at pitch 1 with factor 2 give 3.5.
    // The lift goes to the blocks and not to the piece, whose own position keeps following the
    // finger.
    tempUpPos = LiftsAboveFinger() ? tempUpFactor + PitchOf().y * Data.row * 0.5f : 0;
    for (Block* b : cubes) {
        b->transform()->SetLocalScale({kDragBlockScale, kDragBlockScale, 0});
        b->transform()->SetLocalPosition(b->LargePos + engine::Vec3{0, tempUpPos, 0});
        b->Up();
    }
}

void BlockGroup::ResetPosition() {
    // An unfinished return is ended first, so two tweens never move the piece at once. Local zero
    // is the slot, the piece's parent.
    if (returnTween) returnTween->Kill();
    returnTween = engine::Tween::LocalMove(transform(), {0, 0, 0}, kReturnSeconds);
    Smaller();
}

bool BlockGroup::EnablePut() const {
    // The empty test is needed because all_of is true for an empty list, which would let a piece
    // without blocks be put.
    return !cubes.empty() &&
           std::all_of(cubes.begin(), cubes.end(), [](Block* b) { return b->ParentSquare; });
}

BoardBits BlockGroup::PlacesOn(BoardBits free) {
    // The answer is keyed by the free cells alone, so whatever changes shape_ must also clear
    // placesKnown_, as MakeBlocks and OnPoolReset do.
    if (!placesKnown_ || placesFree_ != free) {
        places_ = BoardModel::PlacesOn(free, shape_);
        placesFree_ = free;
        placesKnown_ = true;
    }
    return places_;
}

void BlockGroup::ShowOnBlocks(GroupStatus status) {
    for (Block* b : cubes) b->SetStatus(status);
    blocksLookKnown_ = true;
    blocksLook_ = LookOf(status);
    // The count lets SetStatus notice a changed number of blocks and paint them again even when
    // the look is the same.
    blocksLookCount_ = cubes.size();
}

void BlockGroup::SetOriginColor(BlockColorType color) {
    for (Block* b : cubes) b->SetOriginColor(color);
}

void BlockGroup::SetTargetColor(BlockColorType color) {
    // Changes the shown colour only; originColorType keeps the piece's own colour.
    for (Block* b : cubes) b->SetCubeColor(color);
}

void BlockGroup::ShowThisBlockSelected(bool show) {
    for (Square* sq : TargetSquares) sq->ShowSelected(show);
}

// Lasts until the next drag step or release in play, which sets the blocks back to opaque white.
void BlockGroup::SetCubeAlpha(float alpha) {
    for (Block* b : cubes)
        if (b->spRenderer) b->spRenderer->color = engine::Color(1, 1, 1, alpha);
}

void BlockGroup::SetCubeUp() {
    for (Block* b : cubes) b->Up();
}

engine::Vec3 BlockGroup::GetGroupCenter() const {
    if (cubes.empty()) return transform()->position();
    // Middle of the bounding box, not the average of the blocks: x positions 0, 0 and 1 give 0.5.
    // The limits start inverted so the first block replaces them all.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Block* b : cubes) {
        const engine::Vec3 p = b->transform()->position();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0};
}

BlockColorType BlockGroup::FirstBlockColor() const {
    return cubes.empty() ? BlockColorType::blue : cubes.front()->blockColorType;
}

void BlockGroup::OnPoolReset(const engine::Component& templateComponent) {
    const auto* t = static_cast<const BlockGroup*>(&templateComponent);
    tempUpPos = t->tempUpPos;
    tempUpFactor = t->tempUpFactor;
    // Only the pointers are forgotten; the blocks themselves are not recycled here.
    cubes.clear();
    TargetSquares.clear();
    Data = t->Data;
    Status = t->Status;
    isHint = t->isHint;
    // Stopped before the pointer is let go, so a return begun in the last use cannot move the
    // piece in its next one.
    if (returnTween) returnTween->Kill();
    returnTween.reset();
    shape_ = t->shape_;
    placesKnown_ = false;
    blocksLookKnown_ = false;
    // The lesson turns off the touch area of pieces it only shows.
    if (blockGroupBox2D && t->blockGroupBox2D) blockGroupBox2D->SetEnabled(t->blockGroupBox2D->enabled());
}

void BlockGroup::OnDestroy() {
    cubes.clear();
}

void BlockGroupHelper::OnEnable() {
    // Looked up at each enabling, so a helper that comes back under another piece forwards to that
    // one.
    group_ = gameObject()->GetComponentInParent<BlockGroup>();
}

void BlockGroupHelper::OnMouseDown() {
    if (group_) group_->OnTheMouseDown();
}

void BlockGroupHelper::OnMouseDrag() {
    if (group_) group_->OnTheMouseDrag();
}

void BlockGroupHelper::OnMouseUp() {
    if (group_) group_->OnTheMouseUp();
}

}  // namespace Game
