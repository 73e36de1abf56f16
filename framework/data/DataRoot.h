#pragma once
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// Parent object of every data manager, so they all survive scene loads together.
class DataRoot : public SceneSingleton<DataRoot> {
  public:
    void AddData(engine::GameObject* data) {
        if (data) data->transform()->SetParent(transform());
    }
};

}  // namespace TarnFramework
