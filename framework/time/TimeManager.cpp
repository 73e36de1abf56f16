/*
 * Keeps one stored time that callers read through Now, and refreshes it from the Date header of a
 * web response. Start-up seeds it with the device clock; ClockRoutine then repeats request, wait,
 * ApplyTimeReply and sleep, with the device clock as the fallback on each failure path. A resume
 * moves the stored time forward by the length of the pause. GetToday and GetNowTimeStamp read the
 * device clock directly, so they can differ from Now.
 */
#include "framework/time/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/net/HttpClient.h"
#include "framework/core/Debugger.h"
#include "framework/time/DateParsing.h"
#include "framework/time/TimeSetting.h"

namespace TarnFramework {
namespace {

constexpr int kTimeRequestTimeoutMs = 10'000;
constexpr int kTimeConnectTimeoutMs = 5'000;
constexpr float kRefreshSeconds = 1.0f;

// The static initializer registers the reset hook once, on the first call. After a reset the value
// is empty again and Now falls back to the device clock.
std::optional<engine::DateTime>& StoredNow() {
    static std::optional<engine::DateTime> now;
    static const bool registered = (engine::OnEngineReset([] { now.reset(); }), true);
    (void)registered;
    return now;
}

int DeviceOffset() {
    return engine::Engine::Current().DeviceUtcOffsetSeconds();
}

// 1 = Monday .. 7 = Sunday.
int IsoWeekday(engine::DateTime d) {
    // Sunday comes back as 0 and must become 7: left at 0, GetMondayDate would step a Sunday
    // forward one day instead of back six.
    const int dow = d.DayOfWeek();
    return dow == 0 ? 7 : dow;
}

}  // namespace

engine::DateTime TimeManager::DeviceNow() {
    return engine::Engine::Current().DeviceNow();
}

engine::DateTime TimeManager::Now() {
    const auto& now = StoredNow();
    return now ? *now : DeviceNow();
}

void TimeManager::SetNow(engine::DateTime now) {
    StoredNow() = now;
}

void TimeManager::Initialize() {
    Instance()->Init();
}

void TimeManager::Init() {
    SetNow(DeviceNow());
}

void TimeManager::OnStart() {
    engine::Engine::Current().StartRoutine(this, ClockRoutine());
}

engine::Routine TimeManager::ClockRoutine() {
    while (true) {
        // Read again on each pass, so a changed address takes effect with the next request.
        const std::string url = TimeSetting::Instance()->url;
        if (url.empty()) {
            ApplyTimeReply(false, nullptr);
        } else {
            engine::net::HttpRequest request;
            request.url = url;
            request.headersOnly = true;  // only the "Date" header is read
            request.timeoutMs = kTimeRequestTimeoutMs;
            request.connectTimeoutMs = kTimeConnectTimeoutMs;
            request.label = "time";
            const auto call = engine::net::HttpClient::Current().Send(std::move(request));
            engine::WaitUntil finished{[call] { return call->done(); }};
            co_await std::move(finished);
            ApplyTimeReply(call->result().ok(), call->result().Header("Date"));
        }
        // The pause starts after the reply is applied, so requests never overlap and the real
        // period is one second plus the request time.
        co_await engine::WaitRealSeconds{kRefreshSeconds};
    }
}

void TimeManager::ApplyTimeReply(bool ok, const std::string* dateHeader) {
    if (!ok) {
        SetNow(DeviceNow());
        return;
    }
    if (!dateHeader || dateHeader->empty()) {
        Debugger::Log("DATE is null");
        SetNow(DeviceNow());
        return;
    }
    const engine::DateTime device = DeviceNow();
    const auto parsed = ParseDateHeader(*dateHeader, DeviceOffset());
    if (!parsed) Debugger::Log("unreadable Date header \"" + *dateHeader + "\"; using the device clock");
    SetNow(parsed.value_or(device));
}

void TimeManager::OnApplicationPause(bool paused) {
    if (paused) {
        _exitTime = DeviceNow();
        return;
    }
    if (!_exitTime) return;
    // Measured between two device readings and cut to whole seconds: a pause of 90.7 s adds 90. A
    // device clock set back gives a negative span, which is ignored so Now does not run backwards
    // here.
    const double elapsed = std::trunc(_exitTime->SecondsUntil(DeviceNow()));
    if (elapsed > 0) SetNow(Now().AddSeconds(elapsed));
}

engine::DateTime TimeManager::GetToday() {
    return DeviceNow().Date();
}

engine::DateTime TimeManager::GetMondayDate() {
    return GetMondayDate(Now());
}

engine::DateTime TimeManager::GetMondayDate(engine::DateTime someDate) {
    // Wednesday is 3, so it moves back 2 days; Monday moves 0 and Sunday 6.
    return someDate.AddDays(-(IsoWeekday(someDate) - 1));
}

engine::DateTime TimeManager::GetSundayDate() {
    return GetSundayDate(Now());
}

engine::DateTime TimeManager::GetSundayDate(engine::DateTime someDate) {
    return someDate.AddDays(7 - IsoWeekday(someDate));
}

int TimeManager::GetLeftTime(const std::string& timeEndStr) {
    // One reading serves as both start and default end, so an empty or unreadable text gives
    // exactly 0.
    const engine::DateTime now = Now();
    engine::DateTime end = now;
    if (!timeEndStr.empty()) {
        if (auto parsed = ParseDateText(timeEndStr, DeviceOffset()))
            end = *parsed;
        else
            Debugger::Log("GetLeftTime: \"" + timeEndStr + "\" is not a date; no time left");
    }
    const double seconds = std::trunc(now.SecondsUntil(end));
    // Clamped while still a double, because casting a value outside the int range is undefined. A
    // past moment gives 0, and 90.9 s has already become 90.
    return static_cast<int>(std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

engine::DateTime TimeManager::GetTime(int64_t timestamp) {
    // Beyond ±10,000 years every value clamps anyway; limiting first keeps the arithmetic in range.
    constexpr int64_t kSpanMs = 320'000'000'000'000;
    const int64_t ms = std::clamp(timestamp, -kSpanMs, kSpanMs);
    const int64_t epochTicks = engine::DateTime::FromUnixSeconds(0).Ticks();
    // The offset is added in milliseconds, then the sum is scaled to ticks. With timestamp 1500
    // and offset 3600 that is (1500 + 3,600,000) * 1000 = 3,601,500,000 ticks after the epoch.
    const int64_t local = epochTicks + (ms + int64_t{DeviceOffset()} * 1000) * 1000;
    return engine::DateTime::FromTicks(local);
}

engine::DateTime TimeManager::GetTime(const std::string& timestamp) {
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), value);
    // The end check rejects trailing characters: "12x" parses as 12 with no error, which is why
    // value is set back to 0 below.
    if (ec != std::errc() || end != timestamp.data() + timestamp.size() || timestamp.empty()) {
        Debugger::Log("GetTime: \"" + timestamp + "\" is not a whole number of milliseconds; using 0");
        value = 0;
    }
    return GetTime(value);
}

int64_t TimeManager::GetNowTimeStamp() {
    const int64_t epochTicks = engine::DateTime::FromUnixSeconds(0).Ticks();
    // The reverse of GetTime: the offset is taken off the local ticks before the epoch is
    // subtracted.
    const int64_t utcTicks =
        DeviceNow().Ticks() - int64_t{DeviceOffset()} * engine::DateTime::kTicksPerSecond;
    const int64_t ms = (utcTicks - epochTicks) / 1000;
    return ms;
}

}  // namespace TarnFramework
