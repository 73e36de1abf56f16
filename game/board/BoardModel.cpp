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
    const BoardBits rowStarts = (BoardBits{1} << (colMax - cols + 1)) - 1;
    // The starts of one row repeated in rows 0 to rowMax - rows (a byte each, so nothing carries).
    return rowStarts * (BoardBits{0x0101010101010101} >> (colMax * (rows - 1)));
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

int PlaceSet::Nth(int n) const {
    if (n < 0 || n >= count()) return -1;
    // The byte that holds it, then the bit inside that byte.
    uint64_t running = running_;
    int byte = 0, before = 0;
    for (; static_cast<int>(running & 0xFF) <= n; running >>= 8, ++byte)
        before = static_cast<int>(running & 0xFF);
    n -= before;
    uint64_t inByte = places_ >> (8 * byte) & 0xFF;
    for (; n > 0; --n) inByte &= inByte - 1;
    return 8 * byte + std::countr_zero(inByte);
}

// All rows and columns at once. A column is full when it is set in every row byte: the AND of the eight
// bytes. A row is full when its byte has no gap: the gaps of each byte are folded into its lowest bit, and
// the multiplication gathers bit 8r to bit 56 + r.
FullLines BoardModel::FullLinesOf(BoardBits squares) {
    static_assert(rowMax == 8 && colMax == 8, "one byte per row");
    BoardBits gaps = ~squares;
    gaps |= gaps >> 4;
    gaps |= gaps >> 2;
    gaps |= gaps >> 1;
    gaps &= 0x0101010101010101;
    BoardBits cols = squares & (squares >> 32);
    cols &= cols >> 16;
    cols &= cols >> 8;
    FullLines lines;
    lines.rows = static_cast<uint8_t>(~((gaps * 0x0102040810204080) >> 56));
    lines.cols = static_cast<uint8_t>(cols);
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
