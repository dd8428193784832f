// The HTTP client against a real server on 127.0.0.1: good answers, error
// statuses taken as answers, and every hostile answer refused as a
// network-level failure with a log line that says why, while polling never
// waits.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/log.h"
#include "platform/http/http_client.h"
#include "platform/render/graphics.h"
#include "tests/support/http/test_server.h"

namespace snip::test {
namespace {

// Runs an HttpClient against a local TestServer. A test starts a GET, Finish polls the client
// until the request is done, and the checks then read status, body, picture or failure text from
// the request itself. The server is shared by the whole suite, while graphics and client are made
// anew for each test. Log checks open a LogCapture before the request starts, so they count its
// lines alone. The limits here end a request well inside the 10 s that Finish allows.
HttpLimits TestLimits() {
    HttpLimits l;
    l.connectTimeoutMs = 2000;
    l.totalTimeoutMs = 4000;
    l.stallSeconds = 2;  // a drip trips it; a loaded machine does not
    return l;
}

class HttpClientTest : public ::testing::Test {
protected:
    // One server serves every test in the suite; the tests only ask it for addresses, so they
    // share no other state through it.
    static void SetUpTestSuite() { server_ = new TestServer(); }
    static void TearDownTestSuite() { delete server_; }

    void SetUp() override {
        std::string error;
        GraphicsSettings gs;
        gs.headless = true;
        gs.width = gs.height = 64;
        graphics_ = Graphics::Create(gs, &error);
        ASSERT_TRUE(graphics_) << error;
        // The client is handed a raw pointer to the graphics, so graphics_ has to exist first and
        // outlive it.
        http_ = std::make_unique<HttpClient>(graphics_.get(), TestLimits());
    }
    void TearDown() override {
        // Client before graphics, the reverse of SetUp, because the client was built on the
        // graphics pointer.
        http_.reset();
        graphics_.reset();
    }

    // Polls as a frame loop would until the request finishes (10 s at most).
    void Finish(const HttpRequestRef& r) {
        // The deadline turns a request that never ends into a test failure instead of a hang. A
        // steady clock is not moved by changes to the system time.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r->Finished() && std::chrono::steady_clock::now() < until) {
            http_->Poll();
            // Poll may just have finished the request, so the state is read again before waiting
            // for activity that might not come.
            if (!r->Finished()) http_->WaitForActivity(20);
        }
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(r->Finished()) << r->Url() << " did not finish";
    }

