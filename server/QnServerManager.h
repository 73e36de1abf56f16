#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "engine/scene/Routine.h"
#include "framework/core/SceneSingleton.h"
#include "server/QnHttpResponse.h"
#include "server/QnServer.h"

namespace Quillnet {

// Sends one JSON request to the game server and hands the outcome to its response. Each request is a
// routine of this manager; any number may be in flight, and replies come back in any order.
class QnServerManager : public TarnFramework::SceneSingleton<QnServerManager> {
  public:
    // The chosen endpoint; empty until the first request.
    static inline std::optional<QnServer> server;
    // Told of every completed request; developer tools attach here, the game does not.
    static inline std::function<void(const std::string&)> requestCallback = [](const std::string&) {};
    // How long a request may take before it fails. Fixed for the game; tests shorten it (and put it back).
    static inline int timeoutMs = 10'000;

    // Returns at once; the outcome reaches `response` (which may be null) later, on the main thread. A null
    // `requestData` means no request. Nothing is sent from a device the platform does not trust.
    void Request(const engine::Json& requestData, std::shared_ptr<QnHttpResponse> response);
    // The plain form, for developer tools: no device check, and the reply object is handed over whatever
    // its "ec".
    void Request(const engine::Json& requestData, std::function<void(const engine::Json&)> responseCallback,
                 std::function<void(const std::string&)> failCallback);

    // Chooses the endpoint: the entry for this application's package, else the first one.
    void Init() override;

    // How a reply is classified (exposed for the tests of the rules).
    enum class ReplyKind { Ignored, Success, Failure };
    struct Classified {
        ReplyKind kind = ReplyKind::Ignored;
        std::string code;  // for failures: "status" as text, else "ec" as text
    };
    static Classified Classify(const engine::Json& reply);

  private:
    engine::Routine DoRequestRoutine(engine::Json requestData, std::shared_ptr<QnHttpResponse> response);
    engine::Routine DoPlainRequestRoutine(engine::Json requestData,
                                          std::function<void(const engine::Json&)> responseCallback,
                                          std::function<void(const std::string&)> failCallback);
};

}  // namespace Quillnet
