#include "engine/net/Http.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"

namespace engine {

namespace {

struct Job {
    int id = 0;
    std::string url;
    std::string userAgent;
    long timeoutMs = 0;
    size_t maxBody = 0;
    std::string body;
    bool overflow = false;
    char errbuf[CURL_ERROR_SIZE] = {};
};

struct Done {
    int id = 0;
    HttpResponse response;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    size_t n = size * count;
    if (job->body.size() + n > job->maxBody) {
        job->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    job->body.append(data, n);
    return n;
}

std::string Seconds(long ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", ms / 1000.0);
    return buf;
}

HttpResponse Finish(CURL* easy, Job& job, CURLcode rc) {
    HttpResponse r;
    r.url = job.url;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(job.body);
    if (rc == CURLE_OK) {
        if (r.status < 200 || r.status > 299) r.error = "HTTP " + std::to_string(r.status);
        return r;
    }
    std::string detail = job.errbuf[0] ? std::string(": ") + job.errbuf : std::string();
    if (job.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(job.maxBody) + " bytes";
        r.body.clear();  // a cut-off body must not pass for the answer
    } else if (rc == CURLE_OPERATION_TIMEDOUT) {
        r.error = "no complete answer within " + Seconds(job.timeoutMs);
    } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
        r.error = "more than " + std::to_string(Http::MAX_REDIRECTS) + " redirects";
    } else if (rc == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = "redirected to an address that is not http or https" + detail;
    } else {
        r.error = curl_easy_strerror(rc) + detail;
    }
    return r;
}

// The one thread that runs every transfer, through curl's multi interface.
class Worker {
public:
    ~Worker() {
        if (!_thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        curl_multi_wakeup(_multi);
        _thread.join();
        curl_multi_cleanup(_multi);
    }

    void Submit(std::unique_ptr<Job> job) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_thread.joinable()) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            _multi = curl_multi_init();
            _thread = std::thread([this] { Run(); });
        }
        _incoming.push_back(std::move(job));
        curl_multi_wakeup(_multi);
    }

    void Cancel(int id) {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_multi) return;
        _cancels.push_back(id);
        curl_multi_wakeup(_multi);
    }

    void Post(Done d) {
        std::lock_guard<std::mutex> lock(_mutex);
        _done.push_back(std::move(d));
    }

    std::vector<Done> TakeDone() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<Done> out;
        out.swap(_done);
        return out;
    }

private:
    void Start(std::unique_ptr<Job> job) {
        CURL* e = curl_easy_init();
        if (!e) {
            HttpResponse r;
            r.url = job->url;
            r.error = "the request could not be set up";
            _done.push_back({job->id, std::move(r)});
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(Http::MAX_REDIRECTS));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job->timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job->timeoutMs);
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->maxBody));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, job->userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errbuf);
        curl_multi_add_handle(_multi, e);
        _running[e] = std::move(job);
    }

    void Drop(CURL* e) {
        curl_multi_remove_handle(_multi, e);
        curl_easy_cleanup(e);
        _running.erase(e);
    }

    void Run() {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stop) break;
                for (auto& job : _incoming) Start(std::move(job));
                _incoming.clear();
                for (int id : _cancels)
                    for (auto it = _running.begin(); it != _running.end(); ++it)
                        if (it->second->id == id) {
                            Drop(it->first);
                            break;
                        }
                _cancels.clear();
            }
            int active = 0;
            curl_multi_perform(_multi, &active);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* e = msg->easy_handle;
                Job& job = *_running[e];
                Done d{job.id, Finish(e, job, msg->data.result)};
                Drop(e);
                Post(std::move(d));
            }
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        while (!_running.empty()) Drop(_running.begin()->first);
    }

    std::mutex _mutex;
    std::deque<std::unique_ptr<Job>> _incoming;  // guarded
    std::vector<int> _cancels;                   // guarded
    std::vector<Done> _done;                     // guarded
    bool _stop = false;                          // guarded
    CURLM* _multi = nullptr;
    std::thread _thread;
    std::map<CURL*, std::unique_ptr<Job>> _running;  // worker thread only
};

Worker& W() {
    static Worker w;
    return w;
}

// Main thread only.
struct Pending {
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
    s.pending[id] = std::move(p);

    if (!WebAddress(url)) {
        HttpResponse r;
        r.url = url;
        r.error = "not an http or https address";
        W().Post({id, std::move(r)});
        return {id};
    }
    auto job = std::make_unique<Job>();
    job->id = id;
    job->url = url;
    job->userAgent = Application::productName + "/" + Application::version;
    float timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds : s.timeout;
    job->timeoutMs = std::max(1L, static_cast<long>(timeout * 1000.0f));
    job->maxBody = options.maxBodyBytes > 0 ? options.maxBodyBytes : s.maxBody;
    W().Submit(std::move(job));
    return {id};
}

void Http::Cancel(HttpRequestHandle& handle) {
    if (S().pending.erase(handle.id)) W().Cancel(handle.id);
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
            W().Cancel(it->first);
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Done& d : W().TakeDone()) {
        auto it = s.pending.find(d.id);
        if (it == s.pending.end()) continue;  // cancelled meanwhile
        Pending p = std::move(it->second);
        s.pending.erase(it);  // before the call: the callback may start new requests
        if (p.OwnerGone()) continue;
        if (p.callback) p.callback(d.response);
    }
}

void Http::Reset() {
    auto& s = S();
    for (auto& [id, p] : s.pending) W().Cancel(id);
    s.pending.clear();
    W().TakeDone();
    s.timeout = DEFAULT_TIMEOUT_SECONDS;
    s.maxBody = DEFAULT_MAX_BODY_BYTES;
}

}  // namespace engine
