/*
 * Defines the stored form of a game in progress, which the save manager turns into JSON. Fields()
 * in each record pairs a stored name with a member, so a new member has to be listed there to be
 * saved. Just before a save, OnPreSave rebuilds the board and tray lists from the scene, while
 * values such as curScore and gameProcess are read straight from the live record during play.
 */
#pragma once
#include <tuple>

#include "engine/core/List.h"
#include "engine/record/Record.h"
#include "framework/data/DataBase.h"
#include "game/board/BoardTypes.h"
#include "game/flow/GameProcess.h"

namespace Game {

// One occupied square. OnPreSave writes nothing for an empty square, so an id missing from the
// list means an empty cell.
struct SquareSaveData {
    int32_t id = 0;
    BlockColorType colorType = BlockColorType::blue;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("id", &SquareSaveData::id),
                               engine::Field("colorType", &SquareSaveData::colorType));
    }
};

// One piece still in the tray. Empty slots are skipped and the slot number is not stored, so a
// tray with two pieces left gives two entries.
struct BlockSaveData {
    int32_t id = 0;  // shape id
    // Taken from the piece's first block, which stands for the whole piece.
    BlockColorType colorType = BlockColorType::blue;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("id", &BlockSaveData::id),
                               engine::Field("colorType", &BlockSaveData::colorType));
    }
};

// The game in progress: board, tray, colours, score, statistics and process.
struct GameSaveData : TarnFramework::DataRecord<GameSaveData> {
    // The most entries each list can mean; a stored record with more is cut when read.
    static constexpr std::size_t kSavedSquaresMax = squareCount;
    // Must grow along with the tray, or the extra pieces would be cut when a save is read.
    static constexpr std::size_t kSavedPiecesMax = 3;  // tray slots
    static constexpr std::size_t kSavedColorsMax = 3;  // the game's colours
    static constexpr std::size_t kEncourageShowsMax = 64;

    // Rebuilt whole by OnPreSave, so an edit made here does not survive a save while the board
    // plays this record.
    engine::List<SquareSaveData> squareData;
    engine::List<BlockSaveData> blockData;
    // Also selects the score tier from which the next tray is drawn.
    int32_t curScore = 0;
    engine::List<BlockColorType> validColors;
    bool isShowTopScoreAnim = false;
    bool isShowWeeklyTopScoreAnim = false;
    int32_t totalCrush = 0;
    int32_t lots_crush2 = 0;
    int32_t lots_crush3 = 0;
    int32_t lots_crush4 = 0;
    int32_t continueCrush = -1;
    int32_t refreshItem = 0;
    int32_t step = 0;
    int32_t reliveCount = 0;
    int32_t curAdScore = 0;
    // Starts as something other than Over, so once the tutorial is finished a fresh record counts
    // as resumable.
    GameProcess gameProcess = GameProcess::Gameing;
    engine::List<int32_t> encourageShows;

    static constexpr auto Fields() {
        using D = GameSaveData;
        using engine::Field;
        return std::make_tuple(
            Field("squareData", &D::squareData).AtMost(kSavedSquaresMax),
            Field("blockData", &D::blockData).AtMost(kSavedPiecesMax), Field("curScore", &D::curScore),
            Field("validColors", &D::validColors).AtMost(kSavedColorsMax),
            Field("isShowTopScoreAnim", &D::isShowTopScoreAnim),
            Field("isShowWeeklyTopScoreAnim", &D::isShowWeeklyTopScoreAnim),
            Field("totalCrush", &D::totalCrush), Field("lots_crush2", &D::lots_crush2),
            Field("lots_crush3", &D::lots_crush3), Field("lots_crush4", &D::lots_crush4),
            Field("continueCrush", &D::continueCrush), Field("refreshItem", &D::refreshItem),
            Field("step", &D::step), Field("reliveCount", &D::reliveCount),
            Field("curAdScore", &D::curAdScore), Field("gameProcess", &D::gameProcess),
            Field("encourageShows", &D::encourageShows).AtMost(kEncourageShowsMax));
    }
};

}  // namespace Game
