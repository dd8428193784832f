#pragma once
// One GET, as the game sees it once it has finished: a received answer (any
// HTTP status, with its body) or a failure at the network level (no
// connection, a time-out, an answer refused for safety...). The client fills
// it in; a sequence waits for it with `co_await WaitFor(request)`.
#include <memory>
#include <string>

#include "platform/core/sequence.h"
#include "platform/http/picture.h"

namespace snip {

class HttpRequest {
public:
    enum class Kind { Text, Image };

    HttpRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    Kind GetKind() const { return kind_; }
    const std::string& Url() const { return url_; }
    bool Finished() const { return finished_; }
    // Finished without an answer the game may use; `Failure()` says why.
    bool NetworkFailed() const { return finished_ && !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    long Status() const { return status_; }  // the HTTP status of the answer; 0 without one
    // The body as received: the text of a text GET, the bytes of a picture.
    const std::string& Body() const { return body_; }
    // The decoded picture of an image GET that did not fail; null otherwise.
    const PictureRef& Picture() const { return picture_; }

private:
    friend class HttpClient;
    void Succeed(long status) { status_ = status, finished_ = true; }
    void Fail(std::string why) { failure_ = std::move(why), picture_.reset(), finished_ = true; }

    Kind kind_;
    std::string url_;
    bool finished_ = false;
    std::string failure_;
    long status_ = 0;
    std::string body_;
    PictureRef picture_;
};

using HttpRequestRef = std::shared_ptr<HttpRequest>;

// Resumes the sequence in the first frame in which the request has finished.
inline WaitAwaiter WaitFor(HttpRequestRef request) {
    return WaitUntil([r = std::move(request)] { return r->Finished(); });
}

}  // namespace snip
