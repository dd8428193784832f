#include "platform/core/stage_file.h"

#include <fstream>
#include <sstream>

#include "platform/core/scene_loader.h"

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
    std::error_code ec;
    // A regular file only: opening a FIFO or a device could block or never end.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no stage file here (a regular file was expected)";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read the stage file: " + ec.message();
        return false;
    }
    if (size > limits.maxFileBytes) {
        error = "the file is " + std::to_string(size) + " bytes; a stage file may hold at most " +
                std::to_string(limits.maxFileBytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read the stage file";
        return false;
    }
    const std::string text = buf.str();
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
    if (doc.contains("templates") && !doc["templates"].is_object()) {
        error = "\"templates\" must be an object of named object templates";
        return false;
    }
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "templates" && k.rfind("//", 0) != 0 && k.rfind("_", 0) != 0) {
            error = "unknown key \"" + k + "\"; a stage file holds \"objects\" and \"templates\"";
            return false;
        }
    return true;
}

}  // namespace snip
