// The HTTP client against a cpp-httplib server on loopback, the way the game's configuration
// requests will be tested: a JSON answer and an error status reach the main thread.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/Http.h"

using namespace engine;

TEST(HttplibServer, AnswersAndErrorsArriveOnTheMainThread) {
    httplib::Server server;
    server.set_keep_alive_max_count(1);  // one request per connection, so stop() does not wait
    server.Get("/capi/config", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"timers": []})", "application/json");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serve([&] { server.listen_after_bind(); });

    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    const auto mainThread = std::this_thread::get_id();
    HttpResponse config, missing;
    int calls = 0;
    Http::Get(base + "/capi/config", nullptr, [&](const HttpResponse& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        config = r;
        ++calls;
    });
    Http::Get(base + "/missing", nullptr, [&](const HttpResponse& r) {
        missing = r;
        ++calls;
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (calls < 2 && std::chrono::steady_clock::now() < deadline) {
        Engine::Frame(0.016);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    server.stop();
    serve.join();
    ASSERT_EQ(calls, 2);
    EXPECT_TRUE(config.ok()) << config.error;
    EXPECT_EQ(config.status, 200);
    EXPECT_EQ(config.body, R"({"timers": []})");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.status, 404);
}
