/*
 * Binds a component to one record field chosen by name at run time. Awake searches the record's
 * field table and stores a reader that turns the field into JSON; GetValue() runs that reader on
 * whatever GetData() returns at that moment. While enabled, the component listens to the event
 * shared by all records and calls OnValueChanged for its own.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "engine/Engine.h"
#include "engine/record/Record.h"
#include "framework/core/Debugger.h"
#include "framework/data/DataBase.h"

namespace TarnFramework {

// Shows one field of a record, named by `dataFieldName`, and refreshes when that record reports a change.
template <class D>
class DataBaseGUIReceiver : public engine::Component {
  public:
    std::string dataFieldName;
    // Turns off only the refresh on change events; OnEnable still calls OnValueChanged.
    bool autoChange = true;

    virtual D* GetData() = 0;

    // The field's current value, untyped (null when the field was not found or there is no record).
    engine::Json GetValue() {
        D* record = GetData();
        return record && _fieldInfo ? _fieldInfo(*record) : engine::Json();
    }
    template <class V>
    std::optional<V> GetValue() {
        // The value passes through JSON, so V's codec decides whether it fits, not the field's
        // declared type. Null JSON gives nullopt without a log line.
        engine::Json value = GetValue();
        if (value.is_null()) return std::nullopt;
        V out{};
        engine::ReadPath path;
        if (!engine::ValueCodec<V>::Read(value, out, path)) {
            Debugger::Log("field " + dataFieldName + " does not hold the requested type");
            return std::nullopt;
        }
        return out;
    }

  protected:
    virtual void OnAwake() {}
    virtual void OnEnableProc() {}
    virtual void OnDisableProc() {}
    virtual void OnValueChanged() {}

    void Awake() override {
        // The name is resolved once, here, so changing dataFieldName afterwards does not rebind
        // the component.
        std::apply([this](const auto&... field) { (Resolve(field), ...); }, D::Fields());
        if (!_fieldInfo) Debugger::Log("DataBaseGUIReceiver: record has no field named " + dataFieldName);
        OnAwake();
    }
    void OnEnable() override {
        DataBase::DataChangedEvent.Add(this, &DataBaseGUIReceiver::OnDataChanged);
        OnValueChanged();
        OnEnableProc();
    }
    void OnDisable() override {
        DataBase::DataChangedEvent.Remove(this, &DataBaseGUIReceiver::OnDataChanged);
        OnDisableProc();
    }

  private:
    template <class F>
    void Resolve(const F& field) {
        if (_fieldInfo || field.name != dataFieldName) return;
        // Captures just the member pointer, so the reader is tied to no particular record and
        // still works if GetData() later returns another.
        _fieldInfo = [member = field.member](const D& record) {
            using M = typename F::Member;
            return engine::ValueCodec<M>::Write(record.*member);
        };
    }
    void OnDataChanged(DataBase* record) {
        // Records are compared by address, so a change reported by a copy is ignored.
        if (record == static_cast<DataBase*>(GetData()) && autoChange) OnValueChanged();
    }

    std::function<engine::Json(const D&)> _fieldInfo;
};

}  // namespace TarnFramework
