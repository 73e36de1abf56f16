#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/record/Record.h"

namespace Game {

// Difficulty class of a shape. Revival draws from A and B, refresh from A to C.
enum class BlockGroupHardType : int32_t { A = 0, B = 1, C = 2, D = 3, E = 4, F = 5 };

// One shape of the catalogue: a row-major cell mask inside its bounding box.
struct BlockGroupData {
    // No shape is longer than this in either direction.
    static constexpr int kMaxSide = 5;

    int32_t id = 0;
    int32_t type = 0;  // family: rotations of one another share it
    int32_t row = 1;
    int32_t column = 1;
    BlockGroupHardType blockGroupHardType = BlockGroupHardType::A;
    std::vector<uint8_t> data;

    bool Cell(int r, int c) const {
        const std::size_t i = static_cast<std::size_t>(r * column + c);
        return i < data.size() && data[i] == 1;
    }
    bool operator<(const BlockGroupData& o) const { return id < o.id; }

    static constexpr auto Fields() {
        using D = BlockGroupData;
        return std::make_tuple(engine::Field("id", &D::id), engine::Field("type", &D::type),
                               engine::Field("row", &D::row), engine::Field("column", &D::column),
                               engine::Field("blockGroupHardType", &D::blockGroupHardType),
                               engine::Field("data", &D::data).AtMost(kMaxSide * kMaxSide));
    }
};

}  // namespace Game
