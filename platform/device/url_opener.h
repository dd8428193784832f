#pragma once
// Hands an address to the system browser through xdg-open.
#include <string>

namespace snip {

// Refuses (with a log line) anything UrlProblem() objects to. Otherwise starts
// `xdg-open` from PATH with the address as its single argument (no shell sees
// it), does not wait for it, and reaps it when it ends so no zombie stays.
// True when xdg-open was started.
bool OpenInBrowser(const std::string& url);

}  // namespace snip
