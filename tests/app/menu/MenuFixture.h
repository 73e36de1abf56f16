#pragma once
#include <fstream>
#include <string>

#include "framework/popups/PopupManager.h"
#include "server/QnDataManager.h"
#include "tests/game/support/GameFixture.h"

// The real game opened at the menu (or another scene) with a simulated host set up by JSON, driven by taps
// through the real input path.
class MenuFixture : public GameFixture {
  protected:
    void Open(int scene = 0, const std::string& host = "{}", uint64_t seed = 7) {
        if (!std::filesystem::exists(settings_.path / "QnServerSetting.json"))
            Setting("QnServerSetting", R"({"servers": []})");
        if (!std::filesystem::exists(settings_.path / "TimeSetting.json"))
            Setting("TimeSetting", R"({"url": ""})");
        const auto hostFile = settings_.path / "host.json";
        std::ofstream(hostFile) << host;
        app::Options o;
        o.headless = true;
        o.dataDir = data_->path;
        o.settingsDir = settings_.path;
        o.hostFile = hostFile;
        o.seed = seed;
        o.scene = scene;
        app_ = std::make_unique<app::App>(o);
        std::string error;
        ASSERT_TRUE(app_->Start(error)) << error;
        Frames(3);
    }
    // Quits (the quit saves every record) and opens again on the same data.
    void Reopen(int scene = 0, const std::string& host = "{}") {
        app_.reset();
        Open(scene, host);
    }
    void Tap(const std::string& name) {
        engine::Json step = engine::Json::object();
        step["tap"] = name;
        auto error = app_->automation().RunStep(step);
        ASSERT_FALSE(error) << *error;
    }
    template <class T>
    T* Popup() {
        return TarnFramework::PopupManager::Instance()->Show<T>();
    }
    bool Showing(const std::string& popup) {
        for (auto& p : TarnFramework::PopupManager::Instance()->ActivePopupNames())
            if (p == popup) return true;
        return false;
    }
    // A UI object of the current scene or the popups by name: the first active one, else the first inactive.
    engine::GameObject* Find(const std::string& name) {
        engine::GameObject* inactive = nullptr;
        for (engine::RectTransform* rt : app_->engine().FindObjectsOfType<engine::RectTransform>(true)) {
            engine::GameObject* obj = rt->gameObject();
            if (obj->name() != name) continue;
            if (obj->activeInHierarchy()) return obj;
            if (!inactive) inactive = obj;
        }
        return inactive;
    }
    bool Active(const std::string& name) {
        engine::GameObject* obj = Find(name);
        return obj && obj->activeInHierarchy();
    }
    const std::string& SceneName() { return app_->engine().activeScene().name; }
    Quillnet::QnUserData& Account() { return Quillnet::QnDataManager::Instance()->data; }
};