    static TestServer* server_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<HttpClient> http_;
};
TestServer* HttpClientTest::server_ = nullptr;

// One row of the table: what to fetch, and either the answer or the refusal it must give. A status
// other than 0 means an answer, even when it is 404 or 500.
struct Answer {
    const char* path;
    HttpRequest::Kind kind;
    long status;       // 0: a network-level failure
    // Compared whole for a text answer, searched for inside Failure() for a refusal, and not
    // looked at for a picture that arrives.
    const char* body;  // the text expected, or for a failure a part of why
    int width = 0, height = 0;
};

constexpr auto Text = HttpRequest::Kind::Text;
constexpr auto Image = HttpRequest::Kind::Image;

// "/404" stands here twice: as text it is an answer with status 404, as an image it is a failure
// because its body is no picture. The two size rows show separate caps, 65536 bytes for text and
// 8388608 for images.
const Answer kAnswers[] = {
    {"/cp/0/link.txt", Text, 200, "https://apps.example/game0"},
    {"/link-newline.txt", Text, 200, "https://apps.example/newline\n"},
    {"/404", Text, 404, "no such page"},
    {"/500", Text, 500, "the server broke"},
    {"/to-http", Text, 200, "https://apps.example/game0"},
    {"/cp/1/picture.png", Image, 200, "", 96, 96},
    {"/picture.jpg", Image, 200, "", 80, 60},
    {"/drip", Text, 0, "too slow"},
    {"/endless", Text, 0, "the body is larger than 65536 bytes"},
    {"/big", Image, 0, "the body is larger than 8388608 bytes"},
    {"/html.png", Image, 0, "HTTP 200, not a PNG or a JPEG"},
    {"/404", Image, 0, "HTTP 404, not a PNG or a JPEG"},
    {"/truncated.png", Image, 0, "the PNG is cut short"},
    {"/truncated.jpg", Image, 0, "the JPEG is cut short"},
    {"/huge.png", Image, 0, "the PNG says it is 30000 x 30000 pixels"},
    {"/to-file", Text, 0, "only http and https are followed"},
};

TEST_F(HttpClientTest, AnswersAndRefusals) {
    for (const Answer& a : kAnswers) {
        SCOPED_TRACE(a.path);
        // A fresh capture per row, so the line counts below belong to this request alone.
        LogCapture log;
        const std::string url = server_->Url(a.path);
        auto r = a.kind == Text ? http_->GetText(url) : http_->GetImage(url);
        Finish(r);
        if (a.status) {
            EXPECT_FALSE(r->NetworkFailed()) << r->Failure();
            EXPECT_EQ(r->Status(), a.status);
            // The whole body must match: "/link-newline.txt" keeps its trailing newline.
            if (a.kind == Text) EXPECT_EQ(r->Body(), a.body);
            else {
                // The size checks below dereference the picture, so a missing one has to stop the
                // test here.
                ASSERT_TRUE(r->Picture());
                EXPECT_EQ(r->Picture()->Width(), a.width);
                EXPECT_EQ(r->Picture()->Height(), a.height);
                EXPECT_TRUE(r->Picture()->Texture());
            }
            // An error status taken as an answer leaves no log line either.
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(r->NetworkFailed());
            EXPECT_FALSE(r->Picture());
            EXPECT_NE(r->Failure().find(a.body), std::string::npos) << r->Failure();
            // Exactly one line per failure; the ASSERT also guards the index below.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0], "HTTP: GET " + url + " failed: " + r->Failure());
        }
        // A finished request no longer counts as in flight, although r still holds it.
        EXPECT_EQ(http_->InFlight(), 0u);
    }
}

TEST_F(HttpClientTest, NoServerAndAddressesThatAreNotHttpFailAtTheNetworkLevel) {
    struct Case {
        std::string url;
        // "onnect" matches both "Connect" and "connect", so the capital letter does not matter.
        const char* why;
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/cp/0/link.txt", "onnect"},
        {"file:///etc/passwd", "only http and https addresses are fetched"},
        {"ftp://127.0.0.1/x", "only http and https addresses are fetched"},
        {"", "only http and https addresses are fetched"},
        {server_->Url("/a b"), "character 0x20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        auto r = http_->GetText(c.url);
        Finish(r);
        EXPECT_TRUE(r->NetworkFailed());
        EXPECT_EQ(r->Status(), 0);
        EXPECT_NE(r->Failure().find(c.why), std::string::npos) << r->Failure();
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST_F(HttpClientTest, ManyRequestsInFlightFinishEachWithItsOwnAnswer) {
    // The game's own limits: the test server takes its connections a few at a
    // time, and on a loaded machine a second-long stall is no fault.
    http_ = std::make_unique<HttpClient>(graphics_.get());
    std::vector<HttpRequestRef> requests;
    for (int i = 0; i < 40; ++i) requests.push_back(http_->GetText(server_->Url("/slow/" + std::to_string(i))));
    // All 40 count as in flight before the first Poll.
    EXPECT_EQ(http_->InFlight(), 40u);
    // Each Finish polls the one client they share, so later requests move on too and may be done
    // before their turn.
    for (auto& r : requests) Finish(r);
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(requests[i]->NetworkFailed()) << requests[i]->Failure();
        // The number ties the answer to its request: request 7 must get "slow 7", not a
        // neighbour's body.
        EXPECT_EQ(requests[i]->Body(), "slow " + std::to_string(i));
    }
}

TEST_F(HttpClientTest, ARequestNobodyHoldsIsDroppedAtTheNextPoll) {
    // "/drip" is still unfinished after a single Poll, which leaves time to let go of it.
    auto r = http_->GetText(server_->Url("/drip"));
    http_->Poll();
    EXPECT_EQ(http_->InFlight(), 1u);
    // This was the only reference the test held; the Poll that follows must then drop the request.
    r.reset();
    http_->Poll();
    EXPECT_EQ(http_->InFlight(), 0u);
}

TEST_F(HttpClientTest, AnImageGetWithoutGraphicsFails) {
    HttpClient bare(nullptr, TestLimits());
    LogCapture log;
    auto r = bare.GetImage(server_->Url("/cp/0/picture.png"));
    // No Poll comes first: the request has already failed when GetImage returns.
    EXPECT_TRUE(r->NetworkFailed());
    EXPECT_TRUE(log.ContainsSubstring("no graphics to make a picture with"));
}

TEST_F(HttpClientTest, DecodeNowChecksBytesAtHandLikeADownload) {
    std::string why;
    // Unequal sides, so a swapped width and height would show.
    auto p = http_->DecodeNow(MakePng(10, 7, 0x336699), why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->Width(), 10);
    EXPECT_EQ(p->Height(), 7);
    EXPECT_FALSE(http_->DecodeNow("GIF89a....", why));
    // Six letters and digits plus four dots make the 10 bytes. No HTTP status leads the reason, as
    // it does for a download.
    EXPECT_EQ(why, "not a PNG or a JPEG (10 bytes)");
}

}  // namespace
}  // namespace snip::test
