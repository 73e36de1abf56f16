/*
 * Runs one game from start to end. Start builds the pieces in order of need: log, save store,
 * engine, display, seed, clock, content, automation and host, then the hooks and the first scene.
 * At the end of an engine frame PresentFrame composes the world into a draw list and hands it to
 * the display, or does nothing when the display draws on request. RunHeadless moves frames by
 * script, by autoplay or for a fixed time. Finish takes the screenshot, quits the engine and
 * writes the dump, in that order; the destructor calls it too.
 */
#include "app/runner/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "app/Content.h"
#include "app/automation/Autoplay.h"
#include "app/automation/GameReport.h"
#include "app/host/HostSetup.h"
#include "app/runner/DisplayCheck.h"
#include "app/runner/NetworkReport.h"
#include "app/runner/RankReport.h"
#include "app/runner/RewardsReport.h"
#include "app/steps/ScriptSteps.h"
#include "engine/audio/OpenAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/Png.h"
#include "engine/render/SdlDisplay.h"
#include "engine/ui/UiText.h"
#include "framework/assets/ResManager.h"

namespace app {
namespace {
std::filesystem::path BuiltinSettingsDir() {
    // An unset or empty BP_ASSET_DIR falls back to the source tree path fixed at build time.
    if (const char* dir = std::getenv("BP_ASSET_DIR"); dir && *dir)
        return std::filesystem::path(dir) / "settings";
    return std::filesystem::path(BP_SOURCE_DIR) / "assets" / "settings";
}
// Time and the system's entropy source, mixed, so two launches never deal the same game.
uint64_t DeviceSeed() {
    std::random_device entropy;
    const uint64_t noise = (static_cast<uint64_t>(entropy()) << 32) ^ entropy();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t ticks =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    // Multiplying by an odd number modulo 2^64 keeps different tick counts different and carries
    // small time differences into the high bits, so launches close together still get seeds far
    // apart.
    return noise ^ (ticks * 0x9E3779B97F4A7C15ull);
}
}  // namespace

App::App(Options options) : options_(std::move(options)) {}

// The engine goes before the display it draws to, and UseDisplay(nullptr) unhooks the UI font
// before that display is freed. The ResManager settings are static and would outlive this App, so
// they are cleared for the next one in the process.
App::~App() {
    Finish();
    engine_.reset();
    UseDisplay(nullptr);
    TarnFramework::ResManager::SetContent({});
    TarnFramework::ResManager::SetSettingsDirs({}, {});
}

bool App::OpenLog(std::string& error) {
    // OpenWindow and Start both come through here; keeping an open log stops the second call from
    // truncating the first one's lines.
    if (log_ || options_.logFile.empty()) return true;
    log_ = LogFile::Open(options_.logFile, error);
    return log_ != nullptr;
}

bool App::Start(std::string& error) {
    if (!OpenLog(error)) return false;
    const int firstScene = options_.scene ? *options_.scene : kLaunchSceneIndex;
    if (!IsScene(firstScene)) {
        error = "there is no scene " + std::to_string(firstScene) + " (see --help)";
        return false;
    }
    std::error_code ec;
    // This overload reports through `ec` instead of throwing; the check on the store below decides
    // whether the run can go on.
    std::filesystem::create_directories(options_.dataDir, ec);
    store_ = engine::SaveStore::Open(options_.dataDir / "save.db");
    if (!store_) {
        error = "cannot open the save store in " + options_.dataDir.string();
        return false;
    }
    engine_ = std::make_unique<engine::Engine>();
    // Sound: a device only for windowed runs; headless runs record what plays without synthesising it.
    auto audio = engine::OpenAudioBackend(options_.headless);
    // The name has to be read here, before the move on the next line empties `audio`.
    SetSoundsAudible(audio->Name() != "silent");
    engine_->SetAudioBackend(std::move(audio));
    engine_->SetSaveStore(store_.get());
    if (!display_)
        UseDisplay(std::make_unique<engine::HeadlessDisplay>(engine::SizeI{options_.width, options_.height}));
    // The size comes from the display, not from the options, because a window opened earlier may
    // have another size than the one asked for.
    const engine::SizeI fb = display_->Size();
    engine_->SetScreenSize({static_cast<float>(fb.width), static_cast<float>(fb.height)});
    engine_->endOfFrame.Add([this] { PresentFrame(); }, this);
    // A seed names a game: a given one replays it, otherwise the device picks one and the log keeps it.
    seed_ = options_.seed ? *options_.seed : DeviceSeed();
    engine_->SeedRandom(seed_);
    if (!options_.seed)
        engine::LogLine("seed " + std::to_string(seed_) + " (replay with --seed " + std::to_string(seed_) +
                        ")");
    if (options_.deviceTime) {
        auto start = engine::DateTime::ParseIso(*options_.deviceTime);
        if (!start) {
            error = "--device-time is not an ISO-8601 date-time: " + *options_.deviceTime;
            return false;
        }
        engine_->SetDeviceClockStart(*start);
        // A zone suffix ("+08:00") places the device in that zone; without one it is the host's.
        if (auto offset = engine::DateTime::ParseIsoZoneOffset(*options_.deviceTime))
            engine_->SetDeviceUtcOffset(*offset);
    }
    TarnFramework::ResManager::SetSettingsDirs(BuiltinSettingsDir(), options_.settingsDir);
    TarnFramework::ResManager::SetContent(RegisterContent);
    automation_ = std::make_unique<Automation>(*engine_, options_.frameMs / 1000.0f);
    RegisterScenes(*engine_);
    AddScriptSteps(*automation_);
    AddReport(dump_);
    AddNetworkReport(dump_);
    AddRewardsReport(dump_);
    AddRankReport(dump_);
    // Host set-up adds to the automation and the dump, so it follows both, and it precedes the
    // start-up hooks so that they find the host in place.
    if (!SetUpHost(*this, error)) return false;
    RunStartupHooks();
    engine_->LoadScene(firstScene);
    return true;
}

int App::RunHeadless() {
    int code = 0;
    if (!options_.script.empty()) {
        std::ifstream in(options_.script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string parseError;
        auto script = in ? engine::ParseJson(text.str(), &parseError) : std::nullopt;
        if (!script) {
            std::fprintf(stderr, "blockpuzzle: script %s: %s\n", options_.script.string().c_str(),
                         in ? parseError.c_str() : "cannot read the file");
            // A script failure only sets the code: the closing frame below still runs, and main
            // still calls Finish for the screenshot and dump.
            code = 2;
        } else {
            automation_->SettleFirstScene();
            if (auto err = automation_->RunScript(*script)) {
                std::fprintf(stderr, "blockpuzzle: script error: %s\n", err->c_str());
                code = 3;
            }
        }
    } else if (options_.autoplay) {
        const AutoplayResult result =
            Autoplay(*automation_, seed_).Play(*options_.autoplay, options_.seconds);
        std::printf("%s\n", result.Summary().c_str());
        engine::LogLine(result.Speed());
        // Fewer games than asked for is a failed run: 2 finished out of 3 gives exit code 1.
        code = result.games == *options_.autoplay ? 0 : 1;
    } else {
        automation_->StepSeconds(options_.seconds.value_or(3.0f));
    }
    // One more frame so an end-of-frame scene load settles before the report.
    if (!automation_->quit()) automation_->StepFrames(1);
    return code;
}

// The screenshot comes before Quit so that it shows the game as the run left it, and the dump
// after Quit so that it holds the records saved on quitting. A second call returns true without
// doing anything, so the destructor can call this after main has.
bool App::Finish() {
    if (finished_ || !engine_) return true;
    finished_ = true;
    const bool shot = options_.screenshot.empty() || SaveScreenshot(options_.screenshot);
    engine_->Quit();
    bool dumped = true;
    if (!options_.dump.empty() && !dump_.Write(*engine_, options_.dump)) {
        std::fprintf(stderr, "blockpuzzle: cannot write the dump file %s\n", options_.dump.string().c_str());
        dumped = false;
    }
    return shot && dumped;
}

bool App::OpenWindow(std::string& error) {
    if (!OpenLog(error)) return false;
    engine::SdlDisplayOptions o;
    o.title = "方块消消乐";
    o.size = {options_.width, options_.height};
    auto window = engine::CreateSdlDisplay(o);
    if (!window) {
        error = NoDisplayMessage(SDL_GetError());
        return false;
    }
    // Creating a window can succeed on a driver that shows nothing. Returning here frees that
    // window and leaves display_ as it was.
    if (!WindowIsVisible()) {
        error = NoDisplayMessage("");
        return false;
    }
    UseDisplay(std::move(window));
    // Before Start there is no engine, and Start reads the size itself; this branch serves a
    // window opened while an engine already exists.
    if (engine_) {
        const engine::SizeI fb = display_->Size();
        engine_->SetScreenSize({static_cast<float>(fb.width), static_cast<float>(fb.height)});
    }
    return true;
}

// Replaces the display; null means none. The font hook is changed before the final assignment
// destroys the old display, because UI layout would otherwise measure with a freed font.
void App::UseDisplay(std::unique_ptr<engine::Display> display) {
    // UI layout measures with the font the display draws with; only our own engine is unhooked.
    if (display_ && &engine::UiText() == &display_->Text()) engine::SetUiText(nullptr);
    if (display) engine::SetUiText(&display->Text());
    // Displays that draw only on request compose the world then, as the last frame left it.
    if (display && !display->WantsEveryFrame()) display->SetFrameSource([this] { ComposeFrame(); });
    display_ = std::move(display);
}

void App::PresentFrame() {
    // A headless frame is composed only when a screenshot asks for it (most of a headless frame otherwise).
    if (!display_ || !engine_ || !display_->WantsEveryFrame()) return;
    ComposeFrame();
}

void App::ComposeFrame() {
    if (!display_ || !engine_) return;
    // Compose fills frame_ and returns the background colour; the list stays in frame_, where
    // frame() can still read it after presenting.
    const engine::Color clear = compositor_.Compose(*engine_, frame_);
    display_->Present(frame_, clear);
}

bool App::SaveScreenshot(const std::filesystem::path& file) {
    if (!display_) return false;
    engine::Image shot = display_->ReadPixels();
    if (shot.empty()) {
        // An empty image is taken to mean that nothing has been presented yet, so one frame is
        // composed and read again; a second empty result is a failure.
        ComposeFrame();
        shot = display_->ReadPixels();
    }
    if (shot.empty() || !engine::SavePng(shot, file.string())) {
        std::fprintf(stderr, "blockpuzzle: cannot write the screenshot %s\n", file.string().c_str());
        return false;
    }
    return true;
}

}  // namespace app
