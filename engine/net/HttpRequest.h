#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
};

// One request. Both time-outs are always set: libcurl's own connect default is five minutes.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;   // http or https only
    std::string body;  // sent with POST
    std::vector<HttpHeader> headers;
    int timeoutMs = 10'000;                // the whole transfer
    int connectTimeoutMs = 5'000;          // capped by timeoutMs
    std::size_t maxReplyBytes = 1u << 20;  // a longer reply fails instead of filling memory
    int maxRedirects = 0;                  // followed only within http/https
    bool headersOnly = false;  // the transfer ends successfully once the headers are in; no body is read
    std::string label;         // what the request is for, in the log and the dump
};

// What came back. `error` is empty only when the transfer completed with a status below 400.
struct HttpResult {
    std::string error;
    long status = 0;
    std::string body;
    std::vector<HttpHeader> headers;  // of the last response when redirects were followed

    bool ok() const { return error.empty(); }
    // The first header of that name, compared without case; null when absent.
    const std::string* Header(std::string_view name) const;
};

}  // namespace engine::net
