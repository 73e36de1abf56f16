#include "app/runner/App.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Content.h"
#include "engine/audio/OpenAudioBackend.h"
#include "engine/core/Log.h"
#include "framework/assets/ResManager.h"

namespace app {
namespace {
std::filesystem::path BuiltinSettingsDir() {
    if (const char* dir = std::getenv("BP_ASSET_DIR"); dir && *dir) return std::filesystem::path(dir) / "settings";
    return std::filesystem::path(BP_SOURCE_DIR) / "assets" / "settings";
}
}  // namespace

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
    Finish();
    engine_.reset();
    TarnFramework::ResManager::SetContent({});
    TarnFramework::ResManager::SetSettingsDirs({}, {});
}

bool App::Start(std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    store_ = engine::SaveStore::Open(options_.dataDir / "save.db");
    if (!store_) {
        error = "cannot open the save store in " + options_.dataDir.string();
        return false;
    }
    engine_ = std::make_unique<engine::Engine>();
    // Sound: a device only for windowed runs; headless runs record what plays without synthesising it.
    auto audio = engine::OpenAudioBackend(options_.headless);
    SetSoundsAudible(audio->Name() != "silent");
    engine_->SetAudioBackend(std::move(audio));
    engine_->SetSaveStore(store_.get());
    engine_->SetScreenSize({static_cast<float>(options_.width), static_cast<float>(options_.height)});
    if (options_.seed) engine_->random().Seed(*options_.seed);
    if (options_.deviceTime) {
        auto start = engine::DateTime::ParseIso(*options_.deviceTime);
        if (!start) {
            error = "--device-time is not an ISO-8601 date-time: " + *options_.deviceTime;
            return false;
        }
        engine_->SetDeviceClockStart(*start);
    }
    TarnFramework::ResManager::SetSettingsDirs(BuiltinSettingsDir(), options_.settingsDir);
    TarnFramework::ResManager::SetContent(RegisterContent);
    automation_ = std::make_unique<Automation>(*engine_, options_.frameMs / 1000.0f);
    RegisterScenes(*engine_);
    RegisterAutomation(*this);
    RunStartupHooks();
    engine_->LoadScene(options_.scene ? *options_.scene : kLaunchSceneIndex);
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
            std::fprintf(stderr, "script %s: %s\n", options_.script.string().c_str(),
                         in ? parseError.c_str() : "cannot read the file");
            code = 2;
        } else if (auto err = automation_->RunScript(*script)) {
            std::fprintf(stderr, "script error: %s\n", err->c_str());
            code = 3;
        }
    } else if (options_.autoplay) {
        code = RunAutoplay(*this, *options_.autoplay);
    } else {
        automation_->StepSeconds(options_.seconds.value_or(3.0f));
    }
    // One more frame so an end-of-frame scene load settles before the report.
    if (!automation_->quit()) automation_->StepFrames(1);
    return code;
}

void App::Finish() {
    if (finished_ || !engine_) return;
    finished_ = true;
    engine_->Quit();
    if (!options_.dump.empty()) dump_.Write(*engine_, options_.dump);
}

}  // namespace app
