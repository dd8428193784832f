/*
 * Turns the preference map into JSON text and back. SerializePrefs builds the values object first
 * and takes the checksum from its compact dump, then writes the whole document indented.
 * ParsePrefs checks the syntax, the three members, the version, each value's type and range, and
 * last the checksum, stopping at the first problem. Its result never carries both values and a
 * problem.
 */
#include "platform/prefs/prefs_format.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

namespace snip {
namespace {
using nlohmann::json;

constexpr int kFormatVersion = 1;

std::string Dump(const json& j, int indent = -1) {
    // The replace handler writes U+FFFD for invalid UTF-8; the default strict handler would throw,
    // and no caller here catches that.
    return j.dump(indent, ' ', false, json::error_handler_t::replace);
}

std::string Crc32Hex(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // With the low bit set, 0u - 1u is all ones and the constant is XORed in; with it clear
        // the mask is 0 and only the shift remains.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    char out[9];
    std::snprintf(out, sizeof out, "%08x", static_cast<unsigned>(~crc));
    return out;
}

json ValuesToJson(const PrefsValues& values) {
    json j = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            j[key] = *i;
        } else {
            j[key] = std::get<std::string>(value);
        }
    }
    return j;
}

std::string Describe(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_float:
            return "a floating-point number";
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        case json::value_t::string:
            return "a string";
        default:
            return "an integer";
    }
}

// Reads `j` (the "values" object) into `out`; returns the problem found, if any.
std::string ReadValues(const json& j, PrefsValues& out) {
    for (const auto& [key, value] : j.items()) {
        if (value.is_string()) {
            out.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            // The parser stores non-negative integers as unsigned, so 3000000000 is compared as
            // uint64_t with 2147483647 and refused, while -5 takes the signed branch. This has to
            // come before get<int>, which converts without a range check.
            const bool fits = value.is_number_unsigned()
                                  ? value.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                  : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                        value.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) return "value of \"" + key + "\" (" + Dump(value) + ") does not fit an int";
            out.emplace(key, value.get<int>());
        } else {
            return "value of \"" + key + "\" is " + Describe(value) + "; expected an integer or a string";
        }
    }
    return {};
}
}  // namespace

std::string SerializePrefs(const PrefsValues& values) {
    const json v = ValuesToJson(values);
    const json doc = {{"version", kFormatVersion}, {"values", v}, {"checksum", Crc32Hex(Dump(v))}};
    return Dump(doc, 2) + "\n";
}

ParsedPrefs ParsePrefs(std::string_view text) {
    ParsedPrefs r;
    if (text.empty()) {
        r.problem = "the file is empty";
        return r;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        r.problem = "not valid JSON at byte " + std::to_string(e.byte);
        return r;
    } catch (const json::exception& e) {  // out_of_range: a number such as 1e400
        r.problem = std::string("not valid JSON: ") + e.what();
        return r;
    }
    // operator[] on this non-const document would insert a null for a missing key, so presence is
    // settled first.
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("values") ||
        !doc.contains("checksum")) {
        r.problem = "expected an object with \"version\", \"values\" and \"checksum\"";
        return r;
    }
    const json& version = doc["version"];
    if (!version.is_number_integer() || version.get<std::int64_t>() != kFormatVersion) {
        // Only a number is quoted: anything else may be huge or deeply nested.
        r.problem = "\"version\" is " + (version.is_number() ? Dump(version) : Describe(version)) +
                    "; expected " + std::to_string(kFormatVersion);
        return r;
    }
    const json& values = doc["values"];
    if (!values.is_object()) {
        r.problem = "\"values\" is " + Describe(values) + "; expected an object";
        return r;
    }
    r.problem = ReadValues(values, r.values);
    const json& checksum = doc["checksum"];
    // The checksum is recomputed from the parsed values, whose keys the library keeps sorted, so
    // changed spacing or key order still passes, while a 5 turned into a 6 does not.
    if (r.problem.empty() &&
        (!checksum.is_string() || checksum.get<std::string>() != Crc32Hex(Dump(values)))) {
        r.problem = "\"checksum\" does not match the values (the file is damaged)";
    }
    if (!r.problem.empty()) r.values.clear();
    return r;
}

std::string ValidUtf8(std::string_view text) {
    // The dump replaces bad bytes and the parse undoes the quotes and escapes, so valid text comes
    // back equal and a caller can compare to detect a replacement.
    return json::parse(Dump(json(std::string(text)))).get<std::string>();
}

}  // namespace snip
