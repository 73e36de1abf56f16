#include "server/QnHttpRequest.h"

#include "engine/core/StaticReset.h"
#include "framework/core/Debugger.h"
#include "server/QnDataManager.h"

namespace Quillnet {

std::vector<QnHttpRequest::Upload>& QnHttpRequest::uploads() {
    static std::vector<Upload> list;
    static const bool registered = (engine::OnEngineReset([] { list.clear(); }), true);
    (void)registered;
    return list;
}

namespace {
std::unique_ptr<QnRequestHelper>& Helper() {
    static std::unique_ptr<QnRequestHelper> helper;
    static const bool registered = (engine::OnEngineReset([] { helper.reset(); }), true);
    (void)registered;
    return helper;
}
}  // namespace

void QnHttpRequest::Init(std::unique_ptr<QnRequestHelper> helper) {
    Helper() = std::move(helper);
    QnDataManager::Instance()->Init();
}

QnRequestHelper* QnHttpRequest::helper() {
    return Helper().get();
}

void QnHttpRequest::RequestUploadData(const std::string& key, int value, bool isRank) {
    uploads().push_back({key, value, isRank});
    TarnFramework::Debugger::Log("QnHttpRequest updatePlayerData " +
                                 std::string(isRank ? "rankInfo " : "info ") + key + "=" +
                                 std::to_string(value));
}

}  // namespace Quillnet
