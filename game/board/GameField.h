#pragma once
#include <array>
#include <vector>

#include "engine/core/List.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/board/BlockCrush.h"
#include "game/board/BlockGroup.h"
#include "game/board/BlockGroupData.h"
#include "game/board/BoardTypes.h"

namespace Game {

class Block;
class Square;

// The board of the game scene: squares, offered pieces, dragging and dropping, clearing and scoring.
class GameField : public engine::Component {
  public:
    static inline engine::Ref<GameField> inst;

    struct Size2i {
        int x = 8, y = 8;
    };
    Size2i fieldSize;
    engine::Vec2 sqSize{0.78f, 0.78f};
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
    std::array<const BlockGroupData*, 3> GetFakeRandomVaildBlocks();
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
    void CheckPutBlock(BlockGroup* group, uint64_t freeMask);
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

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    BlockGroup* CreatePiece(int slot, const BlockGroupData& shape, BlockColorType color);
    void DestroyPiece(BlockGroup* piece);
    void ClearTray();
    BlockColorType RandomValidColor();
    bool IsFree(int squareId) const;
    bool TestLine(bool column, int line);
    void ResetBoardLooks();

    std::vector<int> _checkPutList;
    std::vector<int> _dragSquares;  // scratch: the squares under the dragged piece
    std::vector<Square*> _squares;
    std::vector<engine::Ref<BlockGroup>> _cubeGroups;
    std::vector<ICrush*> _crushList;
    BlockCrush _blockCrushes;
    std::vector<std::pair<int, int>> _validPlaces;  // scratch for the fit test
    std::shared_ptr<engine::Tween> _shake;          // the board's shake, while there is one
    uint64_t FreeMask() const;                      // bit i set: square i is free for the fit test
};

}  // namespace Game
