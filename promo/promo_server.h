#pragma once
// Pointing the catalogue at another server: the scheme, host and port of an
// address are replaced, its path and query kept.
#include <string>
#include <string_view>

namespace snip {

// Empty when `server` is an http or https origin ("http://host[:port]", no
// path, query or anything after it); otherwise why not.
std::string PromoServerProblem(std::string_view server);

// `url` with its scheme, host and port replaced by `server`; an address that
// is not http or https is returned as it is.
std::string WithPromoServer(const std::string& url, std::string_view server);

}  // namespace snip
