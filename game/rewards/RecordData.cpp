#include "game/rewards/RecordData.h"

#include "engine/Engine.h"
#include "framework/time/DateParsing.h"

namespace Game {

int64_t RecordData::Ticks(const std::string& insertTime) {
    const int offset = engine::Engine::HasCurrent() ? engine::Engine::Current().DeviceUtcOffsetSeconds() : 0;
    const auto when = TarnFramework::ParseDateText(insertTime, offset);
    // DateTime counts microseconds; the sort key is in the 100-ns ticks records carry.
    return when ? when->Ticks() * 10 : 0;
}

}  // namespace Game
