#pragma once
#include <array>
#include <bit>
#include <cstdint>

#include "game/board/BlockGroupData.h"
#include "game/board/BoardTypes.h"

namespace Game {

// A set of squares: bit (row * colMax + col), row 0 at the top. Ascending bit order is row-major order.
using BoardBits = uint64_t;

constexpr BoardBits SquareBit(int id) {
    return BoardBits{1} << id;
}
constexpr BoardBits RowBits(int row) {
    return BoardBits{0xFF} << (row * colMax);
}
constexpr BoardBits ColumnBits(int col) {
    return BoardBits{0x0101010101010101} << col;
}

// A shape's cells placed with its bounding box at the top-left corner of the board.
struct ShapeMask {
    BoardBits cells = 0;
    int rows = 0;
    int cols = 0;

    bool empty() const { return cells == 0; }
    int blockCount() const { return std::popcount(cells); }
    // The cells whose mask entry is 1. Empty for a shape that is larger than the board.
    static ShapeMask Of(const BlockGroupData& data);
    // Adds one cell; a cell outside the box (or a box larger than the board) leaves the shape empty, so it
    // fits nowhere.
    void AddCell(int row, int col);
};

// A set of places counted once: how many there are, and the n-th (from 0, in row-major order, -1 when there
// are fewer) found a byte at a time rather than by dropping places one by one. (The target has no
// population-count instruction, so the count is worked out in the register too.)
class PlaceSet {
  public:
    explicit constexpr PlaceSet(BoardBits places) : places_(places), running_(RunningCounts(places)) {}
    int count() const { return static_cast<int>(running_ >> 56); }
    int Nth(int n) const;

  private:
    // Byte k holds how many places bytes 0 to k have.
    static constexpr uint64_t RunningCounts(uint64_t bits) {
        uint64_t c = bits - ((bits >> 1) & 0x5555555555555555);
        c = (c & 0x3333333333333333) + ((c >> 2) & 0x3333333333333333);
        c = (c + (c >> 4)) & 0x0F0F0F0F0F0F0F0F;
        return c * 0x0101010101010101;
    }
    BoardBits places_;
    uint64_t running_;
};

// Complete lines: bit r of `rows` is row r, bit c of `cols` is column c.
struct FullLines {
    uint8_t rows = 0;
    uint8_t cols = 0;

    int count() const { return std::popcount(rows) + std::popcount(cols); }
    BoardBits Squares() const;
};

// The board's state and its rules, without any scene object: which squares hold a block, each block's
// colour, whether it fills its cell for the line test, and the line test's marks. The scene objects
// (GameField, Square, Block) show it; the bot and the tests use it directly.
class BoardModel {
  public:
    static constexpr int kPointsPerLine = 10;

    // ---- state ----
    bool Occupied(int id) const { return (occupied_ & SquareBit(id)) != 0; }
    bool Marked(int id) const { return (marked_ & SquareBit(id)) != 0; }
    BlockColorType ColorAt(int id) const { return static_cast<BlockColorType>(colors_[Index(id)]); }
    BoardBits occupied() const { return occupied_; }
    BoardBits marked() const { return marked_; }
    // Blocks whose type fills their cell for the line test.
    BoardBits filling() const { return filling_; }

    void Place(int id, BlockColorType color, BlockType type = BlockType::Normal);
    void Remove(int id);
    void Clear();
    // Puts a block of the shape on every square of the place whose top-left square is `topLeft`.
    void PlaceShape(const ShapeMask& shape, int topLeft, BlockColorType color);

    // ---- fit ----
    // Free for the fit test: no block, or a block marked by the line test.
    BoardBits FreeForFit() const { return ~occupied_ | marked_; }
    // Every place where the shape fits, as the set of its top-left squares; ascending bits run in
    // row-major order of the top-left position.
    BoardBits Places(const ShapeMask& shape) const { return PlacesOn(FreeForFit(), shape); }
    static BoardBits PlacesOn(BoardBits free, const ShapeMask& shape);
    bool FitsAnywhere(const ShapeMask& shape) const { return Places(shape) != 0; }
    // Top-left squares at which a shape of this size stays inside the board.
    static BoardBits TopLeftRange(int rows, int cols);

    // ---- lines and clearing ----
    // Rows and columns whose every square holds a block that fills its cell.
    FullLines FindFullLines() const { return FullLinesOf(filling_); }
    static FullLines FullLinesOf(BoardBits squares);
    // Marks every block of the lines, beside the marks already set.
    void Mark(const FullLines& lines);
    // Sets or clears the mark of one square's block (an empty square carries none).
    void SetMark(int id, bool marked);
    void ClearMarks() { marked_ = 0; }
    // Removes every marked block; returns how many left the board.
    int RemoveMarked();

    // ---- score ----
    // Points of a drop: one per block, plus ten per line times one more than the combo level (the level
    // after this drop raised it). Saturates at the 32-bit limits.
    static int32_t DropScore(int blocks, int lines, int32_t comboLevel);

  private:
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }

    BoardBits occupied_ = 0;
    BoardBits filling_ = 0;
    BoardBits marked_ = 0;
    std::array<uint8_t, squareCount> colors_{};
};

}  // namespace Game
