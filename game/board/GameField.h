#pragma once
#include <array>
#include <bit>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "framework/assets/PooledOriginal.h"
#include "game/board/BlockCrush.h"
#include "game/board/BlockGroup.h"
#include "game/board/BlockGroupData.h"
#include "game/board/BoardModel.h"
#include "game/board/BoardTypes.h"
#include "game/board/GameSaveData.h"

namespace Game {

class Block;
class Square;

// The board of the game scene: squares, offered pieces, dragging and dropping, clearing and scoring.
class GameField : public engine::Component {
  public:
    static inline engine::Ref<GameField> inst;

    static constexpr float kDefaultPitch = 0.78f;
    static constexpr int kTraySlots = 3;
    static constexpr int kColorsPerGame = 3;

    struct Size2i {
        int x = colMax, y = rowMax;
    };
    Size2i fieldSize;
    engine::Vec2 sqSize{kDefaultPitch, kDefaultPitch};
    engine::Rect fieldRect;
    std::vector<engine::Transform*> touchFields;
    engine::Transform* boardField = nullptr;
    engine::TemplateRef squareTemplate;
    engine::TemplateRef blockGroupTemplate;
    engine::List<BlockColorType> vaildColors;
    engine::Vec3 putPos{};
    std::vector<engine::TemplateRef> crushEffects;  // by BlockColorType
    bool isInit = false;

    // Board set-up and state.
    void Init();
    void InitBoard();
    void GetFieldRect();
    void ResetGameField();
    void SetAllSquare(bool flag);
    void OpenOneSquareForCourse(int id);
    void InitBoardForCourse(const std::vector<int>& ids);
    const std::vector<Square*>& GetSquares() const { return _squares; }
    // The board's state and rules; the squares and blocks show it.
    const BoardModel& Model() const { return model_; }
    // Gives every block on the board its normal look.
    void EnableBoardBlocks();
    std::vector<BlockGroup*> GetCubeGroup() const;
    // The offered pieces without copying (entries read null for a piece that is gone).
    const std::vector<engine::Ref<BlockGroup>>& CubeGroups() const { return _cubeGroups; }
    bool HasPieces() const;
    std::vector<BlockGroup*> GetBlockGroup() const { return GetCubeGroup(); }
    const std::vector<engine::Transform*>& GetTouchField() const { return touchFields; }
    const BlockCrush& GetBlockCrush() const { return _blockCrushes; }
    // The piece in a tray slot position of the offered list, or null.
    BlockGroup* PieceAt(std::size_t index) const;

    // Filling the tray.
    void SpawnGroups();
    void AutoSpawnGroup();
    std::array<const BlockGroupData*, kTraySlots> GetFakeRandomVaildBlocks();
    void SpawnGroupForce(int index, int groupId, BlockColorType blockColorType);
    void RefreshBlock(bool isRevival);

    // Dragging and fitting.
    void OnGroupTouched(BlockGroup* group);
    void OnGroupDrag(BlockGroup* group);
    void OnGroupPut(BlockGroup* group);
    void ClearShadow();
    void OnCheckShowBlockCrush(BlockGroup* group);
    void CheckPutBlock(BlockGroup* group);
    // The same with the board's free squares already known (one scan serves the whole tray).
    void CheckPutBlock(BlockGroup* group, BoardBits free);
    bool CheckBlockCanCrush(const BlockGroupData& data) const;
    void UpdateGroupStatus(bool isCheckData);
    void CheckRefreshHint();

    // Clearing and scoring.
    void GoCrush(BlockGroup* curPutBlock);
    void RowCrush();
    void ColCrush();
    void SoundAndShow(BlockGroup* curPutBlock);
    void ShowCrushEffect(BlockGroup* curPutBlock, const std::vector<int32_t>& rowForEffects,
                         const std::vector<int32_t>& colForEffects);
    void CrushBlock();
    void CalculateScore(BlockGroup* curPutBlock);
    void ShakeField();

    // Saved game.
    void LoadGameData();
    // Whether the board plays this record's game: it restored or started it, and the record was not reset
    // since (the board shares the record's colour list from then on).
    bool PlaysRecord(const GameSaveData& record) const { return vaildColors.SameAs(record.validColors); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BlockGroup* CreatePiece(int slot, const BlockGroupData& shape, BlockColorType color);
    void DestroyPiece(BlockGroup* piece);
    void ClearTray();
    BlockColorType RandomValidColor();
    void MarkLine(bool column, int line);
    void ResetBoardLooks();
    // A piece's target squares from its blocks' Delta, one by one.
    void TargetsFromBlocks(BlockGroup* group, int topLeft);
    // The squares of the given bits, or every square while the board is not built by InitBoard (whose
    // squares alone keep the model in step).
    template <class F>
    void ForSquares(BoardBits bits, F&& f);

    std::vector<int> _checkPutList;
    std::vector<int> _dragSquares;  // scratch: the squares under the dragged piece
    std::vector<Square*> _squares;
    std::vector<engine::Ref<BlockGroup>> _cubeGroups;
    std::vector<ICrush*> _crushList;
    BlockCrush _blockCrushes;
    // Squares MarkLine touched since their crush status was last reset: only they can hold one, so a move
    // visits them instead of the whole board.
    BoardBits _lineMarked = 0;
    // Squares whose block the drop preview lit since the board's looks were last made normal: board blocks
    // take another look only there (a piece's blocks are made normal as they are put down).
    BoardBits _previewLit = 0;
    std::shared_ptr<engine::Tween> _shake;          // the board's shake, while there is one
    TarnFramework::PooledOriginal pieceOriginals_;  // the pool's original of the pieces' template
    std::array<TarnFramework::PooledOriginal, blockColorCount>
        _effectOriginals;  // of the clear effects, by colour
    BoardModel model_;
};

template <class F>
void GameField::ForSquares(BoardBits bits, F&& f) {
    if (_squares.size() != static_cast<std::size_t>(squareCount)) {
        for (Square* sq : _squares) f(sq);
        return;
    }
    for (; bits; bits &= bits - 1) f(_squares[static_cast<std::size_t>(std::countr_zero(bits))]);
}

}  // namespace Game
