#pragma once
// The platform's HTTP client: plain GETs on libcurl's multi interface, driven
// by the frame loop (Poll at the start of every frame), so no request has a
// thread of its own and no frame waits for the network. Any number of
// requests may be in flight.
//
// Safe by default (the caller sets nothing): http and https only, redirects
// followed only to http and https and at most HttpLimits::maxRedirects, a
// connect, a stall and a total time-out, a cap on the body (text and picture
// apart), and a picture decoded only when it is a whole PNG or JPEG of a sane
// size (picture_check.h), off the frame on a worker. Every refusal finishes
// the request as a network-level failure, with a log line that says why.
// An HTTP error status is a received answer, body and all.
//
// A request that nobody holds any longer is dropped at the next Poll.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/http/http_limits.h"
#include "platform/http/http_request.h"

namespace snip {

class Graphics;

class HttpClient : public WorldSystem {
public:
    // `graphics` makes the textures of pictures; without it an image GET
    // fails (nothing could show the picture).
    explicit HttpClient(Graphics* graphics, HttpLimits limits = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The body as received, at most maxTextBytes.
    HttpRequestRef GetText(const std::string& url);
    // The body decoded into a picture.
    HttpRequestRef GetImage(const std::string& url);

    // A picture from bytes at hand (a copy kept offline), under the same
    // checks as a download, decoded at once; null with `why` set otherwise.
    PictureRef DecodeNow(std::string_view bytes, std::string& why);

    // Moves every transfer on as far as it can go without waiting, and
    // finishes the requests whose answers are complete.
    void Poll();
    void BeginFrame(World&) override { Poll(); }

    // Requests started and not finished yet (transfers and picture decodes).
    size_t InFlight() const;
    // Blocks up to `ms` until a transfer has something to do; for tools and
    // tests that have no frames to run meanwhile. Never called by the game.
    void WaitForActivity(int ms);

    const HttpLimits& Limits() const { return limits_; }

private:
    struct Transfer;
    struct Decode;
    static size_t Collect(char* data, size_t size, size_t count, void* transfer);
    HttpRequestRef Start(HttpRequest::Kind kind, const std::string& url);
    void Finish(Transfer& t, int curlResult);
    void Refuse(HttpRequest& r, const std::string& why);
    void FinishDecodes();

    Graphics* graphics_;
    HttpLimits limits_;
    void* MultiHandle();     // made with the first request, once libcurl has started
    void* multi_ = nullptr;  // CURLM*; stays null until a request is made
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Decode>> decodes_;
};

}  // namespace snip
