// The browser's transport: emscripten's fetch (the page's own network stack, asynchronous on the
// main thread, so no worker thread is needed). The browser verifies certificates and host names
// and follows redirects itself (http and https only, its own limit on their number); the body cap
// and the time-out for the whole request are the desktop's.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "engine/net/Http.h"
#include "engine/net/HttpTransport.h"

namespace engine {

namespace {

struct Running {
    HttpJob job;
    emscripten_fetch_t* fetch = nullptr;
    bool overflow = false;
    double started = 0;  // emscripten_get_now(), milliseconds
};

struct State {
    std::map<int, Running> running;
    std::vector<HttpDone> done;
};

State& S() {
    static State s;
    return s;
}

std::string Seconds(long ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", ms / 1000.0);
    return buf;
}

int IdOf(emscripten_fetch_t* fetch) {
    return static_cast<int>(reinterpret_cast<intptr_t>(fetch->userData));
}

// Ends a request: closes the fetch and queues the response (unless it was cancelled).
void Finish(emscripten_fetch_t* fetch, bool success) {
    auto& s = S();
    const int id = IdOf(fetch);
    auto it = s.running.find(id);
    // Cancelled or cut off: whoever closed the fetch frees it (closing calls this first).
    if (it == s.running.end()) return;
    Running& r = it->second;
    HttpResponse response;
    response.url = r.job.url;
    response.status = fetch->status;
    if (fetch->data && fetch->numBytes > 0)
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (r.overflow || response.body.size() > r.job.maxBody) {
        response.error = "the answer is larger than " + std::to_string(r.job.maxBody) + " bytes";
        response.body.clear();  // a cut-off body must not pass for the answer
    } else if (success && (response.status < 200 || response.status > 299)) {
        response.error = "HTTP " + std::to_string(response.status);
    } else if (!success) {
        // The browser tells a page no more than "failed" (a refused connection, a failed
        // certificate and a cross-origin refusal look the same); the clock tells a time-out.
        if (response.status >= 300)
            response.error = "HTTP " + std::to_string(response.status);
        else if (emscripten_get_now() - r.started >= 0.95 * static_cast<double>(r.job.timeoutMs))
            response.error = "no complete answer within " + Seconds(r.job.timeoutMs);
        else
            response.error = "the server could not be reached (or does not let this page ask)";
    }
    emscripten_fetch_close(fetch);
    s.done.push_back({id, std::move(response)});
    s.running.erase(it);
}

void OnSuccess(emscripten_fetch_t* fetch) {
    Finish(fetch, true);
}
void OnError(emscripten_fetch_t* fetch) {
    Finish(fetch, false);
}
// A body that grows past the cap stops the transfer at once.
void OnProgress(emscripten_fetch_t* fetch) {
    auto& s = S();
    auto it = s.running.find(IdOf(fetch));
    if (it == s.running.end()) return;
    const unsigned long long seen = fetch->dataOffset + fetch->numBytes;
    if (seen > it->second.job.maxBody || fetch->totalBytes > it->second.job.maxBody) {
        it->second.overflow = true;
        Running r = std::move(it->second);
        s.running.erase(it);
        HttpResponse response;
        response.url = r.job.url;
        response.status = fetch->status;
        response.error = "the answer is larger than " + std::to_string(r.job.maxBody) + " bytes";
        s.done.push_back({r.job.id, std::move(response)});
        emscripten_fetch_close(fetch);  // aborts; no further callbacks for it
    }
}

}  // namespace

void HttpTransport::Submit(HttpJob job) {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(job.timeoutMs);
    attr.onsuccess = OnSuccess;
    attr.onerror = OnError;
    attr.onprogress = OnProgress;
    attr.userData = reinterpret_cast<void*>(static_cast<intptr_t>(job.id));
    const int id = job.id;
    const std::string url = job.url;
    // Registered first: a fetch may finish (and look itself up) inside emscripten_fetch.
    S().running[id] = Running{std::move(job), nullptr, false, emscripten_get_now()};
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    auto it = S().running.find(id);
    if (it != S().running.end()) it->second.fetch = fetch;
}

void HttpTransport::Cancel(int id) {
    auto& s = S();
    auto it = s.running.find(id);
    if (it == s.running.end()) return;
    emscripten_fetch_t* fetch = it->second.fetch;
    s.running.erase(it);
    if (fetch) emscripten_fetch_close(fetch);
}

void HttpTransport::Post(HttpDone done) {
    S().done.push_back(std::move(done));
}

std::vector<HttpDone> HttpTransport::TakeDone() {
    std::vector<HttpDone> out;
    out.swap(S().done);
    return out;
}

}  // namespace engine
