/*
 * Tests placement, line finding, clearing and scoring on an 8 x 8 board held as 64-bit sets.
 * Square ids run row by row, id = row * 8 + column, so bit 0 is the top-left square and bit 63 the
 * bottom-right. Small helpers turn lists of ids into sets and back, and fill a board from a set;
 * most tests then compare the model's answer with a hand-written list or a plain loop. Places are
 * named by the top-left square of a shape's box, even when the shape leaves that square empty.
 */
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/record/Record.h"
#include "game/board/BoardModel.h"

using namespace Game;

namespace {
// Cells are listed row by row and need rows * cols entries, where 1 means a block.
ShapeMask Shape(int rows, int cols, std::vector<uint8_t> cells) {
    BlockGroupData data;
    data.row = rows;
    data.column = cols;
    data.data = std::move(cells);
    return ShapeMask::Of(data);
}
const ShapeMask kSingle = Shape(1, 1, {1});
const ShapeMask kBarOfFive = Shape(1, 5, {1, 1, 1, 1, 1});
const ShapeMask kPillarOfFive = Shape(5, 1, {1, 1, 1, 1, 1});
const ShapeMask kSquare = Shape(2, 2, {1, 1, 1, 1});
// The right-hand column and the bottom row of a 3 x 3 box.
const ShapeMask kBigCorner = Shape(3, 3, {0, 0, 1, 0, 0, 1, 1, 1, 1});

// Fills squares through Place with the default block type, which counts towards complete lines.
// The shift binds tighter than &, so the test reads bit id of the set.
BoardModel BoardWith(BoardBits filled) {
    BoardModel board;
    for (int id = 0; id < squareCount; ++id)
        if (filled >> id & 1) board.Place(id, BlockColorType::blue);
    return board;
}
// Lets a case name the squares left free, which is easier to read than the filled ones.
BoardBits AllBut(BoardBits free) {
    return ~free;
}
std::vector<int> Ids(BoardBits bits) {
    std::vector<int> ids;
    // Each pass takes the lowest set bit and then clears it, so ids come out ascending: a set
    // holding bits 1 and 3 gives 1, then 3. An empty set gives an empty list.
    for (; bits; bits &= bits - 1) ids.push_back(std::countr_zero(bits));
    return ids;
}
BoardBits Bits(std::initializer_list<int> ids) {
    BoardBits b = 0;
    for (int id : ids) b |= SquareBit(id);
    return b;
}

struct CatalogueFile {
    std::vector<BlockGroupData> groups;
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("groups", &CatalogueFile::groups));
    }
};
// Reads the shapes the game ships with from the source tree. A missing file or unreadable JSON
// gives an empty list, which the caller has to check, or its loop would pass without testing
// anything.
std::vector<BlockGroupData> Catalogue() {
    const auto path =
        std::filesystem::path(BP_SOURCE_DIR) / "assets" / "settings" / "BlockGroupDataService.json";
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CatalogueFile file;
    auto json = engine::ParseJson(text);
    if (!json || !engine::FromJson(*json, file)) return {};
    return file.groups;
}
}  // namespace

TEST(BoardModelFit, PlacesAtTheEdgesOfTheBoard) {
    struct Case {
        const char* name;
        BoardBits free;
        ShapeMask shape;
        std::vector<int> places;  // top-left squares, row-major
    };
    // With only row 7 free, a bar of five can start in columns 0 to 3, hence 56 to 59. The corner
    // shape fits at 45, row 5 and column 5, covering 47, 55, 61, 62 and 63 although 45 itself is
    // filled.
    const Case cases[] = {
        {"bottom row only", RowBits(7), kBarOfFive, {56, 57, 58, 59}},
        {"right column only", ColumnBits(7), kPillarOfFive, {7, 15, 23, 31}},
        {"bottom-right square", Bits({54, 55, 62, 63}), kSquare, {54}},
        {"last square", Bits({63}), kSingle, {63}},
        {"bottom row and right column at once", RowBits(7) | ColumnBits(7), kBigCorner, {45}},
        {"first square", Bits({0}), kSingle, {0}},
        {"a bar as long as a row", RowBits(7), Shape(1, 8, std::vector<uint8_t>(8, 1)), {56}},
        {"a pillar as tall as a column", ColumnBits(0), Shape(8, 1, std::vector<uint8_t>(8, 1)), {0}},
        {"no room", Bits({7, 15, 23, 31}), kPillarOfFive, {}},
        // The bar may not wrap from the end of one row onto the start of the next.
        {"row ends do not join", Bits({6, 7, 8, 9, 10}), kBarOfFive, {}},
    };
    for (const Case& c : cases) {
        const BoardModel board = BoardWith(AllBut(c.free));
        EXPECT_EQ(Ids(board.Places(c.shape)), c.places) << c.name;
        EXPECT_EQ(board.FitsAnywhere(c.shape), !c.places.empty()) << c.name;
    }
}

