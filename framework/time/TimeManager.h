#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/scene/Routine.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// The service clock: the time source's "Date" header, read about once a second, so that moving the
// phone's clock moves no cooldown or daily counter. `Now` is a stored value: it changes at start-up, when a
// time request completes and on resume, and every reader in between sees the same value.
class TimeManager : public SceneSingleton<TimeManager> {
  public:
    // The device clock until start-up has run.
    static engine::DateTime Now();
    static void SetNow(engine::DateTime now);
    // Midnight at the start of Now's day.
    static engine::DateTime Today() { return Now().Date(); }

    // The start-up hook: creates the manager and seeds Now with the device clock.
    static void Initialize();
    // The device's own local date.
    static engine::DateTime GetToday();
    // Monday and Sunday of the date's week (weeks run Monday to Sunday), time of day kept.
    static engine::DateTime GetMondayDate();
    static engine::DateTime GetMondayDate(engine::DateTime someDate);
    static engine::DateTime GetSundayDate();
    static engine::DateTime GetSundayDate(engine::DateTime someDate);
    // Whole seconds from Now to that moment (read by the general date parser; empty means Now), at least 0.
    // A text that does not parse counts as Now.
    static int GetLeftTime(const std::string& timeEndStr);

    // "mm:ss" below an hour, else "hh:mm:ss" (hours not wrapped at 24).
    static std::string ConvertSecondsToHmsTimeString(int s);
    static std::string ConvertSecondsToHms(int s);
    // Days, hours and minutes: "天|时|分" gives 01天02时03分; an empty unit gives 01:02:03; any other unit
    // text is the separator.
    static std::string ConvertSecondsToDHM(int s, const std::string& param);

    // Device local time of a Unix time in milliseconds; the text form is decimal (0 when it is not).
    static engine::DateTime GetTime(int64_t timestamp);
    static engine::DateTime GetTime(const std::string& timestamp);
    // Milliseconds since the Unix epoch, from the device clock.
    static int64_t GetNowTimeStamp();

    void Init() override;
    // Applies one finished time request: the parsed "Date" when there is one, else the device clock.
    static void ApplyTimeReply(bool ok, const std::string* dateHeader);

  protected:
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

  private:
    engine::Routine ClockRoutine();
    static engine::DateTime DeviceNow();

    std::optional<engine::DateTime> _exitTime;
};

}  // namespace TarnFramework
