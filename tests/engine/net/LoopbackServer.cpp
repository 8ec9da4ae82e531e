/*
 * Serves canned HTTP replies over real sockets. The constructor binds a free port and starts the
 * accept loop, which hands each connection to its own thread running Serve. That thread reads up
 * to the end of the request headers, passes the path to the handler and writes the reply. The
 * waiting loops run in short slices so that they notice _stopping, which the destructor sets
 * before it joins the acceptor and then the connection threads.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace nettest {

namespace {

int ListenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads the choice back for the
    // caller.
    a.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 64) != 0) {
        close(fd);
        throw std::runtime_error("bind/listen on 127.0.0.1");
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a peer that has
        // hung up into an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : _handler(std::move(handler)) {
    _listen = ListenOnLoopback(_port);
    _acceptor = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
    _stopping = true;
    // Joined before anything else: once the acceptor is gone, nobody polls _listen or adds to
    // _connections, so the swap below catches every thread.
    _acceptor.join();
    close(_listen);
    std::vector<std::thread> conns;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        conns.swap(_connections);
    }
    for (auto& t : conns) t.join();
}

int LoopbackServer::UnusedPort() {
    int port = 0;
    close(ListenOnLoopback(port));
    return port;
}

void LoopbackServer::Accept() {
    while (!_stopping) {
        pollfd p{_listen, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int fd = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(_mutex);
        _connections.emplace_back([this, fd] { Serve(fd); });
    }
}

void LoopbackServer::Serve(int fd) {
    std::string request;
    char buf[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && !_stopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
    // A connection that closed before sending a request line ends here, without counting in
    // _requests.
    if (sp1 == std::string::npos || sp2 == std::string::npos) {
        close(fd);
        return;
    }
    ++_requests;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the handler gets "/a". It runs on the
    // connection's thread, so handlers may run concurrently.
    Reply r = _handler(request.substr(sp1 + 1, sp2 - sp1 - 1));
    for (auto waited = std::chrono::milliseconds(0); waited.count() < r.delayMs && !_stopping;
         waited += std::chrono::milliseconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (_stopping) {
        close(fd);
        return;
    }
    std::string head =
        "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\nConnection: close\r\n";
    for (auto& [k, v] : r.headers) head += k + ": " + v + "\r\n";
    if (r.chunked) {
        head += "Transfer-Encoding: chunked\r\n\r\n";
        bool ok = SendAll(fd, head);
        // A body of 2500 bytes goes out as chunks of 1000, 1000 and 500, announced in hex as 3e8,
        // 3e8 and 1f4. An empty body sends only the closing zero chunk.
        for (size_t at = 0; ok && at < r.body.size(); at += 1000) {
            std::string part = r.body.substr(at, 1000);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            ok = SendAll(fd, size + part + "\r\n");
        }
        if (ok) SendAll(fd, "0\r\n\r\n");
    } else {
        head += "Content-Length: " + std::to_string(r.body.size()) + "\r\n\r\n";
        SendAll(fd, head + r.body);
    }
    shutdown(fd, SHUT_WR);
    close(fd);
}

}  // namespace nettest
