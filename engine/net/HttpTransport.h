#pragma once
// What carries Http's requests on this platform (libcurl on a worker thread on the desktop, the
// browser's fetch in the browser). Http keeps the owners and callbacks on the main thread and
// hands the transport plain jobs; the transport queues each finished one for TakeDone.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace engine {

struct HttpJob {
    int id = 0;
    std::string url;  // already checked to be http or https
    std::string userAgent;
    long timeoutMs = 0;
    size_t maxBody = 0;
};

struct HttpDone {
    int id = 0;
    HttpResponse response;
};

namespace HttpTransport {
void Submit(HttpJob job);
// Stops a running job; nothing is queued for it (a result already queued may still be taken).
void Cancel(int id);
// Queues a result known at once (a refused address), so it arrives like any other.
void Post(HttpDone done);
// The finished jobs since the last call, on the main thread.
std::vector<HttpDone> TakeDone();
}  // namespace HttpTransport

}  // namespace engine
