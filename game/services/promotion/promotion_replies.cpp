/*
 * Turns promotion server replies into typed results, or into an empty optional with the reason in
 * error. Each parser first goes through parseObject(), which limits nesting and requires a JSON
 * object, and then reads its members with the small readers, stopping at the first failure.
 * Results are all or nothing, so callers do not see a half-filled reply. The link and picture
 * checks are also usable on their own.
 */
#include "game/services/promotion/promotion_replies.h"

#include <nlohmann/json.hpp>

namespace th {

using nlohmann::json;

namespace {

// Nesting depth of the JSON text (brackets outside strings), counted before parsing so a deep
// reply is refused without building it.
bool depthWithin(const std::string& text, int limit) {
    // The text {"a":[1]} reaches depth 2. Brackets inside strings do not count, and an escaped
    // quote does not end a string. Unbalanced brackets are left for the parser to refuse.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

std::optional<json> parseObject(const std::string& body, std::string& error) {
    if (!depthWithin(body, kMaxReplyDepth)) {
        error = "nested deeper than " + std::to_string(kMaxReplyDepth);
        return std::nullopt;
    }
    // With exceptions turned off, broken text comes back as a discarded value, which has to be
    // tested before anything else is done with the document.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

// A boolean member read leniently: a JSON boolean, "true"/"false", or a number (non-zero is true).
bool readBool(const json& obj, const char* key, bool& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        error = std::string("no \"") + key + "\"";
        return false;
    }
    // Integers and fractions are read separately so that 0.5 counts as true instead of being cut
    // to 0. The text "false" gives false, while "1" as text and null are refused.
    if (it->is_boolean()) out = it->get<bool>();
    else if (it->is_number() && !it->is_number_float()) out = it->get<long long>() != 0;
    else if (it->is_number_float()) out = it->get<double>() != 0;
    else if (it->is_string() && (*it == "true" || *it == "false")) out = *it == "true";
    else {
        error = std::string("\"") + key + "\" is not a boolean";
        return false;
    }
    return true;
}

bool readText(const json& obj, const char* key, std::string& out, std::string& error) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string()) {
        error = std::string("\"") + key + (it == obj.end() ? "\" is missing" : "\" is not text");
        return false;
    }
    // The size is in bytes and is read through a reference, so an overlong text is refused before
    // it is copied.
    if (it->get_ref<const std::string&>().size() > kMaxReplyText) {
        error = std::string("\"") + key + "\" is longer than " + std::to_string(kMaxReplyText);
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool readLink(const json& obj, const char* key, bool (*allowed)(const std::string&), std::string& out,
              std::string& error) {
    // out already holds the text when allowed() refuses it, so its value counts only if this
    // function returns true.
    if (!readText(obj, key, out, error)) return false;
    if (!allowed(out)) {
        error = std::string("\"") + key + "\" is not an allowed link";
        return false;
    }
    return true;
}

bool cleanLink(const std::string& url) {
    // Blanks, line breaks, quotes, angle brackets and backslashes are refused anywhere in the
    // link, not just at its ends.
    return !url.empty() && url.size() <= kMaxReplyText && url.find_first_of(" \t\r\n\"'`<>\\") == std::string::npos;
}

bool packageName(const std::string& s) {
    if (s.empty() || s.size() > 256) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

bool schemeName(const std::string& s) {
    // An empty scheme passes and later becomes just "://". "my+app" is accepted, "my_app" is not.
    if (s.size() > 64) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-')) return false;
    return true;
}

}  // namespace

bool isStoreLink(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return cleanLink(url) && (starts("http://") || starts("https://") || starts("market://"));
}

bool isDownloadLink(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    return cleanLink(url) && (starts("http://") || starts("https://"));
}

bool looksLikePicture(const std::string& b, std::string& error) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and its type at
    // offset 12. Width and height follow at 16 and 20, hence the minimum of 24 bytes.
    if (b.size() >= 24 && b.compare(0, 8, png) == 0 && b.compare(12, 4, "IHDR") == 0) {
        auto be32 = [&](size_t at) {
            // Big-endian, as PNG stores it: bytes 0, 0, 2, 0 give 512. Going through uint8_t first
            // prevents sign extension of bytes above 127.
            return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
                   (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
        };
        uint32_t w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > 4096 || h > 4096) {
            error = "a PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
            return false;
        }
        return true;
    }
    // A JPEG is recognised by its first three bytes alone; its dimensions are not examined.
    if (b.size() >= 4 && uint8_t(b[0]) == 0xFF && uint8_t(b[1]) == 0xD8 && uint8_t(b[2]) == 0xFF) return true;
    error = "not a PNG or JPEG picture";
    return false;
}

std::optional<FlagReply> parseFlagReply(const std::string& body, std::string& error) {
    auto doc = parseObject(body, error);
    FlagReply r;
    // The order protects the dereference: when doc is empty, || stops before *doc and error keeps
    // the reason from parseObject().
    if (!doc || !readBool(*doc, "NoAdmobFlag", r.noAdmobFlag, error)) return std::nullopt;
    return r;
}

std::optional<MovieAdReply> parseMovieAdReply(const std::string& body, std::string& error) {
    auto doc = parseObject(body, error);
    MovieAdReply r;
    // Every member is required even when adKey is false, so a reply holding only {"adKey": false}
    // is refused. iosUrl just has to be text, while the other two must pass a link check.
    if (!doc || !readBool(*doc, "adKey", r.adKey, error) || !readText(*doc, "iosUrl", r.iosUrl, error) ||
        !readLink(*doc, "androidUrl", isStoreLink, r.androidUrl, error) ||
        !readLink(*doc, "movieUrl", isDownloadLink, r.movieUrl, error))
        return std::nullopt;
    return r;
}

std::optional<AppListReply> parseAppListReply(const std::string& body, std::string& error) {
    auto doc = parseObject(body, error);
    if (!doc) return std::nullopt;
    auto num = doc->find("listNum");
    auto list = doc->find("vantorList");
    if (num == doc->end() || !num->is_number_integer()) {
        error = "\"listNum\" is not an integer";
        return std::nullopt;
    }
    if (list == doc->end() || !list->is_array()) {
        error = "\"vantorList\" is not a list";
        return std::nullopt;
    }
    long long n = num->get<long long>();
    // listNum may be smaller than the list: 3 with five entries reads entries 0 to 2 and ignores
    // the rest, while 6 is refused. This bound keeps the index in the loop valid.
    if (n < 0 || n > static_cast<long long>(list->size())) {
        error = "\"listNum\" " + std::to_string(n) + " does not fit the list of " + std::to_string(list->size());
        return std::nullopt;
    }
    // The limit applies to the whole array, even if listNum would use only a few of its entries.
    if (list->size() > kMaxListedApps) {
        error = "the list has more than " + std::to_string(kMaxListedApps) + " entries";
        return std::nullopt;
    }
    AppListReply r;
    for (long long i = 0; i < n; ++i) {
        const json& e = (*list)[static_cast<size_t>(i)];
        std::string at = "entry " + std::to_string(i) + ": ";
        if (!e.is_object()) {
            error = at + "not an object";
            return std::nullopt;
        }
        AppInfo a;
        // The position in the list is the priority, so entry 0 comes first.
        a.priority = static_cast<int>(i);
        std::string scheme;
        if (!readText(e, "bundleId", a.bundleId, error) || !readText(e, "urlScheme", scheme, error) ||
            !readText(e, "iosUrl", a.iosUrl, error) || !readLink(e, "androidUrl", isStoreLink, a.androidUrl, error) ||
            !readLink(e, "imgUrl", isDownloadLink, a.imgUrl, error)) {
            // One bad entry refuses the whole list; the prefix tells which, as in "entry 2:
            // "bundleId" is missing".
            error = at + error;
            return std::nullopt;
        }
        if (!packageName(a.bundleId) || !schemeName(scheme)) {
            error = at + "\"bundleId\" or \"urlScheme\" has characters a package name or scheme cannot have";
            return std::nullopt;
        }
        a.urlScheme = scheme + "://";
        r.apps.push_back(std::move(a));
    }
    return r;
}

}  // namespace th
