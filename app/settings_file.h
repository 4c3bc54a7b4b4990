#pragma once
// The settings file: one JSON object (ad units, keys, service addresses, app id and version). It
// comes from outside, so it is read with limits: a regular file only, at most kMaxBytes, nested at
// most kMaxDepth deep, strict JSON (a repeated key is an error, as elsewhere in the content).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace app {

struct SettingsFile {
    static constexpr std::size_t kMaxBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 32;
};

// Parses the text of a settings file named `path` (for messages) into out; false with a message
// that names the path and, for a syntax error, the line and column.
bool parseSettingsText(const std::string& text, const std::string& path, nlohmann::json& out, std::string& error);
// Reads and parses the settings file at path.
bool readSettingsFile(const std::string& path, nlohmann::json& out, std::string& error);

}  // namespace app
