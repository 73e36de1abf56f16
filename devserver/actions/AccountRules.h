#pragma once
// Rules on an account that do not need the database, so they can be checked on their own.
#include <cstdint>

#include "devserver/storage/Storage.h"

namespace devserver {

// Counts a login on `today`: a new calendar day adds a login day, and continues the run of consecutive
// days when the last login was yesterday (otherwise the run starts again at 1). A second login on the
// same day, or one dated before the last (the clock moved back), counts nothing.
void CountLogin(PlayerRecord& player, DayNumber today);

// a + b kept inside the 32-bit range.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b);

}  // namespace devserver
