// The second network's seam: whatever thread an SDK reports on, listeners
// hear it on the main thread at the next delivery, a show's end once, and
// nothing after they were forgotten.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/second_ad_network_sdk.h"

namespace snip::test {
namespace {

// An SDK that reports everything twice, from a thread of its own.
class EchoSdk final : public SecondAdNetworkSdk {
public:
    void SetConsent(const std::string&, const std::string&, const std::string&) override {}
    void SetMetadata(const std::string&, const std::string&, const std::string&) override {}
    void Initialize(const std::string&, bool) override {}

protected:
    void StartLoad(const std::string& id, LoadTicket t) override {
        std::thread([=, this] {
            ReportLoaded(t, id);
            ReportLoadFailed(t, id, LoadError::NoFill, "none");
        }).join();
    }
    void StartShow(const std::string& id, ShowTicket t) override {
        std::thread([=, this] {
            for (int i = 0; i < 2; ++i) {
                ReportShowStart(t, id);
                ReportShowComplete(t, id, ShowCompletionState::Completed);
                ReportShowFailure(t, id, ShowError::Internal, "late");
            }
        }).join();
    }
};

struct Recorder : AdsLoadListener, AdsShowListener {
    void OnAdsAdLoaded(const std::string& id) override { Note("loaded " + id); }
    void OnAdsFailedToLoad(const std::string& id, LoadError, const std::string&) override { Note("failed " + id); }
    void OnAdsShowFailure(const std::string& id, ShowError, const std::string&) override { Note("show failed " + id); }
    void OnAdsShowStart(const std::string& id) override { Note("start " + id); }
    void OnAdsShowClick(const std::string& id) override { Note("click " + id); }
    void OnAdsShowComplete(const std::string& id, ShowCompletionState) override { Note("complete " + id); }
    void Note(std::string s) {
        heard.push_back(std::move(s));
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
};

TEST(SecondNetworkSeam, ReportsReachTheListenerOnTheMainThreadAndAShowEndsOnce) {
    EchoSdk sdk;
    Recorder r;
    sdk.Load("P", &r);
    sdk.Show("P", &r);
    EXPECT_TRUE(r.heard.empty()) << "nothing before the delivery";
    sdk.DeliverPending();
    const std::vector<std::string> want = {"loaded P", "failed P", "start P", "complete P", "start P"};
    EXPECT_EQ(r.heard, want);
    for (auto id : r.threads) EXPECT_EQ(id, std::this_thread::get_id());
    // A second show has an end of its own.
    sdk.Show("P", &r);
    sdk.DeliverPending();
    EXPECT_EQ(r.heard.back(), "start P");
    EXPECT_EQ(std::count(r.heard.begin(), r.heard.end(), "complete P"), 2);
}

TEST(SecondNetworkSeam, AForgottenListenerHearsNothingQueuedOrLater) {
    EchoSdk sdk;
    Recorder r;
    sdk.Load("P", &r);
    sdk.Forget(&r);
    sdk.DeliverPending();
    EXPECT_TRUE(r.heard.empty());
}

}  // namespace
}  // namespace snip::test
