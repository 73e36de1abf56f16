#pragma once
#include <functional>
#include <vector>

#include "engine/Engine.h"

namespace TarnFramework {

// Hides its objects outside the cash edition.
class RedPackGUI : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> guis;
    // The platform layer tells which edition this is; without it the cash edition is assumed.
    static inline std::function<bool()> isRedVersion;

  protected:
    void Awake() override {
        if (!isRedVersion || isRedVersion()) return;
        for (auto& g : guis)
            if (g) g->SetActive(false);
    }
};

}  // namespace TarnFramework
