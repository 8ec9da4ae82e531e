/*
 * Serves a configurable answer over real HTTP from a background thread while the engine runs on
 * the test's own thread. The handler records the query and copies the answer under one mutex, then
 * waits out the delay and replies. A test sets the answer with Answer(), hands Host() to the
 * service, steps frames with PumpUntil() until the effect shows, and compares Queries().
 */
#pragma once
// A publisher configuration endpoint on 127.0.0.1 (cpp-httplib) for the services' tests: the
// answer is set by the test, every request's query is recorded, and frames are pumped until a
// condition holds.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"

namespace servicetest {

class ConfigServer {
public:
    ConfigServer() {
        _server.set_keep_alive_max_count(1);
        _server.Get("/capi/config", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            int status, delay;
            {
                std::lock_guard lock(_mutex);
                std::string query;
                // The parameters are decoded and sorted by key, so the recorded text does not
                // depend on the order the client sent: "gameid=1022&type=a".
                for (auto& [k, v] : req.params) query += (query.empty() ? "" : "&") + k + "=" + v;
                _queries.push_back(query);
                body = _body;
                status = _status;
                delay = _delayMs;
            }
            // Sleeping in 10 ms slices outside the lock keeps Answer() and Queries() free and lets
            // the destructor cut a long delay short.
            for (int waited = 0; waited < delay && !_stopping; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = status;
            res.set_content(body, "application/json");
        });
        // The port is bound before the thread starts, so Host() can be used once the constructor
        // returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~ConfigServer() {
        // The flag goes first to end a delayed reply, and the join comes last because the thread
        // still uses the members.
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Host() const { return "http://127.0.0.1:" + std::to_string(_port); }
    void Answer(std::string body, int status = 200, int delayMs = 0) {
        std::lock_guard lock(_mutex);
        _body = std::move(body);
        _status = status;
        _delayMs = delayMs;
    }
    std::vector<std::string> Queries() {
        std::lock_guard lock(_mutex);
        return _queries;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    std::mutex _mutex;
    std::string _body = R"({"errno": 100, "info": {}})";
    int _status = 200;
    int _delayMs = 0;
    std::vector<std::string> _queries;
    std::atomic<bool> _stopping{false};
    int _port = 0;
};

// Runs frames (with a little real time between them) until `done` holds; false after 20 s.
inline bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::Engine::Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace servicetest
