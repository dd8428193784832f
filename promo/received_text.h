#pragma once
// A text a server sent, made safe for one log line: control and non-ASCII
// bytes written as \xNN (so a line break cannot forge a second log line), cut
// after 200 characters.
#include <string>
#include <string_view>

namespace snip {

std::string ReceivedForLog(std::string_view text);

}  // namespace snip
