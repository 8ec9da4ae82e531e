#pragma once
// What an HTTP request ended with, handed to its callback on the main thread.
#include <string>

namespace engine {

struct HttpResponse {
    std::string url;    // the address that was asked for
    long status = 0;    // HTTP status of the final answer; 0 when none arrived
    std::string body;   // the answer's body as received (also for error statuses)
    std::string error;  // empty on success; otherwise what went wrong, for logs

    // A 2xx answer whose body arrived complete.
    bool ok() const { return error.empty(); }
    // The server answered, whatever the status.
    bool answered() const { return status != 0; }
};

}  // namespace engine
