// The desktop's transport: libcurl on one worker thread, completions queued for the main thread.
#include "engine/net/HttpTransport.h"

#include <curl/curl.h>

#include "engine/net/Http.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// A job plus what the transfer writes into it. Curl holds raw pointers to the job and its errbuf,
// so it lives behind a unique_ptr and must not move while the transfer runs.
struct Job : HttpJob {
    explicit Job(HttpJob j) : HttpJob(std::move(j)) {}
    std::string body;
    bool overflow = false;
    char errbuf[CURL_ERROR_SIZE] = {};
};

// Curl calls this for each piece of the body. With a cap of 1000 and 900 bytes stored, a piece of
// 100 still fits, while one of 200 sets overflow and ends the transfer.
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
    // %g drops trailing zeros: 10000 gives "10 s" and 2500 gives "2.5 s".
    std::snprintf(buf, sizeof buf, "%g s", ms / 1000.0);
    return buf;
}

// Turns curl's result into a response. It reads the easy handle and moves the body out of the job,
// so it must run once, before Drop destroys both.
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
    // Two ways to the same error: curl gives up by itself when the announced size is over the cap,
    // and WriteBody sets overflow when the bytes received exceed it. The second reaches us as a
    // plain write error, so the flag has to be tested before the other codes.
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
    // The lock is released before the join, since Run needs it to see _stop. The wakeup cuts short
    // a poll that could last a second, and the multi handle is freed only when the thread no
    // longer uses it.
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
        // The first job starts the thread. _multi is set before that, and Run waits on the mutex
        // held here until the job is queued.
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
        // Without a multi handle no job was ever submitted, so there is nothing to stop.
        if (!_multi) return;
        _cancels.push_back(id);
        curl_multi_wakeup(_multi);
    }

    void Post(HttpDone d) {
        std::lock_guard<std::mutex> lock(_mutex);
        _done.push_back(std::move(d));
    }

    std::vector<HttpDone> TakeDone() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<HttpDone> out;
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
            // Run calls Start with _mutex held, so this pushes directly; Post would lock the same
            // mutex again and deadlock.
            _done.push_back({job->id, std::move(r)});
            return;
        }
        curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for its time-outs, which is unsuitable in a program with
        // several threads.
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
        // Moves only the pointer, not the Job, so the addresses given to curl above stay valid.
        _running[e] = std::move(job);
    }

    // The order matters: the handle leaves the multi handle, then is freed, and only then goes the
    // job whose buffers it points to.
    void Drop(CURL* e) {
        curl_multi_remove_handle(_multi, e);
        curl_easy_cleanup(e);
        _running.erase(e);
    }

    // Each round takes over new jobs and cancels under the lock, then transfers, reports and
    // sleeps without it, so callers on the main thread do not wait for the network.
    void Run() {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stop) break;
                // Jobs start before cancels are applied. A job submitted and cancelled between two
                // rounds is thus started and dropped; the other way round its cancel would find
                // nothing and the job would run on.
                for (auto& job : _incoming) Start(std::move(job));
                _incoming.clear();
                for (int id : _cancels)
                    for (auto it = _running.begin(); it != _running.end(); ++it)
                        if (it->second->id == id) {
                            // Erases the entry `it` points to, so the loop has to be left right
                            // after.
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
                // Built before Drop, which invalidates the message and destroys the job that it is
                // read from.
                HttpDone d{job.id, Finish(e, job, msg->data.result)};
                Drop(e);
                Post(std::move(d));
            }
            // Returns early on socket activity or a wakeup. A wakeup sent before the poll begins
            // is not lost: it makes this poll return at once.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        while (!_running.empty()) Drop(_running.begin()->first);
    }

    std::mutex _mutex;
    std::deque<std::unique_ptr<Job>> _incoming;  // guarded
    std::vector<int> _cancels;                   // guarded
    std::vector<HttpDone> _done;                 // guarded
    bool _stop = false;                          // guarded
    // Set by Submit before the thread starts and unchanged until it is joined, so Run reads it
    // without the lock.
    CURLM* _multi = nullptr;
    std::thread _thread;
    std::map<CURL*, std::unique_ptr<Job>> _running;  // worker thread only
};

Worker& W() {
    static Worker w;
    return w;
}

}  // namespace

void HttpTransport::Submit(HttpJob job) {
    W().Submit(std::make_unique<Job>(std::move(job)));
}

void HttpTransport::Cancel(int id) {
    W().Cancel(id);
}

void HttpTransport::Post(HttpDone done) {
    W().Post(std::move(done));
}

std::vector<HttpDone> HttpTransport::TakeDone() {
    return W().TakeDone();
}

}  // namespace engine
