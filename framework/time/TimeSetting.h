#pragma once
#include <string>
#include <tuple>

#include "engine/record/Record.h"
#include "framework/core/ScriptableSingleton.h"

namespace TarnFramework {

// Where the service clock is read: an address whose responses carry a standard "Date" header
// ("TimeSetting.json": {"url": "..."}). Empty means no time source: the clock follows the device.
class TimeSetting : public ScriptableSingleton<TimeSetting> {
  public:
    std::string url;

    static constexpr auto Fields() { return std::make_tuple(engine::Field("url", &TimeSetting::url)); }
};

}  // namespace TarnFramework