// Marks make blocks transparent to the fit test without removing them: once the marks are cleared,
// the full board has no room again.
TEST(BoardModelFit, AMarkedBlockCountsAsFree) {
    BoardModel board = BoardWith(~BoardBits{0});
    EXPECT_FALSE(board.FitsAnywhere(kSingle));
    board.SetMark(63, true);
    EXPECT_EQ(Ids(board.Places(kSingle)), (std::vector<int>{63}));
    board.Mark(FullLines{0x80, 0});  // the bottom row
    EXPECT_EQ(Ids(board.Places(kBarOfFive)), (std::vector<int>{56, 57, 58, 59}));
    board.ClearMarks();
    EXPECT_FALSE(board.FitsAnywhere(kSingle));
}

TEST(BoardModelFit, PlacesRunInRowMajorOrderOfTheTopLeftSquare) {
    const BoardModel empty;
    const BoardBits places = empty.Places(kSquare);
    // A 2 x 2 box has 7 possible rows and 7 possible columns, so 49 places. The last is row 6,
    // column 6, which is 54, and asking for a fiftieth gives -1.
    EXPECT_EQ(std::popcount(places), 49);
    EXPECT_EQ(PlaceSet(places).Nth(0), 0);
    EXPECT_EQ(PlaceSet(places).Nth(6), 6);
    EXPECT_EQ(PlaceSet(places).Nth(7), 8);  // row 1 starts after the seven places of row 0
    EXPECT_EQ(PlaceSet(places).Nth(48), 54);
    EXPECT_EQ(PlaceSet(places).Nth(49), -1);
}

// The counting, picking and line tests work on whole bytes at once; they must agree with plain loops over
// the squares on boards of every density, and at the ends (no bit, every bit, one bit per byte).
TEST(BoardModelFit, CountsPicksRangesAndLinesAgreeWithSquareBySquareLoops) {
    std::vector<BoardBits> boards = {
        0, ~BoardBits{0}, 0x0101010101010101, 0x8000000000000001, 0xFF00000000000000, 0x00000000000000FF};
    // A fixed seed gives the same boards on each run, so a failure can be repeated. The unsigned
    // multiplication is meant to wrap.
    uint64_t state = 12345;
    for (int k = 0; k < 300; ++k) {
        BoardBits b = 0;
        for (int i = 0; i < 64; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            // The top six bits give a number from 0 to 63, so a square is filled with a chance of
            // k % 64 in 64: no squares at k = 0, about half at k = 32, nearly all at k = 63.
            if (static_cast<int>(state >> 58) < k % 64) b |= SquareBit(i);  // density rises with k
        }
        boards.push_back(b);
    }
    for (BoardBits b : boards) {
        ASSERT_EQ(PlaceSet(b).count(), std::popcount(b)) << std::hex << b;
        BoardBits rest = b;
        // Runs one past the last set bit on purpose. By then rest is 0, the expected answer is -1,
        // and clearing a bit of 0 leaves 0.
        for (int n = 0; n <= std::popcount(b); ++n) {
            ASSERT_EQ(PlaceSet(b).Nth(n), rest ? std::countr_zero(rest) : -1) << std::hex << b << " " << n;
            rest &= rest - 1;
        }
        ASSERT_EQ(PlaceSet(b).Nth(-1), -1);
        FullLines want;
        for (int r = 0; r < rowMax; ++r)
            if ((b & RowBits(r)) == RowBits(r)) want.rows |= static_cast<uint8_t>(1u << r);
        for (int c = 0; c < colMax; ++c)
            if ((b & ColumnBits(c)) == ColumnBits(c)) want.cols |= static_cast<uint8_t>(1u << c);
        const FullLines got = BoardModel::FullLinesOf(b);
        ASSERT_EQ(got.rows, want.rows) << std::hex << b;
        ASSERT_EQ(got.cols, want.cols) << std::hex << b;
    }
    // Includes sizes 0 and 9, just outside the legal range, which must both give an empty set. At
    // 8 x 8 only square 0 remains.
    for (int rows = 0; rows <= rowMax + 1; ++rows)
        for (int cols = 0; cols <= colMax + 1; ++cols) {
            BoardBits want = 0;
            if (rows >= 1 && cols >= 1)
                for (int r = 0; r + rows <= rowMax; ++r)
                    for (int c = 0; c + cols <= colMax; ++c) want |= SquareBit(r * colMax + c);
            EXPECT_EQ(BoardModel::TopLeftRange(rows, cols), want) << rows << " x " << cols;
        }
}

