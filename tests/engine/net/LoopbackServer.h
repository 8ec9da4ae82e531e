#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the client tests: one thread accepts, one thread
// per connection answers from a route table, every answer closes its connection. Slow answers
// wait in short steps, so stopping the server never waits for them.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace nettest {

struct Reply {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    Reply(int status_ = 200, std::string body_ = {}, Headers headers_ = {}, bool chunked_ = false,
          int delayMs_ = 0)
        : status(status_),
          body(std::move(body_)),
          headers(std::move(headers_)),
          chunked(chunked_),
          delayMs(delayMs_) {}
    int status;
    std::string body;
    Headers headers;
    bool chunked;  // no Content-Length: the body goes out in chunks
    int delayMs;   // wait this long before answering
};

class LoopbackServer {
public:
    using Handler = std::function<Reply(const std::string& path)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    int requests() const { return _requests; }  // requests answered or being answered

    // A port on which nothing listens (bound, then closed).
    static int UnusedPort();

private:
    void Accept();
    void Serve(int fd);

    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _requests{0};
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _connections;  // guarded
};

}  // namespace nettest
