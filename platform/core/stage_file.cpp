/*
 * Turns a written stage path into a file under the scenes folder, then reads that file into JSON
 * and checks its outermost shape. ResolveStageFile looks only at the text of the path, not at the
 * disk; ReadStageFile checks size, nesting, syntax and top-level keys in that order. Both return
 * false with a message in error at the first thing wrong. What the objects hold is not examined
 * here.
 */
#include "platform/core/stage_file.h"

#include "platform/core/scene_loader.h"
#include "platform/device/bounded_read.h"

namespace snip {

using nlohmann::json;

bool ResolveStageFile(const std::filesystem::path& sceneFolder, const std::string& written,
                      std::filesystem::path& out, std::string& error) {
    const std::string expected =
        "a path relative to the scenes folder, such as \"Level2Selection/Stitching.json\", without \".\", \"..\", "
        "empty parts or backslashes";
    if (written.empty() || written.front() == '/' || written.find('\\') != std::string::npos ||
        written.find('\0') != std::string::npos || !written.ends_with(".json")) {
        error = "expected " + expected + ", found \"" + written + "\"";
        return false;
    }
    // "A//b.json" gives the parts "A" and "", and the empty one is refused; "A/b.json" passes and
    // ends with at = 9, past its length of 8.
    for (size_t at = 0; at <= written.size();) {
        size_t slash = written.find('/', at);
        if (slash == std::string::npos) slash = written.size();
        const std::string part = written.substr(at, slash - at);
        if (part.empty() || part == "." || part == "..") {
            error = "expected " + expected + ", found \"" + written + "\"";
            return false;
        }
        at = slash + 1;
    }
    out = sceneFolder / written;
    return true;
}

bool ReadStageFile(const std::filesystem::path& file, const SceneLimits& limits, json& doc, std::string& error) {
    // A regular file only (a FIFO or a device could block or never end), read up to the limit.
    std::string text;
    if (ReadResult read = ReadFileBounded(file, limits.maxFileBytes, "a stage file", text); !read) {
        error = read.failure == ReadFailure::Missing ? "no stage file here (a regular file was expected)"
                                                     : "cannot read the stage file: " + read.error;
        return false;
    }
    // Measured on the raw text, so too deep a file is refused before a tree is built from it. A
    // maxDepth of 10 allows 56 JSON levels.
    const int jsonDepthCap = limits.maxDepth * 4 + 16;
    if (JsonNestingDepth(text, jsonDepthCap) > jsonDepthCap) {
        error = "the JSON nests more than " + std::to_string(jsonDepthCap) + " levels deep";
        return false;
    }
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!doc.is_object() || !doc.contains("objects")) {
        error = "expected an object with \"objects\" (and optional \"templates\")";
        return false;
    }
    // contains comes first because operator[] would insert a missing key.
    if (doc.contains("templates") && !doc["templates"].is_object()) {
        error = "\"templates\" must be an object of named object templates";
        return false;
    }
    // Keys that begin with "//" or "_" pass as notes; refusing the others brings a misspelt
    // "template" to light.
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "templates" && k.rfind("//", 0) != 0 && k.rfind("_", 0) != 0) {
            error = "unknown key \"" + k + "\"; a stage file holds \"objects\" and \"templates\"";
            return false;
        }
    return true;
}

}  // namespace snip
