#pragma once
// Asynchronous HTTP GET. Requests run on one worker thread; each completion is handed to its
// callback on the main thread at the start of a later frame, and only while the callback's
// owner lives: once Destroy was called on the owner, its requests are dropped (and aborted
// if still running).
//
// Called on the main thread only, like everything else in the game.
//
// Safety: only http and https addresses, TLS certificates and host names always verified,
// at most MAX_REDIRECTS redirects (to http or https only), a time-out for the whole request
// and a cap on the body size.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/HttpResponse.h"

namespace engine {

class Object;

struct HttpRequestHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

struct HttpOptions {
    float timeoutSeconds = 0;  // 0: the default time-out
    size_t maxBodyBytes = 0;   // 0: the default cap
};

class Http {
public:
    static constexpr int MAX_REDIRECTS = 3;
    static constexpr float DEFAULT_TIMEOUT_SECONDS = 10.0f;
    static constexpr size_t DEFAULT_MAX_BODY_BYTES = 1 << 20;

    using Callback = std::function<void(const HttpResponse&)>;

    // Starts a GET. `owner` (an object or component; null for process-wide requests) bounds
    // the callback's life. The callback always runs later, never inside Get, also for an
    // address that is refused at once.
    static HttpRequestHandle Get(const std::string& url, const Object* owner, Callback onDone,
                                 const HttpOptions& options = {});
    // Drops the request: its callback will not run.
    static void Cancel(HttpRequestHandle& handle);
    static bool IsPending(HttpRequestHandle handle);
    static size_t PendingCount();

    static void SetDefaultTimeout(float seconds);
    static float DefaultTimeout();
    static void SetDefaultMaxBodyBytes(size_t bytes);
    static size_t DefaultMaxBodyBytes();

    // Main thread, start of the frame: runs the callbacks of finished requests.
    static void DeliverCompleted();
    // Drops every request and restores the defaults (tests).
    static void Reset();
};

class EngineSystem;
// HTTP's place in the frame order: delivers finished requests on the main thread.
EngineSystem& HttpSystem();

}  // namespace engine
