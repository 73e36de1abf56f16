#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {
class Engine;
}

namespace engine::net {

class HttpClient;

// One request on its way. The caller keeps it to learn the outcome; everything here is read on the main
// thread, and `done` turns true only while the engine delivers completions at the start of a frame.
class HttpCall {
  public:
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    const HttpRequest& request() const { return request_; }
    double sentAt() const { return sentAt_; }  // real seconds of the engine clock

  private:
    friend class HttpClient;
    HttpRequest request_;
    HttpResult result_;
    std::function<void(const HttpCall&)> onDone_;
    double sentAt_ = 0;
    bool done_ = false;
};

// Asynchronous HTTP on libcurl. A worker thread owns the multi handle; the main thread hands requests over
// and takes finished ones back once per frame, so the frame loop never waits on the network. Calls still
// running when the client is destroyed are abandoned without a callback.
class HttpClient {
  public:
    // Delivers completions during `engine`'s frames (before Update, so routines resume in that frame).
    explicit HttpClient(Engine& engine);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the current engine, made on first use and dropped with the engine.
    static HttpClient& Current();
    // The current engine's client if one was made, else null (for reports that must not start one).
    static HttpClient* CurrentIfMade();

    // Returns at once. `onDone` runs on the main thread when the outcome is delivered.
    std::shared_ptr<HttpCall> Send(HttpRequest request, std::function<void(const HttpCall&)> onDone = {});

    // Hands finished calls to their owners; the engine calls it every frame.
    void DeliverCompleted();
    // Blocks up to `timeout` until a finished call waits for delivery (for runners pacing frames to the
    // network); true when one does.
    bool WaitForCompletion(std::chrono::milliseconds timeout);
    // Blocks up to `timeout` until every call in flight has finished (not yet delivered); for benchmarks.
    bool WaitUntilAllFinished(std::chrono::milliseconds timeout);

    // Sent and not yet delivered, oldest first.
    std::size_t inFlight() const { return inFlight_.size(); }
    const std::vector<std::shared_ptr<HttpCall>>& inFlightCalls() const { return inFlight_; }

  private:
    struct Finished {
        HttpCall* call;
        HttpResult result;
    };
    void Run();

    Engine& engine_;
    std::vector<std::shared_ptr<HttpCall>> inFlight_;  // main thread only

    std::mutex mutex_;
    std::condition_variable finishedReady_;
    std::deque<std::pair<HttpCall*, HttpRequest>> pending_;  // handed to the worker
    std::deque<Finished> finished_;                          // handed back
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*, used by the worker (and for wake-ups)
    std::thread worker_;
};

}  // namespace engine::net