TEST(BoardModelFit, ShapesThatCannotBePlacedFitNowhere) {
    const BoardModel empty;
    EXPECT_FALSE(empty.FitsAnywhere(ShapeMask{}));
    EXPECT_FALSE(empty.FitsAnywhere(Shape(9, 1, std::vector<uint8_t>(9, 1))));
    // The box says 2 x 2, so its places reach row 6 and column 6. From there a cell at offset 2
    // would land on index 8, off the board, which is why such a shape must be refused altogether.
    ShapeMask stray{0, 2, 2};
    stray.AddCell(0, 0);
    stray.AddCell(2, 0);  // outside its own box
    EXPECT_FALSE(empty.FitsAnywhere(stray));
}

// Every shape fits at its last legal place (bottom-right), on an empty board and on a board where that is
// the only room left.
TEST(BoardModelFit, EveryCatalogueShapeFitsAtItsLastLegalPlace) {
    const std::vector<BlockGroupData> catalogue = Catalogue();
    ASSERT_FALSE(catalogue.empty());
    for (const BlockGroupData& data : catalogue) {
        const ShapeMask shape = ShapeMask::Of(data);
        ASSERT_FALSE(shape.empty()) << data.id;
        // For a 2 x 2 shape this is 6 * 8 + 6 = 54, the highest place in the set. The check below
        // reads it as the highest set bit.
        const int last = (rowMax - data.row) * colMax + (colMax - data.column);
        const BoardBits onEmpty = BoardModel().Places(shape);
        EXPECT_EQ(std::popcount(onEmpty), (rowMax - data.row + 1) * (colMax - data.column + 1)) << data.id;
        EXPECT_EQ(63 - std::countl_zero(onEmpty), last) << data.id;
        // Shape cells use the board's row stride, so a shift moves the whole shape: the square's
        // bits 0, 1, 8 and 9 become 54, 55, 62 and 63.
        const BoardModel onlyThere = BoardWith(AllBut(shape.cells << last));
        EXPECT_EQ(Ids(onlyThere.Places(shape)), (std::vector<int>{last})) << data.id;
    }
}

