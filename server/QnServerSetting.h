#pragma once
#include <tuple>
#include <vector>

#include "engine/record/Record.h"
#include "framework/core/ScriptableSingleton.h"
#include "server/QnServer.h"

namespace Quillnet {

// The endpoint list, a settings asset ("QnServerSetting.json": {"servers": [...]}).
class QnServerSetting : public TarnFramework::ScriptableSingleton<QnServerSetting> {
  public:
    std::vector<QnServer> servers;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("servers", &QnServerSetting::servers));
    }
};

}  // namespace Quillnet
