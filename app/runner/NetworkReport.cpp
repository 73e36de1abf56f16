/*
 * Adds a dump contributor that lists the HTTP calls still in flight, read when the dump is built
 * and not when it is registered.
 */
#include "app/runner/NetworkReport.h"

#include "app/runner/Dump.h"
#include "engine/net/HttpClient.h"

namespace app {

void AddNetworkReport(Dump& dump) {
    dump.Add([](engine::Json& out) {
        engine::Json requests = engine::Json::array();
        // Null when there is no client; the report then holds an empty array, so readers find the
        // member either way.
        if (auto* http = engine::net::HttpClient::CurrentIfMade()) {
            for (const auto& call : http->inFlightCalls()) {
                const engine::net::HttpRequest& r = call->request();
                requests.push_back({{"label", r.label},
                                    {"method", r.method == engine::net::HttpMethod::Post ? "POST" : "GET"},
                                    {"url", r.url},
                                    {"sentAt", call->sentAt()}});
            }
        }
        out["requestsInFlight"] = std::move(requests);
    });
}

}  // namespace app
