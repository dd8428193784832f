/*
 * Scans an SVG's text for its root tag and works out the declared size from the width, height and
 * viewBox attributes, without an XML parser. Both public functions cut out the root's attribute
 * text, look names up in it and parse the numbers found. The views point into the caller's bytes,
 * so nothing is copied and no state is kept between calls.
 */
#include "platform/render/svg_size.h"

#include <charconv>
#include <string_view>

namespace snip {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The attributes of the first <svg> element, up to its '>'.
std::string_view RootAttributes(std::string_view text) {
    for (size_t at = text.find("<svg"); at != std::string_view::npos; at = text.find("<svg", at + 1)) {
        const size_t start = at + 4;
        // The character after the name must end it, so a longer name that merely starts with
        // "<svg" is passed over and the search goes on.
        if (start < text.size() && (IsSpace(text[start]) || text[start] == '>')) {
            const size_t end = text.find('>', start);
            return end == std::string_view::npos ? std::string_view{} : text.substr(start, end - start);
        }
    }
    return {};
}

std::string_view Attribute(std::string_view attrs, std::string_view name) {
    size_t i = 0;
    while (i < attrs.size()) {
        while (i < attrs.size() && IsSpace(attrs[i])) ++i;
        const size_t nameStart = i;
        while (i < attrs.size() && attrs[i] != '=' && !IsSpace(attrs[i])) ++i;
        const std::string_view found = attrs.substr(nameStart, i - nameStart);
        while (i < attrs.size() && IsSpace(attrs[i])) ++i;
        // A name without a value is skipped; the name scan has already moved i, so the loop still
        // advances.
        if (i >= attrs.size() || attrs[i] != '=') continue;
        ++i;
        while (i < attrs.size() && IsSpace(attrs[i])) ++i;
        // An unquoted or unclosed value ends the search, and the attribute then counts as absent.
        if (i >= attrs.size() || (attrs[i] != '"' && attrs[i] != '\'')) return {};
        const size_t close = attrs.find(attrs[i], i + 1);
        if (close == std::string_view::npos) return {};
        const std::string_view value = attrs.substr(i + 1, close - i - 1);
        if (found == name) return value;
        i = close + 1;
    }
    return {};
}

// Parses the number at p, after any separators; returns what follows it, or null.
const char* Number(const char* p, const char* end, float* out) {
    while (p < end && (IsSpace(*p) || *p == ',')) ++p;
    const auto [rest, ec] = std::from_chars(p, end, *out);
    // from_chars leaves *out alone on failure, so callers' zeros survive; it needs no terminating
    // null, which these views lack.
    return ec == std::errc{} ? rest : nullptr;
}

// A length in pixels: a plain number or one ending in "px"; 0 otherwise.
float PixelLength(std::string_view value) {
    float v = 0;
    const char* end = value.data() + value.size();
    const char* rest = Number(value.data(), end, &v);
    if (!rest) return 0;
    std::string_view unit(rest, static_cast<size_t>(end - rest));
    while (!unit.empty() && IsSpace(unit.back())) unit.remove_suffix(1);
    // "12px" gives 12, while "50%" leaves the unit "%" and gives 0.
    return (unit.empty() || unit == "px") && v > 0 ? v : 0;
}

}  // namespace

bool SvgDeclaresSize(const std::vector<unsigned char>& svg) {
    const std::string_view attrs = RootAttributes({reinterpret_cast<const char*>(svg.data()), svg.size()});
    auto positive = [](std::string_view value) {  // a number in any unit
        float v = 0;
        return !value.empty() && Number(value.data(), value.data() + value.size(), &v) && v > 0;
    };
    if (positive(Attribute(attrs, "width")) && positive(Attribute(attrs, "height"))) return true;
    const std::string_view box = Attribute(attrs, "viewBox");
    float viewBox[4] = {};
    const char* p = box.data();
    // One number that fails makes p null, which skips the rest and rejects the whole viewBox.
    for (float& n : viewBox)
        if (p) p = Number(p, box.data() + box.size(), &n);
    return p && !box.empty() && viewBox[2] > 0 && viewBox[3] > 0;
}

float SvgDeclaredAspect(const std::vector<unsigned char>& svg) {
    const std::string_view attrs = RootAttributes({reinterpret_cast<const char*>(svg.data()), svg.size()});
    float w = 0, h = 0;
    if (const std::string_view v = Attribute(attrs, "width"); !v.empty()) w = PixelLength(v);
    if (const std::string_view v = Attribute(attrs, "height"); !v.empty()) h = PixelLength(v);
    const std::string_view box = Attribute(attrs, "viewBox");
    float viewBox[4] = {};
    const char* p = box.data();
    const char* end = box.data() + box.size();
    for (float& n : viewBox)
        if (p) p = Number(p, end, &n);
    if (p && !box.empty()) {
        // Only a missing side is taken from the viewBox: with width="200" and viewBox="0 0 400
        // 300" the aspect is 200 / 300. A width of "50%" is present but unusable, so w stays 0 and
        // so does the result.
        if (w == 0 && Attribute(attrs, "width").empty()) w = viewBox[2];
        if (h == 0 && Attribute(attrs, "height").empty()) h = viewBox[3];
    }
    return w > 0 && h > 0 ? w / h : 0;
}

}  // namespace snip
