// The HTTP client against a real server on 127.0.0.1: answers, failures, the limits it
// enforces, and callbacks that only ever run on the main thread while their owner lives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"

using namespace engine;
using nettest::LoopbackServer;
using nettest::Reply;

namespace {

// Runs the HTTP client against a loopback server whose answer depends only on the requested path.
// Each test gets its own server; Fetch starts a request and then pumps engine frames until the
// callback has stored a response, because callbacks arrive during frames. Failures share one
// parameterised test fed from a table, while the remaining tests cover limits, time-outs,
// ownership and reset. Callbacks capture locals by reference, so a test must see its request
// answered or dropped before it returns.
Reply Route(const std::string& path) {
    if (path == "/config") return {200, R"({"errno": 100, "info": {"FreeGetMoneyCount": "5"}})"};
    if (path == "/missing") return {404, "not here"};
    if (path == "/garbage") return {200, "{\"errno\": 10"};
    // The length is given because the body holds a zero byte, at which a plain C string would end.
    if (path == "/binary") return {200, std::string("a\0b\xff", 4)};
    // Held back long enough to outlast the 0.25 s time-outs used below.
    if (path == "/slow") return {200, "late", {}, false, 3000};
    if (path == "/toftp") return {302, "", {{"Location", "ftp://127.0.0.1/x"}}};
    if (path.rfind("/redirect/", 0) == 0) {
        // Skips the 10 characters of "/redirect/" and counts down: /redirect/3 leads to 2, 1 and
        // then 0, which answers "landed" after three redirects.
        int n = std::stoi(path.substr(10));
        if (n == 0) return {200, "landed"};
        return {302, "", {{"Location", "/redirect/" + std::to_string(n - 1)}}};
    }
    if (path.rfind("/big/", 0) == 0) return {200, std::string(std::stoul(path.substr(5)), 'x')};
    // Same as /big/ but sent in chunks, so no total length is announced beforehand.
    if (path.rfind("/chunked/", 0) == 0) return {200, std::string(std::stoul(path.substr(9)), 'y'), {}, true};
    return {500, "no route"};
}

class HttpTest : public testing::Test {
protected:
    LoopbackServer server{Route};

    // Runs frames until `done` holds, for at most 20 s of wall time.
    static bool PumpUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The condition is tested before the deadline, so a callback that arrives in the last
        // frame still counts as success.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::Frame(1.0 / 60.0);
            // Gives the server and the transfer time to progress instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::optional<HttpResponse> Fetch(const std::string& url, const HttpOptions& options = {}) {
        std::optional<HttpResponse> got;
        Http::Get(
            url, nullptr, [&](const HttpResponse& r) { got = r; }, options);
        // Holds for refused addresses as well: even an error known at once waits for a frame.
        EXPECT_FALSE(got.has_value()) << "never called back from inside Get";
        // An ASSERT can't be used in a function that returns a value, so on a time-out this
        // returns an empty optional and the callers assert on it.
        EXPECT_TRUE(PumpUntil([&] { return got.has_value(); })) << url;
        return got;
    }
};

TEST_F(HttpTest, SuccessDeliversStatusAndExactBodyOnTheMainThread) {
    std::optional<HttpResponse> got;
    std::thread::id calledOn;
    Http::Get(server.Url("/binary"), nullptr, [&](const HttpResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    // The request counts as pending as soon as Get returns, and no longer once its callback has
    // run.
    EXPECT_EQ(Http::PendingCount(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, std::string("a\0b\xff", 4));
    EXPECT_EQ(got->url, server.Url("/binary"));
    EXPECT_EQ(Http::PendingCount(), 0u);
}

struct FailCase {
    const char* name;
    std::string path;  // below the server; "refused" = a port nobody listens on
    // 0 does not mean an empty body: the NotFound case uses it and still receives its text.
    size_t maxBody;
    // 0 when no answer came at all; otherwise the status of the last answer received, even if the
    // request then failed.
    long status;
    const char* error;  // fragment of the error text
    // Compared exactly. A body over the cap comes back empty, not cut to the cap.
    const char* body;
};

class HttpFailureTest : public HttpTest, public testing::WithParamInterface<FailCase> {};

TEST_P(HttpFailureTest, ReportsWhatWentWrong) {
    const FailCase& c = GetParam();
    // The port is only known at run time, so the table holds a marker word instead of an address.
    std::string url = c.path == "refused"
                          ? "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/x"
                          : server.Url(c.path);
    HttpOptions options;
    options.maxBodyBytes = c.maxBody;
    auto r = Fetch(url, options);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->status, c.status);
    EXPECT_NE(r->error.find(c.error), std::string::npos) << r->error;
    EXPECT_EQ(r->body, c.body);
}

// "onnect" matches the message with either a capital or a small c. /redirect/4 needs four hops:
// three are followed and the fourth 302 becomes the failure. The chunked case shows that the cap
// also holds when the size is not known in advance. The last argument names each case after its
// first field, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailureTest,
    testing::Values(FailCase{"NotFound", "/missing", 0, 404, "HTTP 404", "not here"},
                    FailCase{"Refused", "refused", 0, 0, "onnect", ""},
                    FailCase{"TooManyRedirects", "/redirect/4", 0, 302, "more than 3 redirects", ""},
                    FailCase{"RedirectOffTheWeb", "/toftp", 0, 302, "not http or https", ""},
                    FailCase{"BodyOverCap", "/big/5000", 1000, 200, "larger than 1000 bytes", ""},
                    FailCase{"ChunkedBodyOverCap", "/chunked/5000", 1000, 200, "larger than 1000 bytes", ""}),
    [](const testing::TestParamInfo<FailCase>& info) { return info.param.name; });

// Tests both limits exactly at their edge: three redirects pass where four fail, and 5000 bytes
// pass under a cap of 5000.
TEST_F(HttpTest, FollowsUpToThreeRedirectsAndBodiesUpToTheCap) {
    auto r = Fetch(server.Url("/redirect/3"));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->body, "landed");
    HttpOptions options;
    options.maxBodyBytes = 5000;
    r = Fetch(server.Url("/chunked/5000"), options);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok()) << r->error;
    EXPECT_EQ(r->body.size(), 5000u);
}

