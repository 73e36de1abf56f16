#include "server/QnHttpRequest.h"

#include "engine/core/StaticReset.h"
#include "framework/core/Debugger.h"

namespace Quillnet {

std::vector<QnHttpRequest::Upload>& QnHttpRequest::uploads() {
    static std::vector<Upload> list;
    static const bool registered = (engine::OnEngineReset([] { list.clear(); }), true);
    (void)registered;
    return list;
}

void QnHttpRequest::RequestUploadData(const std::string& key, int value, bool isRank) {
    uploads().push_back({key, value, isRank});
    TarnFramework::Debugger::Log("QnHttpRequest updatePlayerData " +
                                 std::string(isRank ? "rankInfo " : "info ") + key + "=" +
                                 std::to_string(value));
}

}  // namespace Quillnet
