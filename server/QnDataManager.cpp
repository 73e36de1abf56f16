#include "server/QnDataManager.h"

namespace Quillnet {

// The start-up requests ("login", "getLate", "getAdId", "getGameConfig") go out from here once the request
// catalogue can send them; until then the record is only loaded.
void QnDataManager::Init() {}

}  // namespace Quillnet
