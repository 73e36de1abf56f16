#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/TypeName.h"
#include "engine/json/Json.h"
#include "engine/record/Record.h"
#include "engine/store/SaveStore.h"
#include "framework/core/Debugger.h"
#include "framework/data/DataBase.h"
#include "framework/data/DataRoot.h"

namespace TarnFramework {

// Owns one persisted record: loads it from the save store on first use (or makes the default), and writes
// it back when the application pauses or quits, or when asked.
template <class T, class D>
class DataSingleton : public engine::Component {
  public:
    D data{};

    static T* Instance() {
        // Once made, one handle check: the reset was registered when the instance was.
        if (T* live = inst_.get()) return live;
        RegisterReset();
        if (!inst_) {
            auto* obj = engine::GameObject::Create(engine::TypeNameString<T>());
            inst_ = obj->template AddComponent<T>();
        }
        return inst_.get();
    }
    static const std::string& DataName() { return engine::TypeNameString<D>(); }
    static void ClearAll() { isClearAll_ = true; }
    static bool HasInstance() { return static_cast<bool>(inst_); }

    virtual D Default() = 0;
    virtual void Init() {}

    void Save() {
        OnPreSave();
        engine::SaveStore* store = engine::Engine::Current().saveStore();
        if (!store) return;
        store->Save(DataName(), engine::DumpJson(engine::ToJson(data)));
    }
    void Clear() {
        if (engine::SaveStore* store = engine::Engine::Current().saveStore()) store->Delete(DataName());
    }
    void ResetData() { data = Default(); }

  protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnPreSave() {}
    virtual bool IsAutoSave() { return true; }
    // A log-off asked for every record to be removed at the next automatic save.
    static bool IsClearingAll() { return isClearAll_; }

    void Awake() final {
        RegisterReset();
        if (!inst_) inst_ = static_cast<T*>(this);
        if (!loaded_) {
            loaded_ = true;
            data = LoadOrDefault();
        }
        DataRoot::Instance()->AddData(gameObject());
        OnAwake();
    }
    void Start() final { OnStart(); }
    void OnApplicationPause(bool paused) override {
        if (paused) AutoSave();
    }
    void OnApplicationQuit() override { AutoSave(); }

  private:
    void AutoSave() {
        if (!IsAutoSave()) return;
        if (isClearAll_)
            Clear();
        else
            Save();
    }
    // A stored record is read member by member: a member of the wrong type takes its default and the rest
    // is kept, so one bad value does not cost the player everything (and the next save does not make that
    // loss permanent). The text as found is kept in the store's damaged table.
    D LoadOrDefault() {
        engine::SaveStore* store = engine::Engine::Current().saveStore();
        if (!store || !store->HasKey(DataName())) return Default();
        const auto text = store->Load(DataName());
        if (!text) {
            Debugger::Log("record " + DataName() + " cannot be read from the store; starting from defaults");
            return Default();
        }
        std::string error;
        const auto json = engine::ParseJson(*text, &error);
        if (!json) {
            store->KeepDamaged(DataName(), *text);
            Debugger::Log("record " + DataName() + " is damaged (" + error +
                          "); starting from defaults, the stored text is kept aside");
            return Default();
        }
        D loaded{};
        const engine::ReadIssues issues = engine::SalvageFromJson(*json, loaded, Default());
        if (!issues.empty()) {
            store->KeepDamaged(DataName(), *text);
            Debugger::Log(
                "record " + DataName() + " is damaged (" + issues.Summary() +
                "); those members start from defaults, the rest is kept and the stored text is kept "
                "aside");
        }
        return loaded;
    }
    static void RegisterReset() {
        static const bool registered = (engine::OnEngineReset([] {
                                            inst_.reset();
                                            isClearAll_ = false;
                                        }),
                                        true);
        (void)registered;
    }

    bool loaded_ = false;
    static inline engine::Ref<T> inst_;
    static inline bool isClearAll_ = false;
};

}  // namespace TarnFramework
