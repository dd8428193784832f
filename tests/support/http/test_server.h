#pragma once
// A real HTTP server on 127.0.0.1 for the tests, on a free port, started and
// stopped by the test that owns it. It serves good and hostile answers:
//   /cp/N/picture.png /cp/N/link.txt   the catalogue entries 0 to 2 (pictures of
//                                      three colours, links to three apps)
//   /ads/status.txt /ads/banner.txt    " 2.5 \n" and "1"
//   /picture.jpg                       a whole JPEG
//   /link-newline.txt                  a link with a closing line break
//   /404 /500                          error statuses with bodies
//   /drip                              one byte every 100 ms, for ever
//   /endless                           a chunked body that never ends
//   /big                               a 50 MB body with its Content-Length
//   /html.png                          an HTML page sent as a PNG
//   /truncated.png /truncated.jpg      pictures cut in half (length as sent)
//   /huge.png                          a PNG whose header claims 30000x30000
//   /to-file /to-http                  redirects to file:// and to /cp/0/link.txt
//   /slow/ANY                          "slow ANY" after 100 ms
// Answers may be delayed (SetDelay); every request is counted.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace snip::test {

// Small pictures made with SDL2_image: a PNG or JPEG of w x h in one colour.
std::string MakePng(int w, int h, unsigned rgb);
std::string MakeJpeg(int w, int h, unsigned rgb);

class TestServer {
public:
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path) const;  // "http://127.0.0.1:PORT" + path
    std::string Origin() const { return Url(""); }
    void Stop();

    // How many requests reached `path` so far.
    int Hits(const std::string& path) const;
    // Counts the requests whose path holds `part` that are in the server at
    // once (from now on); MostAtOnce gives the most seen.
    void CountAtOnce(const std::string& part);
    int MostAtOnce(const std::string& part) const;
    // Each answer whose path holds `part` waits this long first (milliseconds).
    void SetDelay(const std::string& part, int ms);
    // Replaces the body of a plain path.
    void SetBody(const std::string& path, std::string body, const std::string& type = "text/plain");

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::thread thread_;
    int port_ = 0;
};

// A port of 127.0.0.1 where nothing listens.
int ClosedPort();

}  // namespace snip::test