TEST_F(HttpTest, AddressesOtherThanHttpAreRefusedWithoutAnyRequest) {
    // The scheme alone is not enough, as an http address with a space in it is refused too. The
    // refusal still comes through the callback, with an error text.
    for (std::string url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "http://127.0.0.1/a b", ""}) {
        auto r = Fetch(url);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->error, "not an http or https address") << url;
    }
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpTest, SlowAnswerPastTheTimeOutFails) {
    EXPECT_FLOAT_EQ(Http::DefaultTimeout(), 10.0f);
    HttpOptions options;
    options.timeoutSeconds = 0.25f;
    auto r = Fetch(server.Url("/slow"), options);
    ASSERT_TRUE(r.has_value());
    EXPECT_NE(r->error.find("no complete answer within 0.25 s"), std::string::npos) << r->error;

    // Fetch now passes options that leave the time-out alone, so the default has to take effect.
    Http::SetDefaultTimeout(0.25f);
    r = Fetch(server.Url("/slow"));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok()) << "the default time-out applies without options";
}

TEST_F(HttpTest, MalformedBodyReachesTheCallerWhoKeepsItsDefaults) {
    struct Config : Component {
        int count = 3;
        std::string problem;
        void Apply(const HttpResponse& r) {
            // The false turns off exceptions, so broken JSON such as the /garbage body, which
            // lacks its closing brace, comes back as a discarded value that can be tested.
            auto doc = nlohmann::json::parse(r.body, nullptr, false);
            if (doc.is_discarded() || !doc.contains("info")) {
                problem = "bad configuration answer";
                return;
            }
            // The server sends the count as the string "5", so it is read as text and then
            // converted.
            count = std::stoi(doc["info"]["FreeGetMoneyCount"].get<std::string>());
        }
    };
    GameObject* go = GameObject::Create("Config");
    auto* config = go->AddComponent<Config>();
    bool done = false;
    Http::Get(server.Url("/garbage"), config, [&](const HttpResponse& r) {
        // The client judges the transfer and the status, not the content: broken JSON with status
        // 200 is a success.
        EXPECT_TRUE(r.ok());
        config->Apply(r);
        done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(config->count, 3);
    EXPECT_EQ(config->problem, "bad configuration answer");

    // Must be cleared, or the second wait would end at once on the first answer's flag.
    done = false;
    Http::Get(server.Url("/config"), config, [&](const HttpResponse& r) {
        config->Apply(r);
        done = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return done; }));
    EXPECT_EQ(config->count, 5);
}

TEST_F(HttpTest, DestroyedOwnerOrCancelledRequestIsNeverCalled) {
    GameObject* owner = GameObject::Create("Owner");
    auto* component = GameObject::Create("Other")->AddComponent<Component>();
    int called = 0;
    Http::Get(server.Url("/slow"), owner, [&](const HttpResponse&) { ++called; });
    // The owner can be a component as well as a game object.
    Http::Get(server.Url("/slow"), component, [&](const HttpResponse&) { ++called; });
    HttpRequestHandle h = Http::Get(server.Url("/config"), nullptr, [&](const HttpResponse&) { ++called; });
    HttpRequestHandle quick = Http::Get(server.Url("/config"), owner, [&](const HttpResponse&) { ++called; });
    Http::Cancel(h);
    // Cancel also empties the handle it is given.
    EXPECT_FALSE(h);
    Destroy(owner);
    Destroy(component);
    // Destroying the owner does not remove its request at once; it stays pending until later
    // frames drop it.
    EXPECT_TRUE(Http::IsPending(quick));
    ASSERT_TRUE(PumpUntil([] { return Http::PendingCount() == 0; }));
    // Long enough for the quick answers to have arrived, had they been kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Engine::RunFrames(3);
    EXPECT_EQ(called, 0);
}

TEST_F(HttpTest, ResetDropsRequestsInFlight) {
    int called = 0;
    Http::Get(server.Url("/config"), nullptr, [&](const HttpResponse&) { ++called; });
    // Moves the time-out off its default so that the check below can show the reset restoring it.
    Http::SetDefaultTimeout(1);
    Engine::Reset();
    EXPECT_EQ(Http::PendingCount(), 0u);
    EXPECT_FLOAT_EQ(Http::DefaultTimeout(), 10.0f);
    // Leaves time for the answer to arrive, so that the frames after it would deliver a request
    // that had survived the reset.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Engine::RunFrames(3);
    EXPECT_EQ(called, 0);
}

}  // namespace
