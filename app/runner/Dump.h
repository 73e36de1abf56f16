#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/json/Json.h"

namespace app {

// The state report written by --dump. Each layer contributes its members.
class Dump {
  public:
    using Contributor = std::function<void(engine::Json& out)>;
    void Add(Contributor c) { contributors_.push_back(std::move(c)); }
    engine::Json Build(engine::Engine& engine) const;
    // False when the file cannot be written.
    bool Write(engine::Engine& engine, const std::filesystem::path& file) const;

  private:
    std::vector<Contributor> contributors_;
};

}  // namespace app
