/*
 * Loads a JSON object from disk in two steps, a size-limited read and then a depth-limited parse.
 * Either step can fail with a message for the user, and out is assigned only once both have
 * succeeded.
 */
#include "app/settings_file.h"

#include <variant>

#include "engine/platform/bounded_file.h"
#include "engine/scene/json_source.h"

namespace app {

bool parseSettingsText(const std::string& text, const std::string& path, nlohmann::json& out, std::string& error) {
    // This reader does not recurse, and the depth limit keeps every later copy of the document shallow.
    auto parsed = eng::parseJsonWithPositions(text, SettingsFile::kMaxDepth);
    // The variant holds either the error or the document, so the std::get below cannot throw once
    // this branch is passed.
    if (auto* e = std::get_if<eng::JsonParseError>(&parsed)) {
        error = path + ":" + std::to_string(e->pos.line) + ":" + std::to_string(e->pos.col) + ": " + e->message;
        return false;
    }
    nlohmann::json& doc = std::get<eng::ParsedJson>(parsed).value;
    if (!doc.is_object()) {
        error = path + ": the settings file must be a JSON object";
        return false;
    }
    out = std::move(doc);
    return true;
}

bool readSettingsFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!eng::readBoundedFile(path, SettingsFile::kMaxBytes, text, error)) {
        // The reader has put its reason in error, which is kept behind the prefix.
        error = "cannot read the settings file: " + error;
        return false;
    }
    return parseSettingsText(text, path, out, error);
}

}  // namespace app
