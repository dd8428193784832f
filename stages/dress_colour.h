#pragma once
// The five dresses, in the order every per-colour array, table and button
// argument of the dress-making stages uses.
#include <cstddef>

namespace snip {

enum class DressColour { Blue = 0, Green = 1, Pink = 2, Purple = 3, Red = 4 };

inline constexpr size_t kDressCount = 5;

constexpr size_t Index(DressColour c) { return static_cast<size_t>(c); }

}  // namespace snip
