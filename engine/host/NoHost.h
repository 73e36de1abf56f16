#pragma once
#include "engine/host/HostBackend.h"

namespace engine {

// No host layer (the desktop editor): every call does nothing and returns nothing, and no message ever
// comes.
class NoHost final : public HostBackend {
  public:
    std::string_view Name() const override { return "none"; }
    HostPlatform Platform() const override { return HostPlatform::Editor; }
    HostResult CallStatic(std::string_view, std::string_view, HostArgs, HostReturn) override { return {}; }
};

}  // namespace engine
