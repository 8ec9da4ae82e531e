/*
 * Keeps the main-thread half of web requests: for each id, who asked and which callback to run,
 * plus the default limits. Get files an entry and hands HttpTransport a plain job; once a frame
 * HttpPhase has DeliverCompleted match finished jobs back to their entries by id. A result whose
 * id has no entry is ignored, so cancelling, a dying owner and Reset never wait for the transfer
 * to stop. Nothing here locks, so it all relies on running on one thread.
 */
#include "engine/net/Http.h"

#include <cctype>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

// Main thread only.
struct Pending {
    // OwnerGone reads an empty reference as a dead owner, so a request made without an owner needs
    // this flag to survive.
    bool owned = false;
    Ref<Object> owner;
    Http::Callback callback;
    // An owner counts as gone from the moment it is destroyed, not only at the end of the frame.
    bool OwnerGone() const { return owned && (!owner || owner->IsDestroying()); }
};
struct State {
    std::unordered_map<int, Pending> pending;
    int nextId = 0;  // never reused, so a late answer to a dropped request finds nothing
    float timeout = Http::DEFAULT_TIMEOUT_SECONDS;
    size_t maxBody = Http::DEFAULT_MAX_BODY_BYTES;
};
State& S() {
    static State s;
    return s;
}

bool WebAddress(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

struct HttpPhase final : EngineSystem {
    const char* Name() const override { return "http"; }
    void BeginFrame() override { Http::DeliverCompleted(); }
    void Reset() override { Http::Reset(); }
};
}  // namespace

EngineSystem& HttpSystem() {
    static HttpPhase system;
    return system;
}

HttpRequestHandle Http::Get(const std::string& url, const Object* owner, Callback onDone,
                            const HttpOptions& options) {
    auto& s = S();
    int id = ++s.nextId;
    Pending p;
    p.owned = owner != nullptr;
    p.owner = const_cast<Object*>(owner);
    p.callback = std::move(onDone);
    // Filed before the address check, because a refusal also travels through the queue and needs
    // the entry to reach its callback.
    s.pending[id] = std::move(p);

    if (!WebAddress(url)) {
        HttpResponse r;
        r.url = url;
        r.error = "not an http or https address";
        HttpTransport::Post({id, std::move(r)});
        return {id};
    }
    HttpJob job;
    job.id = id;
    job.url = url;
    job.userAgent = Application::productName + "/" + Application::version;
    float timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : s.timeout;
    // 2.5 s becomes 2500. A tiny value such as 0.0004 s would truncate to 0, which curl takes as
    // no limit, hence the floor of 1.
    job.timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0f));
    job.maxBody = options.maxBodyBytes > 0 ? options.maxBodyBytes : s.maxBody;
    HttpTransport::Submit(std::move(job));
    return {id};
}

void Http::Cancel(HttpRequestHandle& handle) {
    // Ids start at 1, so a zeroed handle matches no entry and cancelling twice does nothing.
    if (S().pending.erase(handle.id)) HttpTransport::Cancel(handle.id);
    handle.id = 0;
}

bool Http::IsPending(HttpRequestHandle handle) {
    return S().pending.count(handle.id) != 0;
}
size_t Http::PendingCount() {
    return S().pending.size();
}

void Http::SetDefaultTimeout(float seconds) {
    if (seconds > 0) S().timeout = seconds;
}
float Http::DefaultTimeout() {
    return S().timeout;
}
void Http::SetDefaultMaxBodyBytes(size_t bytes) {
    if (bytes > 0) S().maxBody = bytes;
}
size_t Http::DefaultMaxBodyBytes() {
    return S().maxBody;
}

void Http::DeliverCompleted() {
    auto& s = S();
    // Requests of owners that died are dropped and their transfers stopped.
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        if (it->second.OwnerGone()) {
            HttpTransport::Cancel(it->first);
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (HttpDone& d : HttpTransport::TakeDone()) {
        auto it = s.pending.find(d.id);
        if (it == s.pending.end()) continue;  // cancelled meanwhile
        Pending p = std::move(it->second);
        s.pending.erase(it);  // before the call: the callback may start new requests
        // Checked again because an earlier callback in this same loop may have destroyed this
        // owner.
        if (p.OwnerGone()) continue;
        if (p.callback) p.callback(d.response);
    }
}

void Http::Reset() {
    auto& s = S();
    for (auto& [id, p] : s.pending) HttpTransport::Cancel(id);
    s.pending.clear();
    // Discards results already queued; ones queued later find no entry, as nextId is not reset.
    HttpTransport::TakeDone();
    s.timeout = DEFAULT_TIMEOUT_SECONDS;
    s.maxBody = DEFAULT_MAX_BODY_BYTES;
}

}  // namespace engine
