/*
 * Holds the board as three 64-bit square sets plus a colour per square, so fitting, line tests and
 * clearing become shifts and masks. A drop usually runs from Places through PlaceShape and
 * FindFullLines to Mark and RemoveMarked. Filling and marked squares are always a subset of the
 * occupied ones, and each change here keeps that true.
 */
#include "game/board/BoardModel.h"

#include "game/board/Saturating.h"

namespace Game {

ShapeMask ShapeMask::Of(const BlockGroupData& data) {
    ShapeMask shape;
    shape.rows = data.row;
    shape.cols = data.column;
    for (int r = 0; r < data.row; ++r)
        for (int c = 0; c < data.column; ++c)
            if (data.Cell(r, c)) shape.AddCell(r, c);
    return shape;
}

void ShapeMask::AddCell(int row, int col) {
    const bool inside = rows <= rowMax && cols <= colMax && row >= 0 && row < rows && col >= 0 && col < cols;
    // One bad cell spoils the whole shape: it must not fit anywhere rather than fit with a cell missing.
    if (!inside) {
        cells = 0;
        // A box beyond the board size also makes each later AddCell fail, so a good cell cannot
        // revive the shape.
        rows = cols = rowMax + 1;
        return;
    }
    cells |= SquareBit(row * colMax + col);
}

// A square where a full row and column cross is set once: one of each gives 15 squares, not 16.
BoardBits FullLines::Squares() const {
    BoardBits squares = 0;
    for (int r = 0; r < rowMax; ++r)
        if (rows >> r & 1) squares |= RowBits(r);
    for (int c = 0; c < colMax; ++c)
        if (cols >> c & 1) squares |= ColumnBits(c);
    return squares;
}

void BoardModel::Place(int id, BlockColorType color, BlockType type) {
    const BoardBits bit = SquareBit(id);
    occupied_ |= bit;
    if (FillsCell(type))
        filling_ |= bit;
    else
        filling_ &= ~bit;
    // A new block may land on a marked square, which counts as free for the fit test; it must not
    // inherit the mark and be cleared.
    marked_ &= ~bit;
    colors_[Index(id)] = static_cast<uint8_t>(color);
}

void BoardModel::Remove(int id) {
    const BoardBits bit = ~SquareBit(id);
    occupied_ &= bit;
    filling_ &= bit;
    marked_ &= bit;
}

void BoardModel::Clear() {
    occupied_ = filling_ = marked_ = 0;
}

// The top-left must come from Places. A two-wide shape at square 7 would spill onto square 8, the
// start of the next row, and NthPlace's -1 is no valid shift.
void BoardModel::PlaceShape(const ShapeMask& shape, int topLeft, BlockColorType color) {
    for (BoardBits cells = shape.cells << topLeft; cells; cells &= cells - 1)
        Place(std::countr_zero(cells), color);
}

BoardBits BoardModel::TopLeftRange(int rows, int cols) {
    if (rows < 1 || cols < 1 || rows > rowMax || cols > colMax) return 0;
    // One bit per allowed start column: 3 columns leave 8 - 3 + 1 = 6 starts, columns 0 to 5.
    const BoardBits rowStarts = (BoardBits{1} << (colMax - cols + 1)) - 1;
    BoardBits range = 0;
    for (int r = 0; r + rows <= rowMax; ++r) range |= rowStarts << (r * colMax);
    return range;
}

// A place at top-left p is valid when every cell k of the shape is free at p + k, that is when bit p of
// (free >> k) is set for every k: one AND per cell instead of one test per position.
BoardBits BoardModel::PlacesOn(BoardBits free, const ShapeMask& shape) {
    if (shape.empty()) return 0;
    // Starting from this range rules out places that would wrap into the next row.
    BoardBits places = TopLeftRange(shape.rows, shape.cols);
    for (BoardBits cells = shape.cells; cells && places; cells &= cells - 1)
        places &= free >> std::countr_zero(cells);
    return places;
}

int BoardModel::NthPlace(BoardBits places, int n) {
    // Each step drops the lowest place: for squares 1, 2 and 4, n = 1 gives 2. A negative n gives
    // -1.
    for (; places && n > 0; --n) places &= places - 1;
    return places && n == 0 ? std::countr_zero(places) : -1;
}

FullLines BoardModel::FullLinesOf(BoardBits squares) {
    FullLines lines;
    for (int r = 0; r < rowMax; ++r)
        if ((squares & RowBits(r)) == RowBits(r)) lines.rows |= static_cast<uint8_t>(1u << r);
    for (int c = 0; c < colMax; ++c)
        if ((squares & ColumnBits(c)) == ColumnBits(c)) lines.cols |= static_cast<uint8_t>(1u << c);
    return lines;
}

void BoardModel::Mark(const FullLines& lines) {
    marked_ |= lines.Squares() & occupied_;
}

void BoardModel::SetMark(int id, bool marked) {
    if (marked)
        marked_ |= SquareBit(id) & occupied_;
    else
        marked_ &= ~SquareBit(id);
}

int BoardModel::RemoveMarked() {
    // Counted before the marks are wiped, which must come last because both sets above are masked
    // with them.
    const int removed = std::popcount(marked_);
    occupied_ &= ~marked_;
    filling_ &= ~marked_;
    marked_ = 0;
    return removed;
}

int32_t BoardModel::DropScore(int blocks, int lines, int32_t comboLevel) {
    if (lines <= 0) return Saturate(blocks);
    // Worked in 64 bits so that large combos cannot overflow before saturating. Four blocks, 2
    // lines and combo level 1 give 4 + 10 * 2 * 2 = 44.
    return Saturate(int64_t{blocks} + int64_t{kPointsPerLine} * lines * (int64_t{1} + comboLevel));
}

}  // namespace Game
