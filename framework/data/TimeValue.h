#pragma once
#include <tuple>

#include "engine/core/DateTime.h"
#include "engine/record/Record.h"

namespace TarnFramework {

// A value that belongs to a moment (a day, for the per-day counters). Readers apply the day rule.
template <class T>
struct TimeValue {
    engine::DateTime key{};
    T value{};

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("key", &TimeValue::key),
                               engine::Field("value", &TimeValue::value));
    }
};

}  // namespace TarnFramework
