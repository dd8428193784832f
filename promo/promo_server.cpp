/*
 * Checks a replacement server and swaps it into addresses. Both public functions rest on
 * OriginLength, which finds where the host and port end: the check demands that nothing but a
 * single "/" follows, and the swap keeps all that follows.
 */
#include "promo/promo_server.h"

#include <cctype>

#include "platform/device/url_check.h"

namespace snip {
namespace {

// The length of "scheme://authority" at the start of an http(s) address; 0 when it is none.
size_t OriginLength(std::string_view url) {
    size_t scheme = 0;
    // Only the address is lowered, so the prefix must be given in lower case.
    auto lowerIs = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (lowerIs("http://")) scheme = 7;
    else if (lowerIs("https://")) scheme = 8;
    else return 0;
    const size_t end = url.find_first_of("/?#", scheme);
    return end == std::string_view::npos ? url.size() : end;
}

}  // namespace

std::string PromoServerProblem(std::string_view server) {
    const size_t origin = OriginLength(server);
    if (origin == 0) return "expected an http:// or https:// address";
    if (origin != server.size() && server.substr(origin) != "/")
        return "expected only a scheme, a host and a port, no path";
    if (origin <= server.find("://") + 3) return "expected a host after the scheme";
    if (std::string why = UrlProblem(server); !why.empty()) return why;
    return {};
}

std::string WithPromoServer(const std::string& url, std::string_view server) {
    const size_t origin = OriginLength(url);
    if (origin == 0 || server.empty()) return url;
    std::string_view s = server;
    if (!s.empty() && s.back() == '/') s.remove_suffix(1);
    return std::string(s) + url.substr(origin);
}

}  // namespace snip
