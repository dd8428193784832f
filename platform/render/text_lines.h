#pragma once

namespace snip {

// How the lines of wrapped text line up within their block.
enum class TextLines { Left, Centre, Right };

}  // namespace snip
