/*
 * Checks the parsing of dates, the service clock kept by TimeManager, its week, duration and
 * timestamp helpers, and image loading over HTTP. TimeManager holds a stored moment taken from the
 * Date header of the address in TimeSetting, asks again about once a second, and falls back to the
 * device clock when the answer cannot be used. The fixture sets the device to UTC+8 with a fixed
 * start time and answers from a local server. A test prepares the reply first, then calls Start
 * and pumps frames until the answer is in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/Png.h"
#include "framework/assets/ResManager.h"
#include "framework/time/DateParsing.h"
#include "framework/time/TimeManager.h"
#include "framework/time/TimeSetting.h"
#include "framework/time/WebRequestManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPump.h"
#include "tests/support/TempDir.h"

using engine::DateTime;
using TarnFramework::TimeManager;

namespace {

// Offsets are passed in seconds, so this is 28800.
constexpr int kUtc8 = 8 * 3600;

// Turns a failed parse into the word "none", which lets the tables list failures next to results.
std::string Iso(const std::optional<DateTime>& d) {
    return d ? d->ToIso() : "none";
}

TEST(DateHeader, FollowsTheClocksFormatRules) {
    struct Case {
        const char* header;
        const char* local;  // on a device at UTC+8
    };
    // The result is device-local time. A zone is first taken back to UTC and then moved by the
    // device's offset: 06:55 at -0500 is 11:55 UTC, which is 19:55 at UTC+8. A time without a zone
    // is kept as written.
    const Case cases[] = {
        {"Thu, 17 Dec 2026 06:55:00 GMT", "2026-12-17T14:55:00"},
        {"  Thu, 17 Dec 2026 06:55:00 GMT \r", "2026-12-17T14:55:00"},
        {"thu, 17 dec 2026 23:30:05 GMT", "2026-12-18T07:30:05"},  // names in any case
        {"Thu, 17 Dec 2026 06:55:00 +0800", "2026-12-17T06:55:00"},
        {"Thu, 17 Dec 2026 06:55:00 GMT+0800", "2026-12-17T06:55:00"},  // "GMT" dropped for the offset
        {"Thu, 17 Dec 2026 06:55:00 +08:00", "2026-12-17T06:55:00"},
        {"Thu, 17 Dec 2026 06:55:00 +0000", "2026-12-17T14:55:00"},
        {"Fri, 17 Dec 2026 06:55:00 GMT", "none"},  // wrong weekday
        {"Thu, 7 Dec 2026 06:55:00 GMT", "none"},   // the day needs two digits
        {"Thu, 17 Dec 2026 06:55:00 gmt", "none"},  // the literal is exact
        {"Thu, 17 Dec 2026 25:55:00 GMT", "none"},
        {"Thu, 17 Dec 2026 06:55:00 GMT+0800 extra", "none"},
        {"2026-12-17 06:55:00", "2026-12-17T06:55:00"},  // the general parser, as it stands
        {"2026-12-17T06:55:00Z", "2026-12-17T14:55:00"},
        {"Thu, 17 Dec 2026 06:55:00 -0500", "2026-12-17T19:55:00"},
        {"yesterday", "none"},
        {"", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(TarnFramework::ParseDateHeader(c.header, kUtc8)), c.local) << c.header;
    // The same header on a device west of Greenwich: 06:55 less five hours.
    EXPECT_EQ(Iso(TarnFramework::ParseDateHeader("Thu, 17 Dec 2026 06:55:00 GMT", -5 * 3600)),
              "2026-12-17T01:55:00");
}

TEST(DateText, TheGeneralParsersFormsAndZones) {
    struct Case {
        const char* text;
        const char* local;  // on a device at UTC+8
    };
    // With +1400 the time is 16:55 UTC on the day before, and eight hours more give 00:55 on the
    // 17th. That offset is still accepted, while +1500 is refused.
    const Case cases[] = {
        {"2026-12-17", "2026-12-17T00:00:00"},
        {"2026/1/5 7:05", "2026-01-05T07:05:00"},
        {"2026-12-17T06:55:00.5", "2026-12-17T06:55:00.500000"},
        {"2026-12-17 06:55:00 +08:00", "2026-12-17T06:55:00"},
        {"2026-12-17 06:55:00 UTC", "2026-12-17T14:55:00"},
        {"2026-12-17 06:55:00 GMT+0100", "2026-12-17T13:55:00"},
        {"2026-12-17 06:55:00 +1400", "2026-12-17T00:55:00"},
        {"Thu, 17 Dec 2026 06:55:00", "2026-12-17T06:55:00"},
        {"Fri, 17 Dec 2026 06:55:00", "none"},  // wrong weekday
        {"2026-12-17 06:55:00 GMT soon", "none"},
        {"2026-12-17 06:55:00 +1500", "none"},
        {"2026-13-01", "none"},
        {"2026-12-17 06:55:", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Iso(TarnFramework::ParseDateText(c.text, kUtc8)), c.local) << c.text;
}

class TimeManagerTest : public ::testing::Test {
  protected:
    // Starts without a time address; tests that need one call Start again after preparing the
    // server.
    void SetUp() override { Start(""); }
    void TearDown() override {
        engine_.reset();
        TarnFramework::ResManager::SetContent({});
    }
    // A new run on a device at UTC+8 whose clock reads kDevice, reading the time from `url`.
    void Start(std::string url) {
        // The old engine is gone before the content changes, so two runs never overlap.
        engine_.reset();
        // The address is captured by value because the callback is kept after Start returns.
        TarnFramework::ResManager::SetContent([url](TarnFramework::ResManager& r) {
            auto setting = std::make_shared<TarnFramework::TimeSetting>();
            setting->name = "TimeSetting";
            setting->url = url;
            r.AddSettings(setting);
        });
        engine_ = std::make_unique<engine::Engine>();
        // The clock and the offset have to be set before Initialize, which seeds Now from the
        // device clock.
        engine_->SetDeviceClockStart(kDevice);
        engine_->SetDeviceUtcOffset(kUtc8);
        TimeManager::Initialize();
    }
    // Frames until the first time request has come back.
    void FirstTick() {
        // Waits twice: until the server has seen the request, then until the answer has been
        // delivered to the engine.
        ASSERT_TRUE(PumpUntil(*engine_, [this] { return server_.requestCount() > 0; }));
        ASSERT_TRUE(PumpNetwork(*engine_));
    }

    // More than two weeks before the dates the server sends, so a result shows which clock it came
    // from.
    const DateTime kDevice = DateTime::FromParts(2026, 12, 1, 9, 0, 0);
    LogCapture log_;
    LoopbackServer server_;
    // Declared last so that it is destroyed before the server and the log capture.
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TimeManagerTest, NowFollowsTheDateHeaderOfTheTimeSource) {
    // The body does not matter; the time is read from the header alone.
    server_.Reply("<html>", 200, "Thu, 17 Dec 2026 06:55:00 GMT", "text/html");
    Start(server_.Url("/"));
    EXPECT_EQ(TimeManager::Now(), kDevice);  // seeded with the device clock
    FirstTick();
    EXPECT_EQ(TimeManager::Now().ToIso(), "2026-12-17T14:55:00");
    EXPECT_EQ(TimeManager::Today().ToIso(), "2026-12-17T00:00:00");
    EXPECT_EQ(server_.received()[0].method, "GET");

    // Between requests it is a stored value, not a running clock.
    engine_->Step(0.5f);
    EXPECT_EQ(TimeManager::Now().ToIso(), "2026-12-17T14:55:00");
    // About a second later the next request refreshes it.
    server_.Reply("", 200, "Thu, 17 Dec 2026 06:55:02 GMT");
    ASSERT_TRUE(PumpUntil(*engine_, [this] { return server_.requestCount() >= 2; }));
    // The request count rises before the answer is back, so the network has to be pumped once more
    // before Now is read.
    ASSERT_TRUE(PumpNetwork(*engine_));
    EXPECT_EQ(TimeManager::Now().ToIso(), "2026-12-17T14:55:02");
}

TEST_F(TimeManagerTest, FaultsFallBackToTheDeviceClock) {
    struct Case {
        int status;
        std::string date;
        const char* logPart;
    };
    const Case cases[] = {
        {200, "", "DATE is null"},
        {200, "not a date", "unreadable Date header"},
        {503, "Thu, 17 Dec 2026 06:55:00 GMT", nullptr},  // an error status: the header does not count
    };
    for (const Case& c : cases) {
        server_.Reply("", c.status, c.date);
        // Resets the request count. Otherwise the wait in FirstTick would be met by the request of
        // the previous case.
        server_.ClearReceived();
        Start(server_.Url("/"));
        // Neither the server nor the device could give this year, so a value left in place by a
        // missing fallback would be seen.
        TimeManager::SetNow(DateTime::FromParts(2030, 1, 1));
        FirstTick();
        // For the 503 case the header is readable but names the 17th, so the device's date proves
        // that it was ignored.
        EXPECT_EQ(TimeManager::Now().Date(), kDevice.Date()) << c.date;
        EXPECT_LT(kDevice.SecondsUntil(TimeManager::Now()), 5.0);
        if (c.logPart) {
            EXPECT_TRUE(log_.Contains(c.logPart)) << c.logPart;
        }
    }
}

TEST_F(TimeManagerTest, WithTheSourceDownNowTracksTheDeviceClock) {
    Start(RefusingUrl());
    TimeManager::SetNow(DateTime::FromParts(2030, 1, 1));
    for (int i = 0; i < 3 * 60; ++i) {
        // The frames run faster than real time, so each one gives the refused connection up to 2
        // ms to be reported.
        engine::net::HttpClient::Current().WaitForCompletion(std::chrono::milliseconds(2));
        engine_->Step(1.0f / 60);
    }
    // Refreshed about once a second: within a little more than a second of the device.
    const double behind = TimeManager::Now().SecondsUntil(engine_->DeviceNow());
    EXPECT_GE(behind, 0.0);
    EXPECT_LT(behind, 1.5);
}

TEST_F(TimeManagerTest, ResumingAddsTheTimeSpentAway) {
    server_.Stall();  // no answer comes to replace the estimate
    Start(server_.Url("/"));
    engine_->Step(1.0f / 60);
    TimeManager::SetNow(DateTime::FromParts(2026, 12, 17, 14, 0, 0));
    engine_->Pause();
    engine_->Step(1.0f / 60);  // the device clock moves on with the frames here
    // The device clock jumps 90 s ahead during the pause, so Now should move from 14:00:00 to
    // about 14:01:30. The check below stops at the minute because the stepped frames shift the
    // seconds slightly.
    engine_->SetDeviceClockStart(kDevice.AddSeconds(90));
    engine_->Resume();
    EXPECT_EQ(TimeManager::Now().ToIso().substr(0, 16), "2026-12-17T14:01");

    // The phone's clock set back while away takes nothing off.
    const DateTime before = TimeManager::Now();
    engine_->Pause();
    // The device clock now reads earlier than at the pause. The negative difference is ignored
    // rather than subtracted.
    engine_->SetDeviceClockStart(kDevice.AddSeconds(-3600));
    engine_->Resume();
    EXPECT_EQ(TimeManager::Now(), before);
}

// Either side of midnight the two "today"s differ: one is the service clock's day, the other the
// device's own.
TEST_F(TimeManagerTest, TodayIsTheServiceClocksDayAndGetTodayTheDevices) {
    // Half a minute before midnight on the service clock, while the device already stands at 09:00
    // on 1 December.
    TimeManager::SetNow(DateTime::FromParts(2026, 11, 30, 23, 59, 30));
    EXPECT_EQ(TimeManager::Today().ToIso(), "2026-11-30T00:00:00");
    EXPECT_EQ(TimeManager::GetToday().ToIso(), "2026-12-01T00:00:00");
}

TEST(TimeWeek, MondayToSunday) {
    // SetNow and the forms without an argument below use the service clock, so an engine is set up
    // first.
    engine::Engine engine;
    const DateTime sunday = DateTime::FromParts(2026, 12, 20, 18, 30, 0);
    const DateTime monday = DateTime::FromParts(2026, 12, 14, 8, 0, 0);
    // Sunday closes the week: it maps to itself, and its Monday lies six days back, not one day
    // ahead. The time of day is kept.
    EXPECT_EQ(TimeManager::GetSundayDate(sunday), sunday);
    EXPECT_EQ(TimeManager::GetSundayDate(monday).ToIso(), "2026-12-20T08:00:00");
    EXPECT_EQ(TimeManager::GetMondayDate(sunday).ToIso(), "2026-12-14T18:30:00");
    EXPECT_EQ(TimeManager::GetMondayDate(monday), monday);
    // Three days from either end of the week, so both results have to move.
    TimeManager::SetNow(DateTime::FromParts(2026, 12, 17, 12, 0, 0));  // a Thursday
    EXPECT_EQ(TimeManager::GetMondayDate().ToIso(), "2026-12-14T12:00:00");
    EXPECT_EQ(TimeManager::GetSundayDate().ToIso(), "2026-12-20T12:00:00");
}

TEST(TimeFormats, DurationsAsShownOnScreen) {
    struct Case {
        int seconds;
        const char* hmsTime;
        const char* hms;
    };
    // The first form shows hours only once there are some, the second shows them in every case.
    // Hours run past 24 without turning into days: 360000 s is 100 hours. Division truncates
    // towards zero, so -61 gives -1 minute and -1 second, each with its own sign.
    const Case cases[] = {
        {0, "00:00", "00:00:00"},       {59, "00:59", "00:00:59"},          {3599, "59:59", "00:59:59"},
        {3600, "01:00:00", "01:00:00"}, {360000, "100:00:00", "100:00:00"}, {-61, "-01:-01", "00:-01:-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeManager::ConvertSecondsToHmsTimeString(c.seconds), c.hmsTime) << c.seconds;
        EXPECT_EQ(TimeManager::ConvertSecondsToHms(c.seconds), c.hms) << c.seconds;
    }
    const int dhm = 93784;  // 1 day, 2 hours, 3 minutes, 4 seconds
    // Three parts divided by bars are the units written after days, hours and minutes. Other text
    // is used whole as a separator, and an empty one gives colons. The leftover 4 seconds are
    // dropped.
    EXPECT_EQ(TimeManager::ConvertSecondsToDHM(dhm, "天|时|分"), "01天02时03分");
    EXPECT_EQ(TimeManager::ConvertSecondsToDHM(dhm, ""), "01:02:03");
    EXPECT_EQ(TimeManager::ConvertSecondsToDHM(dhm, ":"), "01:02:03");
    EXPECT_EQ(TimeManager::ConvertSecondsToDHM(dhm, "-"), "01-02-03");
    EXPECT_EQ(TimeManager::ConvertSecondsToDHM(-100, "天|时|分"), "00天00时-01分");
    EXPECT_EQ(TimeManager::ConvertSecondsToDHM(dhm, "d|h"), "01d|h02d|h03");  // two parts: a separator
}

TEST(TimeConversions, LeftTimeTimestampsAndUnixTime) {
    engine::Engine engine;
    engine.SetDeviceUtcOffset(kUtc8);
    engine.SetDeviceClockStart(DateTime::FromParts(2026, 12, 17, 14, 55, 0));
    // Now is set apart from the device's 14:55, so each result below tells which clock it uses.
    TimeManager::SetNow(DateTime::FromParts(2026, 12, 17, 12, 0, 0));
    // Counted from Now: 12:01:30 less 12:00:00 is 90 seconds.
    EXPECT_EQ(TimeManager::GetLeftTime("2026-12-17 12:01:30"), 90);
    EXPECT_EQ(TimeManager::GetLeftTime("2026/12/18 12:00:00"), 86400);
    // A past time, an empty text and an unreadable one all give 0, so a caller cannot tell them
    // apart by the result.
    EXPECT_EQ(TimeManager::GetLeftTime("2026-12-17 11:00:00"), 0);  // in the past
    EXPECT_EQ(TimeManager::GetLeftTime(""), 0);
    EXPECT_EQ(TimeManager::GetLeftTime("soon"), 0);

    // The number is milliseconds since 1970 in UTC, and the result is local to the device, hence
    // 08:00.
    EXPECT_EQ(TimeManager::GetTime(int64_t{0}).ToIso(), "1970-01-01T08:00:00");
    EXPECT_EQ(TimeManager::GetTime(int64_t{1'797'490'500'000}).ToIso(), "2026-12-17T14:55:00");
    EXPECT_EQ(TimeManager::GetTime("1797490500000").ToIso(), "2026-12-17T14:55:00");
    // A text that is not a number throughout counts as 0; its leading digits are not used.
    EXPECT_EQ(TimeManager::GetTime("12x").ToIso(), "1970-01-01T08:00:00");
    // Taken from the device clock: 14:55 local is 06:55 UTC. The service clock's 12:00 would give
    // a smaller number.
    EXPECT_EQ(TimeManager::GetNowTimeStamp(), 1'797'490'500'000);
    EXPECT_EQ(TimeManager::GetToday().ToIso(), "2026-12-17T00:00:00");  // the device's date, not Now's
}

}  // namespace

namespace {

TEST(WebRequestManagerTest, LoadsImagesAndLogsFailures) {
    LoopbackServer server;
    TempDir dir;
    ASSERT_TRUE(engine::SavePng(engine::Image(2, 2, {0, 0, 255, 255}), (dir.path / "a.png").string()));
    // Read back as raw bytes, so the server can send exactly what was written to disk.
    std::ifstream in(dir.path / "a.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    server.SetHandler([&](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/a.png")
            res.set_content(png, "image/png");
        else
            res.status = 404;
    });
    LogCapture log;
    engine::Engine engine;
    auto* manager = TarnFramework::WebRequestManager::Instance();
    int loaded = 0;
    // Adds one only for an image that exists and has the expected width, so a call with a null
    // image leaves the count alone.
    auto count = [&](std::shared_ptr<engine::Image> image) { loaded += image && image->width() == 2; };
    manager->LoadTexture("", count);
    manager->LoadTexture(server.Url("/a.png"), count);
    manager->LoadTexture(server.Url("/missing.png"), count);
    ASSERT_TRUE(PumpNetwork(engine));
    // One more frame, so that a load which finished late in the pumping can still call back.
    engine.Step(1.0f / 60);
    // Of the three loads, only the existing picture counts.
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log.Contains("404"));
    EXPECT_EQ(server.requestCount(), 2u);  // the empty address is never asked for
}

}  // namespace
