#pragma once
// One of the maker's other apps, as the promotion server's app list gives it.
#include <string>

namespace th {

struct AppInfo {
    int priority = 0;       // position in the server's list, 0 first
    std::string bundleId;   // the app's package name
    std::string urlScheme;  // the reply's scheme followed by "://"
    std::string iosUrl, androidUrl;  // store pages
    std::string imgUrl;     // the promotional picture
};

}  // namespace th
