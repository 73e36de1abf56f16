#include "platform/PlatformManager.h"

#include "framework/core/Debugger.h"
#include "platform/PlatformDataHelper.h"

namespace Game {

void PlatformManager::Init() {
    TarnFramework::Debugger::SetDebugSwitch([] { return PlatformDataHelper::IsDebug(); });
}

}  // namespace Game
