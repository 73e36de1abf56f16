/*
 * Runs HTTP transfers on one worker thread and hands their outcomes back to the main thread. Send
 * queues a request in pending_ and wakes the worker, which turns it into a Transfer, drives it
 * through libcurl's multi interface and queues the result in finished_. DeliverCompleted, hooked
 * to the engine's beforeUpdate, then matches each result to its call and runs the callback. The
 * mutex guards only the two queues and the stop flag; inFlight_ stays on the main thread and keeps
 * each call alive while the worker holds its raw pointer.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

namespace engine::net {
namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr long kWorkerPollMs = 1000;  // the worker also wakes on every new request and on shutdown

void GlobalInit() {
    // Several clients may be built over the life of the process, but this set-up is process-wide
    // and must run once.
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // A peer closing a socket must not kill the game; libcurl is told not to use signals either.
        std::signal(SIGPIPE, SIG_IGN);
    });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// One transfer, owned by the worker thread from start to finish.
struct Transfer {
    // Only carried along to identify the result; the worker never reads or writes through it, so
    // HttpCall needs no lock.
    HttpCall* call = nullptr;
    HttpRequest request;
    HttpResult result;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string statusLine;
    std::size_t headerBytes = 0;
    bool overflow = false;
    bool stoppedAfterHeaders = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The first body bytes prove that the headers are complete; returning 0 makes libcurl stop,
    // and Conclude turns that write error back into success.
    if (t->request.headersOnly) {
        t->stoppedAfterHeaders = true;
        return 0;
    }
    // Checked before appending, so the body never grows past the limit: with a limit of 1000, 900
    // bytes held and 200 arriving are refused, while 100 arriving still fit.
    if (t->result.body.size() + bytes > t->request.maxReplyBytes) {
        t->overflow = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->result.body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Counts over the whole transfer and is not reset when a redirect starts a new response.
    t->headerBytes += bytes;
    if (t->headerBytes > kMaxHeaderBytes) {
        t->overflow = true;
        return 0;
    }
    const std::string_view line = Trim(std::string_view(data, bytes));
    if (line.starts_with("HTTP/")) {
        // A new response (after a redirect or a 100 Continue): only the last one's headers count.
        t->statusLine = std::string(line);
        t->result.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        // Splits at the first colon only, so a value such as a URL keeps its own colons. The blank
        // line that ends the headers has no colon and is skipped.
        t->result.headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return bytes;
}

std::unique_ptr<Transfer> MakeTransfer(HttpCall* call, HttpRequest request) {
    // On the heap because libcurl stores this address for the callbacks, the error buffer and
    // CURLINFO_PRIVATE; it must not change while the transfer runs.
    auto t = std::make_unique<Transfer>();
    t->call = call;
    t->request = std::move(request);
    t->easy = curl_easy_init();
    if (!t->easy) return t;
    CURL* e = t->easy;
    const HttpRequest& r = t->request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, r.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Loopback never goes through a proxy from the environment.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // libcurl reads a timeout of 0 as "no limit", so the least passed on is 1 ms. The connect
    // timeout is also capped by the total: 8000 with a total of 5000 becomes 5000.
    const long timeout = std::max(1, r.timeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(timeout, static_cast<long>(std::max(1, r.connectTimeoutMs))));
    // Lets libcurl refuse a reply whose announced length is too large before reading it; OnBody
    // catches those with no announced length. A headers-only request skips this, since its body is
    // never kept.
    if (!r.headersOnly)
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (r.method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // libcurl does not copy this buffer, so it must point into the Transfer's own request, not
        // the parameter that was moved from.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    for (const HttpHeader& h : r.headers)
        t->headerList = curl_slist_append(t->headerList, (h.name + ": " + h.value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    return t;
}

// Fills in the outcome of a finished transfer.
void Conclude(Transfer& t, CURLcode code) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.result.status);
    if (t.stoppedAfterHeaders && code == CURLE_WRITE_ERROR) code = CURLE_OK;
    if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
        t.result.error = "reply larger than " + std::to_string(t.request.maxReplyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // The error buffer has the more specific text but may be empty, in which case the generic
        // text for the code is used.
        t.result.error = t.errorBuffer[0] ? std::string(Trim(t.errorBuffer)) : curl_easy_strerror(code);
    } else if (t.result.status >= 400) {
        t.result.error = t.statusLine.empty() ? "HTTP " + std::to_string(t.result.status) : t.statusLine;
    }
    // A failed result keeps its status and headers but loses any partial or error body.
    if (!t.result.ok()) t.result.body.clear();
}

}  // namespace

HttpClient::HttpClient(Engine& engine) : engine_(engine) {
    GlobalInit();
    multi_ = curl_multi_init();
    // Started after multi_ is set, because Run reads it straight away.
    worker_ = std::thread([this] { Run(); });
    engine_.beforeUpdate.Add([this] { DeliverCompleted(); }, this);
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Cuts short a poll that could last kWorkerPollMs. The multi handle may be freed only after
    // the join, when the worker no longer uses it.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    // engine_ is touched only while it is still the current engine.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.beforeUpdate.Remove(this);
}

namespace {
std::unique_ptr<HttpClient>& CurrentSlot() {
    static std::unique_ptr<HttpClient> client;
    // A static initialiser, so the reset hook is registered once however often the slot is asked
    // for.
    static const bool registered = (OnEngineReset([] { client.reset(); }), true);
    (void)registered;
    return client;
}
}  // namespace

HttpClient& HttpClient::Current() {
    auto& client = CurrentSlot();
    if (!client) client = std::make_unique<HttpClient>(Engine::Current());
    return *client;
}

HttpClient* HttpClient::CurrentIfMade() {
    return CurrentSlot().get();
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request, std::function<void(const HttpCall&)> onDone) {
    auto call = std::make_shared<HttpCall>();
    call->request_ = request;
    call->onDone_ = std::move(onDone);
    call->sentAt_ = engine_.time().unscaledTime;
    // Must come before the request is queued: this reference keeps the call alive even if the
    // caller drops the returned pointer.
    inFlight_.push_back(call);
    {
        std::lock_guard lock(mutex_);
        pending_.emplace_back(call.get(), std::move(request));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return call;
}

void HttpClient::DeliverCompleted() {
    std::deque<Finished> batch;
    {
        // Taken in one swap so that callbacks run without the lock; Send locks the same mutex and
        // would deadlock otherwise.
        std::lock_guard lock(mutex_);
        batch.swap(finished_);
    }
    for (Finished& f : batch) {
        auto it = std::find_if(inFlight_.begin(), inFlight_.end(),
                               [&](const std::shared_ptr<HttpCall>& c) { return c.get() == f.call; });
        if (it == inFlight_.end()) continue;
        // This copy keeps the call alive through its callback once it has left inFlight_.
        std::shared_ptr<HttpCall> call = *it;
        inFlight_.erase(it);
        call->result_ = std::move(f.result);
        call->done_ = true;
        // The callback may send more requests; the batch is already taken.
        if (call->onDone_) call->onDone_(*call);
    }
}

bool HttpClient::WaitForCompletion(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finishedReady_.wait_for(lock, timeout, [this] { return !finished_.empty(); });
}

bool HttpClient::WaitUntilAllFinished(std::chrono::milliseconds timeout) {
    // Results leave finished_ only through DeliverCompleted, which also removes their calls from
    // inFlight_, so the two sizes can be compared.
    const std::size_t expected = inFlight_.size();
    std::unique_lock lock(mutex_);
    return finishedReady_.wait_for(lock, timeout, [&] { return finished_.size() >= expected; });
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Transfer>> running;
    while (true) {
        std::deque<std::pair<HttpCall*, HttpRequest>> incoming;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            incoming.swap(pending_);
        }
        for (auto& [call, request] : incoming) {
            auto t = MakeTransfer(call, std::move(request));
            // A request that cannot start still yields a finished entry, so its owner gets an
            // outcome like any other.
            if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                t->result.error = "cannot start the request";
                std::lock_guard lock(mutex_);
                finished_.push_back({t->call, std::move(t->result)});
                finishedReady_.notify_all();
                continue;
            }
            running.push_back(std::move(t));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            // Read before the handle is removed, because removal invalidates msg.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            Conclude(*t, code);
            {
                std::lock_guard lock(mutex_);
                finished_.push_back({t->call, std::move(t->result)});
                finishedReady_.notify_all();
            }
            // Destroys the Transfer and its easy handle, so it has to follow the removal from the
            // multi handle and the move of the result.
            std::erase_if(running, [t](const std::unique_ptr<Transfer>& r) { return r.get() == t; });
        }
        // A wake-up sent before this call is not lost: it makes the next poll return at once.
        curl_multi_poll(multi, nullptr, 0, kWorkerPollMs, nullptr);
    }
    // Abandoned transfers are detached here, before their destructors free the easy handles and
    // before the client frees the multi handle.
    for (auto& t : running) curl_multi_remove_handle(multi, t->easy);
}

}  // namespace engine::net
