// Feeds arbitrary bytes to the three promotion replies and the picture check: no crash, and a
// reply that is taken keeps its promises (links of the allowed schemes, at most the listed number
// of apps, priorities in order, schemes ending in "://").
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/services/promotion/promotion_replies.h"

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_promotion_replies: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    th::parseFlagReply(text, error);
    if (auto ad = th::parseMovieAdReply(text, error)) {
        check(th::isStoreLink(ad->androidUrl), "a video ad with a store link of another scheme");
        check(th::isDownloadLink(ad->movieUrl), "a video ad whose video is not http or https");
    }
    if (auto list = th::parseAppListReply(text, error)) {
        check(list->apps.size() <= th::kMaxListedApps, "more apps than allowed");
        for (size_t i = 0; i < list->apps.size(); ++i) {
            const th::AppInfo& a = list->apps[i];
            check(a.priority == static_cast<int>(i), "priorities out of order");
            check(th::isStoreLink(a.androidUrl) && th::isDownloadLink(a.imgUrl), "an app with a bad link");
            check(a.urlScheme.size() >= 3 && a.urlScheme.compare(a.urlScheme.size() - 3, 3, "://") == 0,
                  "a scheme without ://");
        }
    }
    th::looksLikePicture(text, error);
    return 0;
}