TEST(BoardModelLines, CompleteRowsAndColumnsAtTheEdges) {
    struct Case {
        const char* name;
        BoardBits filled;
        uint8_t rows, cols;
    };
    // Bit r of rows stands for row r and bit c of cols for column c, so 0x80 is the last line and
    // 0x01 the first. One missing square is enough to keep a line out.
    const Case cases[] = {
        {"bottom row", RowBits(7), 0x80, 0},
        {"right column", ColumnBits(7), 0, 0x80},
        {"bottom row and right column", RowBits(7) | ColumnBits(7), 0x80, 0x80},
        {"top row and left column", RowBits(0) | ColumnBits(0), 0x01, 0x01},
        {"bottom row but its last square", RowBits(7) & ~Bits({63}), 0, 0},
        {"right column but its last square", ColumnBits(7) & ~Bits({63}), 0, 0},
        {"bottom row but its first square", RowBits(7) & ~Bits({56}), 0, 0},
        {"whole board", ~BoardBits{0}, 0xFF, 0xFF},
        {"empty board", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const FullLines lines = BoardWith(c.filled).FindFullLines();
        EXPECT_EQ(lines.rows, c.rows) << c.name;
        EXPECT_EQ(lines.cols, c.cols) << c.name;
    }
}

// A Solid block occupies its square but does not fill it, so row 7 stops being complete although
// no square is empty. CrushRow does fill its cell and completes the row again.
TEST(BoardModelLines, OnlyBlocksThatFillTheirCellCompleteALine) {
    BoardModel board = BoardWith(RowBits(7));
    // A block that does not fill its cell replaces one that did.
    board.Place(63, BlockColorType::pink, BlockType::Solid);
    EXPECT_TRUE(board.Occupied(63));
    EXPECT_EQ(board.FindFullLines().count(), 0);
    board.Place(63, BlockColorType::pink, BlockType::CrushRow);
    EXPECT_EQ(board.FindFullLines().rows, 0x80);
}

TEST(BoardModelLines, AClearRemovesACrossingBlockOnceAndKeepsTheRest) {
    BoardModel board = BoardWith(RowBits(3) | ColumnBits(3) | Bits({0}));
    const FullLines lines = board.FindFullLines();
    ASSERT_EQ(lines.count(), 2);
    board.Mark(lines);
    // Row 3 and column 3 share square 27, so the clear covers 8 + 8 - 1 = 15 blocks. Square 0 lies
    // on neither line and stays.
    EXPECT_EQ(std::popcount(board.marked()), 15);
    EXPECT_EQ(board.RemoveMarked(), 15);
    EXPECT_EQ(board.occupied(), Bits({0}));
    EXPECT_EQ(board.filling(), Bits({0}));
    EXPECT_EQ(board.marked(), 0u);
    EXPECT_EQ(board.FindFullLines().count(), 0);  // the cleared lines are not found again
}

TEST(BoardModelState, PlaceRemoveAndColours) {
    BoardModel board;
    board.PlaceShape(kBigCorner, 45, BlockColorType::orange);
    EXPECT_EQ(Ids(board.occupied()), (std::vector<int>{47, 55, 61, 62, 63}));
    EXPECT_EQ(board.ColorAt(63), BlockColorType::orange);
    board.SetMark(63, true);
    // Removing a block must take its mark along, or an empty square would stay marked.
    board.Remove(63);
    EXPECT_FALSE(board.Occupied(63));
    EXPECT_FALSE(board.Marked(63));
    board.SetMark(63, true);  // nothing there to mark
    EXPECT_FALSE(board.Marked(63));
}

TEST(BoardModelScore, DropScoreTable) {
    struct Case {
        int blocks, lines;
        int32_t combo;  // the level after this drop raised it
        int32_t score;
    };
    // These rows follow blocks + 10 * lines * (combo + 1), for example 2 + 10 * 2 * 2 = 42.
    // Results too large for int32_t stop at INT32_MAX: 25 blocks, 16 lines and combo 20,000,000
    // would give 3,200,000,185. Without a line even the highest combo adds nothing.
    const Case cases[] = {
        {3, 1, 0, 13},
        {2, 2, 1, 42},
        {4, 0, 5, 4},  // no line: the combo does not count
        {1, 1, 10, 111},
        {9, 6, 0, 69},
        {1, 4, INT32_MAX, INT32_MAX},
        {5, 0, INT32_MAX, 5},
        {25, 16, 20'000'000, INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardModel::DropScore(c.blocks, c.lines, c.combo), c.score)
            << c.blocks << " blocks, " << c.lines << " lines, combo " << c.combo;
}
