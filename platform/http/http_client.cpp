/*
 * Runs GETs on one libcurl multi handle and turns the answers into text or pictures. Start checks
 * the address and queues a Transfer; Poll drives the transfers, and Finish either ends the request
 * or hands the picture's bytes to a worker as a Decode. FinishDecodes then makes the texture on
 * the polling thread. The shared request carries the body through both stages, and nothing
 * advances unless Poll is called.
 */
#include "platform/http/http_client.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <future>

#include "platform/device/log.h"
#include "platform/device/url_check.h"
#include "platform/http/picture_check.h"
#include "platform/render/graphics.h"

namespace snip {

// libcurl holds raw pointers to this object (write data, private pointer, error buffer). It must
// stay at one address until its easy handle is cleaned up, hence the unique_ptr in the vector.
struct HttpClient::Transfer {
    HttpRequestRef request;
    CURL* easy = nullptr;
    std::string* body = nullptr;  // the request's
    std::size_t cap = 0;
    std::string overflow;  // set by the write callback when the body outgrew the cap
    char error[CURL_ERROR_SIZE] = {};
};

// Holding the request keeps its body alive while the worker reads it through a view. `why` belongs
// to the worker until the future is ready.
struct HttpClient::Decode {
    HttpRequestRef request;
    std::future<SDL_Surface*> surface;
    std::string why;  // written by the worker before it returns
};

namespace {

CURLM* Multi(void* m) { return static_cast<CURLM*>(m); }

// substr stops at the end of a short string, so "ht" simply compares unequal.
bool StartsWithHttp(const std::string& url) {
    auto lower = [&](size_t n) {
        std::string s = url.substr(0, n);
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    return lower(7) == "http://" || lower(8) == "https://";
}

}  // namespace

size_t HttpClient::Collect(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // A piece that would pass the cap is dropped whole: with a cap of 65536 and 60000 bytes
    // stored, a piece of 16384 is refused. This also covers a body whose length the server did not
    // announce.
    if (t.body->size() + n > t.cap) {
        t.overflow = "the body is larger than " + std::to_string(t.cap) + " bytes";
        return 0;  // aborts the transfer (CURLE_WRITE_ERROR)
    }
    t.body->append(data, n);
    return n;
}

namespace {
// libcurl's start (OpenSSL's, above all) takes a millisecond or two. It runs
// on a thread of its own from the first client on, beside the window's and
// the first scene's making, and the first request waits for whatever is left.
const std::shared_future<void>& CurlStarted() {
    // Static, so every client shares one start and curl_global_init runs once in the process.
    static const std::shared_future<void> started =
        std::async(std::launch::async, [] { curl_global_init(CURL_GLOBAL_DEFAULT); }).share();
    return started;
}
}  // namespace

HttpClient::HttpClient(Graphics* graphics, HttpLimits limits) : graphics_(graphics), limits_(limits) { CurlStarted(); }

HttpClient::~HttpClient() {
    // A start still running when the game quits would meet OpenSSL's cleanup at exit.
    CurlStarted().wait();
    // Easy handles leave the multi handle before either is cleaned up, the order libcurl asks for.
    for (auto& t : transfers_) {
        curl_multi_remove_handle(Multi(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    // get() waits for the worker, which still uses the Decode and the body. A surface that never
    // became a texture is freed here.
    for (auto& d : decodes_)
        if (SDL_Surface* s = d->surface.get()) SDL_FreeSurface(s);
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

void* HttpClient::MultiHandle() {
    // If curl_multi_init fails, the pointer stays null and the next request tries again.
    if (!multi_) {
        CurlStarted().wait();
        multi_ = curl_multi_init();
    }
    return multi_;
}

HttpRequestRef HttpClient::GetText(const std::string& url) { return Start(HttpRequest::Kind::Text, url); }
HttpRequestRef HttpClient::GetImage(const std::string& url) { return Start(HttpRequest::Kind::Image, url); }

void HttpClient::Refuse(HttpRequest& r, const std::string& why) {
    LogLine("HTTP: GET " + UrlForLog(r.Url()) + " failed: " + why);
    r.Fail(why);
}

HttpRequestRef HttpClient::Start(HttpRequest::Kind kind, const std::string& url) {
    // Also returned when refused, already finished, so a caller can wait for it without a null
    // check.
    auto request = std::make_shared<HttpRequest>(kind, url);
    if (!StartsWithHttp(url)) {
        Refuse(*request, "only http and https addresses are fetched");
        return request;
    }
    if (std::string why = UrlProblem(url); !why.empty()) {
        Refuse(*request, why);
        return request;
    }
    if (kind == HttpRequest::Kind::Image && !graphics_) {
        Refuse(*request, "no graphics to make a picture with");
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->body = &request->body_;
    t->cap = kind == HttpRequest::Kind::Text ? limits_.maxTextBytes : limits_.maxImageBytes;
    CURLM* multi = Multi(MultiHandle());
    t->easy = multi ? curl_easy_init() : nullptr;
    CURL* e = t->easy;
    if (!e) {
        Refuse(*request, "libcurl cannot start a request");
        return request;
    }
    // An unknown protocol list is refused and would leave the request
    // unrestricted: such a request is not started at all.
    bool safe = curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, limits_.stallBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, limits_.stallSeconds);
    // Refuses by the announced length, before the body is read; Collect enforces the same cap on
    // what really arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    // Without this, some libcurl builds time name lookups with SIGALRM, the signal that
    // stop_signal.cpp uses for its grace period.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // A request dropped while its host name is still being looked up (a scene
    // change, the game quitting) must not wait for the lookup: on a network
    // that loses DNS answers that froze the frame for 5 to 10 s.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    // In both failing cases the handle is not in the multi handle, so cleaning it up is enough.
    const char* why = !safe ? "libcurl cannot restrict the request to http and https"
                      : curl_multi_add_handle(multi, e) != CURLM_OK ? "libcurl cannot start a request"
                                                                             : nullptr;
    if (why) {
        curl_easy_cleanup(e);
        Refuse(*request, why);
        return request;
    }
    transfers_.push_back(std::move(t));
    return request;
}

void HttpClient::Poll() {
    // Requests that nobody waits for any longer (their sequence ended) are dropped.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // A count of 1 is the transfer's own reference. Decodes are not dropped this way; they run
        // to their end.
        if ((*it)->request.use_count() == 1) {
            curl_multi_remove_handle(Multi(multi_), (*it)->easy);
            curl_easy_cleanup((*it)->easy);
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(Multi(multi_), &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
            // Read before the handle is removed, because removing it invalidates the message.
            const int result = m->data.result;
            // Must come before the cleanup: Finish still asks the easy handle for the HTTP status.
            Finish(*t, result);
            curl_multi_remove_handle(Multi(multi_), t->easy);
            curl_easy_cleanup(t->easy);
            transfers_.erase(std::find_if(transfers_.begin(), transfers_.end(),
                                          [&](const auto& p) { return p.get() == t; }));
        }
    }
    // Runs without transfers too, since a picture may still be decoding after the last one ended.
    FinishDecodes();
}

void HttpClient::Finish(Transfer& t, int curlResult) {
    HttpRequest& r = *t.request;
    if (curlResult != CURLE_OK) {
        // The most exact reason wins: after an overflow libcurl itself reports only a write error,
        // so our own text comes first, then its detailed message, then the general one for the
        // code.
        std::string why = !t.overflow.empty() ? t.overflow
                          : t.error[0]         ? std::string(t.error)
                                               : curl_easy_strerror(static_cast<CURLcode>(curlResult));
        if (curlResult == CURLE_UNSUPPORTED_PROTOCOL) why += " (only http and https are followed)";
        if (curlResult == CURLE_FILESIZE_EXCEEDED) why = "the body is larger than " + std::to_string(t.cap) + " bytes";
        Refuse(r, why);
        return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (r.GetKind() == HttpRequest::Kind::Text) {
        // Any status counts as success here, so a 404 arrives with its body and the game decides.
        r.Succeed(status);
        return;
    }
    // Kept in the request until FinishDecodes passes it to Succeed. A refused picture keeps it
    // too, so Status() can still tell 404 from 200.
    r.status_ = status;
    PictureHeader header;
    if (std::string why = PictureProblem(r.Body(), limits_.maxImageSide, header); !why.empty()) {
        Refuse(r, "HTTP " + std::to_string(status) + ", " + why);
        return;
    }
    auto d = std::make_unique<Decode>();
    d->request = t.request;
    Decode* raw = d.get();
    // `raw` stays valid when the unique_ptr moves into the vector. The view needs the body
    // unchanged, which holds because its transfer is over and nothing appends any more.
    d->surface = std::async(std::launch::async, [raw, header, bytes = std::string_view(r.Body())] {
        return DecodePicture(bytes, header, raw->why);
    });
    decodes_.push_back(std::move(d));
}

void HttpClient::FinishDecodes() {
    for (auto it = decodes_.begin(); it != decodes_.end();) {
        Decode& d = **it;
        // A wait of zero only asks whether the worker is done, so the frame is not held up.
        if (d.surface.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        HttpRequest& r = *d.request;
        if (SDL_Surface* s = d.surface.get()) {
            // Made here and not on the worker, because SDL's render calls belong to the renderer's
            // thread.
            SDL_Texture* texture = graphics_->TextureFromSurface(s);
            const int w = s->w, h = s->h;
            SDL_FreeSurface(s);
            if (texture) {
                r.picture_ = std::make_shared<Picture>(*graphics_, texture, w, h);
                r.Succeed(r.status_);
            } else {
                Refuse(r, std::string("no texture for the picture: ") + SDL_GetError());
            }
        } else {
            Refuse(r, d.why);
        }
        it = decodes_.erase(it);
    }
}

PictureRef HttpClient::DecodeNow(std::string_view bytes, std::string& why) {
    PictureHeader header;
    // Both branches assign `why`, so text left from an earlier call cannot fail this one.
    if (!graphics_) why = "no graphics to make a picture with";
    else why = PictureProblem(bytes, limits_.maxImageSide, header);
    if (!why.empty()) return nullptr;
    SDL_Surface* s = DecodePicture(bytes, header, why);
    if (!s) return nullptr;
    SDL_Texture* texture = graphics_->TextureFromSurface(s);
    SDL_FreeSurface(s);
    if (!texture) {
        why = std::string("no texture for the picture: ") + SDL_GetError();
        return nullptr;
    }
    return std::make_shared<Picture>(*graphics_, texture, header.width, header.height);
}

size_t HttpClient::InFlight() const { return transfers_.size() + decodes_.size(); }

void HttpClient::WaitForActivity(int ms) {
    // Only waits; Poll must follow to move anything on. While transfers remain, a decode that ends
    // does not wake it, and with nothing in flight it returns at once.
    if (!transfers_.empty()) curl_multi_poll(Multi(multi_), nullptr, 0, ms, nullptr);
    else if (!decodes_.empty()) decodes_.front()->surface.wait_for(std::chrono::milliseconds(ms));
}

}  // namespace snip
