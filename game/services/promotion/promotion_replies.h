#pragma once
// The promotion server's three JSON replies, read as outside input: a reply is taken only when it
// is a small, shallow object with every member of the right kind, lists of a sane length and links
// of the allowed schemes; anything else is refused with the reason.
#include <optional>
#include <string>
#include <vector>

#include "game/services/promotion/app_info.h"

namespace th {

struct FlagReply {
    bool noAdmobFlag = false;
};

struct MovieAdReply {
    bool adKey = false;
    std::string iosUrl, androidUrl, movieUrl;
};

struct AppListReply {
    std::vector<AppInfo> apps;  // the first "listNum" entries, priority = index
};

inline constexpr int kMaxReplyDepth = 8;
inline constexpr size_t kMaxListedApps = 64;
inline constexpr size_t kMaxReplyText = 2048;  // any one text member

std::optional<FlagReply> parseFlagReply(const std::string& body, std::string& error);
std::optional<MovieAdReply> parseMovieAdReply(const std::string& body, std::string& error);
std::optional<AppListReply> parseAppListReply(const std::string& body, std::string& error);

// A store page may be opened: http, https or market, with no blanks or quotes.
bool isStoreLink(const std::string& url);
// An address the game may download from: http or https.
bool isDownloadLink(const std::string& url);
// Whether the bytes are a PNG or JPEG picture of a sane size.
bool looksLikePicture(const std::string& bytes, std::string& error);

}  // namespace th
