#pragma once
// The size an SVG's root element declares, read without rasterising. The
// rasteriser only reports its output in whole pixels, which cannot tell how
// much of the last row the art covers; the declared size can.
#include <vector>

namespace snip {

// Width / height as the rasteriser sizes the picture: the root's width and
// height attributes (plain or px), each side else from the viewBox. 0 when a
// side is not declared that way (other units, percentages, no size at all).
float SvgDeclaredAspect(const std::vector<unsigned char>& svg);

// Whether the root element says how big the picture is: a width and a height
// above 0 (in any units), or a viewBox of a positive size. The rasteriser
// leaks what it parsed of an SVG whose size comes out as 0.
bool SvgDeclaresSize(const std::vector<unsigned char>& svg);

}  // namespace snip
