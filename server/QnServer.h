#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/record/Record.h"

namespace Quillnet {

// One endpoint entry of the server settings. The two keys are carried for deployments that scramble
// bodies; this client sends and reads plain JSON.
struct QnServer {
    std::string package;  // the application identifier this entry serves
    std::string url;      // every request of the application is posted here
    int32_t encryptKey = 0;
    int32_t decryptKey = 0;

    static constexpr auto Fields() {
        using S = QnServer;
        return std::make_tuple(engine::Field("package", &S::package), engine::Field("url", &S::url),
                               engine::Field("encryptKey", &S::encryptKey),
                               engine::Field("decryptKey", &S::decryptKey));
    }
};

}  // namespace Quillnet
