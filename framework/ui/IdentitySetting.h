#pragma once
#include <string>
#include <tuple>

#include "engine/record/Record.h"
#include "framework/core/ScriptableSingleton.h"

namespace TarnFramework {

// Settings of the national real-name authentication service. The credentials are asset values (empty in
// the shipped asset) and are never written to the log.
class IdentitySetting : public ScriptableSingleton<IdentitySetting> {
  public:
    static constexpr bool kHoldsSecrets = true;  // errors about its file never quote the text

    std::string appId, bizId, secretKey;
    std::string checkUrl, queryUrl, behaviourUrl;

    static constexpr auto Fields() {
        using S = IdentitySetting;
        return std::make_tuple(
            engine::Field("appId", &S::appId), engine::Field("bizId", &S::bizId),
            engine::Field("secretKey", &S::secretKey), engine::Field("checkUrl", &S::checkUrl),
            engine::Field("queryUrl", &S::queryUrl), engine::Field("behaviourUrl", &S::behaviourUrl));
    }
};

}  // namespace TarnFramework
