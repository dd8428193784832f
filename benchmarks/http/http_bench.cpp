// What requests in flight cost the frame loop: one Poll a frame (the
// client's whole share of a frame) with 100 requests to a server that
// answers each with one byte every 100 ms, so bytes keep arriving on some
// connection in most frames. Target: under 0.2 ms a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/http/http_client.h"
#include "platform/render/graphics.h"
#include "tests/support/http/test_server.h"

namespace snip {
namespace {

void BM_PollWithRequestsInFlight(benchmark::State& state) {
    test::TestServer server;
    HttpLimits limits;
    limits.stallBytesPerSecond = 1;
    HttpClient http(nullptr, limits);
    std::vector<HttpRequestRef> requests;
    for (int i = 0; i < state.range(0); ++i) requests.push_back(http.GetText(server.Url("/drip")));
    // Connected and answering before the clock starts.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < settle) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (auto _ : state) {
        http.Poll();
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame, roughly
        state.ResumeTiming();
    }
    size_t inFlight = http.InFlight();
    state.counters["in_flight"] = static_cast<double>(inFlight);
    if (inFlight != requests.size()) state.SkipWithError("requests finished during the measurement");
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace snip
