#include "tests/support/http/test_server.h"

#include <SDL.h>
#include <SDL_image.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace snip::test {
namespace {

std::string Encode(int w, int h, unsigned rgb, bool jpeg) {
    // RGBA32 holds the picture in memory; rgb is split as 0xRRGGBB, so 0xF28CB1 gives 242, 140,
    // 177.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255, 255));
    // A stripe, so a picture cut short differs from a whole one.
    SDL_Rect stripe{0, h / 2, w, h / 8 + 1};
    SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    std::string out;
    // SDL_TRUE makes rw own the temporary file, so SDL_RWclose also closes it and the system then
    // deletes it.
    SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    // The 0 tells SDL_image to leave rw open after saving; the size and the bytes are still read
    // back through it.
    const int rc = jpeg ? IMG_SaveJPG_RW(s, rw, 0, 90) : IMG_SavePNG_RW(s, rw, 0);
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(std::string("cannot encode a test picture: ") + IMG_GetError());
    const Sint64 n = SDL_RWsize(rw);
    out.resize(static_cast<size_t>(n));
    // Saving leaves the position at the end of the file, so reading needs this step back to the
    // start.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    SDL_RWread(rw, out.data(), 1, out.size());
    SDL_RWclose(rw);
    return out;
}

// Appends v with its highest byte first, the order PNG uses: 30000 (0x7530) becomes 00 00 75 30.
void Big32(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 255);
}

// Signature, an IHDR claiming 30000x30000, a few junk bytes of data, IEND.
std::string HugePng() {
    std::string s = "\x89PNG\r\n\x1a\n";
    // A chunk's length counts its data alone: two sizes of 4 bytes and the 5 bytes after them make
    // 13.
    Big32(s, 13);
    s += "IHDR";
    Big32(s, 30000);
    Big32(s, 30000);
    // The length 5 is given because a plain C string would end at the first zero byte.
    s += std::string("\x08\x06\x00\x00\x00", 5);
    Big32(s, 0);  // CRC, unchecked before the size check
    Big32(s, 4);
    s += "IDATjunk";
    Big32(s, 0);
    Big32(s, 0);
    s += "IEND";
    s += "\xae\x42\x60\x82";
    return s;
}

}  // namespace

std::string MakePng(int w, int h, unsigned rgb) { return Encode(w, h, rgb, false); }
std::string MakeJpeg(int w, int h, unsigned rgb) { return Encode(w, h, rgb, true); }

// State shared by the pool's handlers and the test's thread; lock guards every map here. Hits and
// bodies are keyed by the exact path, the other maps by a part found anywhere in it.
struct TestServer::Impl {
    httplib::Server server;
    mutable std::mutex lock;
    std::map<std::string, int> hits;
    std::map<std::string, int> inside, most;  // by prefix
    std::map<std::string, int> delays;
    std::map<std::string, std::pair<std::string, std::string>> bodies;

    void Enter(const std::string& path) {
        int delay = 0;
        {
            std::lock_guard<std::mutex> g(lock);
            ++hits[path];
            // When several parts match, the last in map order wins: with "/cp" at 50 and "/cp/0"
            // at 200, "/cp/0/link.txt" waits 200 ms.
            for (auto& [part, ms] : delays)
                if (path.find(part) != std::string::npos) delay = ms;
            for (auto& [part, n] : inside)
                if (path.find(part) != std::string::npos) most[part] = std::max(most[part], ++n);
        }
        // Sleeping after the lock is released lets other requests enter meanwhile, so delayed
        // requests overlap and raise the count in most.
        if (delay) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    }
    void Leave(const std::string& path) {
        std::lock_guard<std::mutex> g(lock);
        for (auto& [part, n] : inside)
            if (path.find(part) != std::string::npos) --n;
    }
};

TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    Impl* impl = impl_.get();
    // A waiting or dripping answer keeps its worker busy, so a small pool would make other
    // requests queue before they are counted.
    s.new_task_queue = [] { return new httplib::ThreadPool(128); };  // many requests in flight at once
    // Every plain body; the hostile ones are handled below.
    const unsigned colours[] = {0xF28CB1, 0x7CC6A4, 0x8FB8EA};
    // Filling the table needs no lock yet, as the server thread starts only at the end of the
    // constructor.
    for (int i = 0; i < 3; ++i) {
        const std::string base = "/cp/" + std::to_string(i);
        impl->bodies[base + "/picture.png"] = {MakePng(96, 96, colours[i]), "image/png"};
        impl->bodies[base + "/link.txt"] = {"https://apps.example/game" + std::to_string(i), "text/plain"};
    }
    impl->bodies["/ads/status.txt"] = {" 2.5 \n", "text/plain"};
    impl->bodies["/ads/banner.txt"] = {"1", "text/plain"};
    impl->bodies["/picture.jpg"] = {MakeJpeg(80, 60, 0x8FB8EA), "image/jpeg"};
    impl->bodies["/link-newline.txt"] = {"https://apps.example/newline\n", "text/plain"};
    impl->bodies["/html.png"] = {"<html><body>Not found</body></html>", "image/png"};
    const std::string png = MakePng(96, 96, 0xF28CB1), jpg = MakeJpeg(96, 96, 0xF28CB1);
    // The length sent is that of the stored half, so the transfer completes and only decoding the
    // picture can show the cut.
    impl->bodies["/truncated.png"] = {png.substr(0, png.size() / 2), "image/png"};
    impl->bodies["/truncated.jpg"] = {jpg.substr(0, jpg.size() / 2), "image/jpeg"};
    impl->bodies["/huge.png"] = {HugePng(), "image/png"};

    s.set_pre_routing_handler([impl](const httplib::Request& rq, httplib::Response&) {
        impl->Enter(rq.path);
        // Unhandled lets the normal routing go on to the handlers below.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_post_routing_handler([impl](const httplib::Request& rq, httplib::Response&) { impl->Leave(rq.path); });
    s.Get("/404", [](const httplib::Request&, httplib::Response& r) {
        r.status = 404;
        r.set_content("no such page", "text/plain");
    });
    s.Get("/500", [](const httplib::Request&, httplib::Response& r) {
        r.status = 500;
        r.set_content("the server broke", "text/plain");
    });
    s.Get("/drip", [](const httplib::Request&, httplib::Response& r) {
        // The provider is called again and again and never calls sink.done(), so this body has no
        // end of its own.
        r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return sink.write("x", 1);
        });
    });
    s.Get("/endless", [](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            static const std::string chunk(16 * 1024, 'a');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
        // 50u << 20 is 52428800 bytes; length is what remains, so full chunks of 65536 bytes take
        // 800 calls.
        r.set_content_provider(50u << 20, "image/png", [](size_t, size_t length, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'b');
            return sink.write(chunk.data(), std::min(length, chunk.size()));
        });
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/passwd"); });
    // Url is called per request, because port_ is still 0 while the handlers are being registered.
    s.Get("/to-http", [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(Url("/cp/0/link.txt")); });
    s.Get("/slow/(.*)", [](const httplib::Request& rq, httplib::Response& r) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        r.set_content("slow " + std::string(rq.matches[1]), "text/plain");
    });
    // Handlers are tried in the order they were added, so this catch-all must stay last. SetBody
    // therefore has no effect on paths such as "/404" that are matched above.
    s.Get("/(.*)", [impl](const httplib::Request& rq, httplib::Response& r) {
        // Held while the body is copied into the answer, so that SetBody cannot change it halfway.
        std::lock_guard<std::mutex> g(impl->lock);
        auto it = impl->bodies.find(rq.path);
        if (it == impl->bodies.end()) {
            r.status = 404;
            r.set_content("no such page", "text/plain");
        } else {
            r.set_content(it->second.first, it->second.second.c_str());
        }
    });
    // Binding before the thread starts fixes port_, so Url is right as soon as the constructor
    // returns.
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server found no free port");
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

TestServer::~TestServer() { Stop(); }

void TestServer::Stop() {
    // A joined thread is no longer joinable, so the destructor may call Stop again after a test
    // has done so.
    if (thread_.joinable()) {
        impl_->server.stop();
        thread_.join();
    }
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Enter counts a request before its delay, so one that is still waiting is included; an unknown
// path gives 0.
int TestServer::Hits(const std::string& path) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

int TestServer::MostAtOnce(const std::string& part) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    auto it = impl_->most.find(part);
    return it == impl_->most.end() ? 0 : it->second;
}

void TestServer::SetDelay(const std::string& part, int ms) {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->delays[part] = ms;
}

void TestServer::CountAtOnce(const std::string& part) {
    std::lock_guard<std::mutex> g(impl_->lock);
    // emplace leaves an existing entry alone, so a second call for the same part keeps the running
    // count.
    impl_->inside.emplace(part, 0);
}

void TestServer::SetBody(const std::string& path, std::string body, const std::string& type) {
    std::lock_guard<std::mutex> g(impl_->lock);
    impl_->bodies[path] = {std::move(body), type};
}

int ClosedPort() {
    // A port the system just handed out and that is closed again at once.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing leaves sin_port at 0, which asks bind for any free port; getsockname then fills in
    // the one chosen.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

}  // namespace snip::test
