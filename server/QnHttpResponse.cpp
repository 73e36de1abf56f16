/*
 * Writes one log line per request outcome, headed by the name the virtual ClassName() gives for
 * the concrete response.
 */
#include "server/QnHttpResponse.h"

#include "framework/core/Debugger.h"

namespace Quillnet {

void QnHttpResponse::OnSuccess(const engine::Json& data) {
    TarnFramework::Debugger::Log(std::string(ClassName()) + " OnSuccess => data:" + engine::DumpJson(data));
}

void QnHttpResponse::OnFailed(const std::string& errMsg) {
    TarnFramework::Debugger::Log(std::string(ClassName()) + " onFailed => errMsg:" + errMsg);
}

}  // namespace Quillnet
