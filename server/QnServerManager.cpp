/*
 * Posts a request's JSON to the chosen endpoint and turns the reply into a callback. Both Request
 * forms start a routine that picks an endpoint if there is none yet, posts the body, waits for the
 * call to finish and parses the result. The response form then lets "ec" decide between OnSuccess
 * and OnFailed, while the plain form hands the reply object over as it came. The endpoint, the
 * timeout and the request callback are static, so requests in flight share them.
 */
#include "server/QnServerManager.h"

#include "engine/core/Application.h"
#include "engine/core/StaticReset.h"
#include "engine/net/HttpClient.h"
#include "framework/core/Debugger.h"
#include "platform/PlatformDataHelper.h"
#include "server/QnJson.h"
#include "server/QnServerSetting.h"

namespace Quillnet {
namespace {

using TarnFramework::Debugger;

// The comma expression makes the registration run while this constant is initialized. The reset
// empties the endpoint, so the next request chooses again, and replaces the listener with one that
// does nothing; timeoutMs is left alone.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                   QnServerManager::server.reset();
                                   QnServerManager::requestCallback = [](const std::string&) {};
                               }),
                               true);

constexpr std::size_t kMaxReplyBytes = 1u << 20;
constexpr const char* kNoEndpoint = "no server endpoint configured";

// The action serves as the call's label and in messages; a request without one is still sent, with
// an empty label.
std::string ActionOf(const engine::Json& requestData) {
    const engine::Json* action = engine::FindMember(requestData, "action");
    return action ? ServerText(*action) : std::string();
}

// `server` must hold a value here, since dereferencing an empty optional is undefined; both
// routines check it before they call.
std::shared_ptr<engine::net::HttpCall> Post(const std::string& body, const std::string& action) {
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Post;
    request.url = QnServerManager::server->url;
    request.body = body;
    request.headers.push_back({"Content-Type", "application/json;charset=utf-8"});
    request.timeoutMs = QnServerManager::timeoutMs;
    request.connectTimeoutMs = QnServerManager::timeoutMs;
    request.maxReplyBytes = kMaxReplyBytes;
    request.label = action;
    return engine::net::HttpClient::Current().Send(std::move(request));
}

void Tell(const std::string& text) {
    // requestCallback may have been assigned an empty function, and calling that would throw.
    if (QnServerManager::requestCallback) QnServerManager::requestCallback(text);
}

}  // namespace

// The first matching entry wins, so a later duplicate has no effect. An empty list leaves `server`
// as it was; if that is empty, the request fails with kNoEndpoint and the next one tries Init
// again.
void QnServerManager::Init() {
    const auto& servers = QnServerSetting::Instance()->servers;
    for (const QnServer& entry : servers) {
        if (entry.package == engine::Application::identifier()) {
            server = entry;
            return;
        }
    }
    if (!servers.empty()) server = servers.front();
}

QnServerManager::Classified QnServerManager::Classify(const engine::Json& reply) {
    const engine::Json* ec = engine::FindMember(reply, "ec");
    if (!ec) return {};
    // An empty optional is not equal to 0, so an "ec" of 0 or "0" succeeds while "abc" goes on to
    // fail. For example, "ec" -5 with "status" "-2" gives a Failure with code "-2".
    if (ServerInt(*ec) == 0) return {ReplyKind::Success, {}};
    // Anything but 0 fails, a value that is no integer too: it must never pass for success.
    const engine::Json* status = engine::FindMember(reply, "status");
    return {ReplyKind::Failure, ServerText(status ? *status : *ec)};
}

void QnServerManager::Request(const engine::Json& requestData, std::shared_ptr<QnHttpResponse> response) {
    // This path ends with the log line: neither OnSuccess nor OnFailed is called.
    if (Game::PlatformDataHelper::IsDeviceUntrusted()) {
        Debugger::Log("设备异常！！！");
        return;
    }
    if (requestData.is_null()) {
        if (response) response->OnFailed("requestData is null!");
        return;
    }
    engine::Engine::Current().StartRoutine(this, DoRequestRoutine(requestData, std::move(response)));
}

void QnServerManager::Request(const engine::Json& requestData,
                              std::function<void(const engine::Json&)> responseCallback,
                              std::function<void(const std::string&)> failCallback) {
    engine::Engine::Current().StartRoutine(
        this, DoPlainRequestRoutine(requestData, std::move(responseCallback), std::move(failCallback)));
}

// The parameters are taken by value because the routine goes on after Request has returned, when
// references to the caller's objects could dangle.
engine::Routine QnServerManager::DoRequestRoutine(engine::Json requestData,
                                                  std::shared_ptr<QnHttpResponse> response) {
    if (!server) Init();
    const std::string body = engine::DumpJson(requestData);
    const std::string action = ActionOf(requestData);
    Debugger::Log("网络请求:" + body);
    if (!server) {
        Debugger::Log(std::string(kNoEndpoint) + ": " + action + " not sent");
        if (response) response->OnFailed(kNoEndpoint);
        co_return;
    }
    const auto call = Post(body, action);
    // The lambda keeps its own shared pointer to the call while it is polled; result() is read
    // only once done() is true.
    engine::WaitUntil finished{[call] { return call->done(); }};
    co_await std::move(finished);

    const engine::net::HttpResult& result = call->result();
    if (!result.ok()) {
        Tell("请求失败 action:" + action + " \n errorMsg:" + result.error);
        if (response) response->OnFailed(result.error);
        co_return;
    }
    std::string parseError;
    const auto reply = engine::ParseJson(result.body, &parseError);
    // A body that does not parse, or parses to something like an array, is only logged; neither
    // Tell nor the response hears of it.
    if (!reply || !reply->is_object()) {
        Debugger::Log("reply to " + action + " is not a JSON object; ignored (" +
                      (reply ? "a " + std::string(reply->type_name()) : parseError) + ")");
        co_return;
    }
    // Success here means that a JSON object came back. "ec" has not been looked at yet, so a
    // refusal by the server is told this way too.
    Tell("请求成功 action:" + action + " \n " + engine::DumpJson(*reply, 1));
    const Classified outcome = Classify(*reply);
    if (outcome.kind == ReplyKind::Ignored) {
        Debugger::Log("reply to " + action + " has no \"ec\"; ignored");
        co_return;
    }
    if (!response) co_return;
    if (outcome.kind == ReplyKind::Success)
        response->OnSuccess(*reply);
    else
        response->OnFailed(outcome.code);
}

engine::Routine QnServerManager::DoPlainRequestRoutine(
    engine::Json requestData, std::function<void(const engine::Json&)> responseCallback,
    std::function<void(const std::string&)> failCallback) {
    if (!server) Init();
    const std::string action = ActionOf(requestData);
    if (!server) {
        Debugger::Log("action:" + action + ", errorMsg:" + kNoEndpoint);
        if (failCallback) failCallback(kNoEndpoint);
        co_return;
    }
    const auto call = Post(engine::DumpJson(requestData), action);
    engine::WaitUntil finished{[call] { return call->done(); }};
    co_await std::move(finished);

    const engine::net::HttpResult& result = call->result();
    if (!result.ok()) {
        Debugger::Log("action:" + action + ", errorMsg:" + result.error);
        if (failCallback) failCallback(result.error);
        co_return;
    }
    Debugger::Log("action:" + action + ", data:" + result.body);
    const auto reply = engine::ParseJson(result.body);
    // A reply with a failing "ec" arrives here as well. A body that is not a JSON object calls
    // neither callback and leaves just the line logged above.
    if (reply && reply->is_object() && responseCallback) responseCallback(*reply);
}

}  // namespace Quillnet
