/*
 * Answers the game's questions about the network and opens links in a separate process.
 * Reachability comes from a scan of the interfaces, cached between calls. Launched children are
 * remembered by process id until reap collects them, which happens at the next launch and on
 * destruction.
 */
#include "backends/sdl/sdl_platform.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>

#include "backends/native/native_services.h"

extern char** environ;

namespace sdlapp {

namespace {

// Steady time, so a change of the wall clock cannot stretch or cut short the caching interval.
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Some interface other than loopback is up and has an address.
bool anyNetworkUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: let the request itself find out
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        up = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return up;
}

}  // namespace

SdlPlatform::SdlPlatform() { native::installNativeServices(*this); }

SdlPlatform::~SdlPlatform() { reap(); }

bool SdlPlatform::internetReachable() {
    // Returns before the cache is touched, so forcing offline and back leaves the last scan's
    // result and time alone.
    if (forcedOffline) return false;
    double now = nowSeconds();
    if (checkedAt_ < 0 || now - checkedAt_ > 2) {  // callers may ask every frame
        reachable_ = anyNetworkUp();
        checkedAt_ = now;
    }
    return reachable_;
}

void SdlPlatform::reap() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        // With WNOHANG the result is 0 while the child still runs. Its id (finished) and -1
        // (nothing to wait for) both mean the entry can go.
        if (waitpid(*it, &status, WNOHANG) != 0) it = children_.erase(it);
        else ++it;
    }
}

void SdlPlatform::launchURL(const std::string& url) {
    reap();
    // openURL has already refused anything but http, https and market links.
    std::string program = "xdg-open";
    std::vector<char> arg0(program.begin(), program.end()), arg1(url.begin(), url.end());
    arg0.push_back(0);
    arg1.push_back(0);
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so the message is built from rc and not errno.
    if (rc != 0) {
        log(std::string("Could not open the link (xdg-open: ") + std::strerror(rc) + ")");
        return;
    }
    children_.push_back(pid);
}

}  // namespace sdlapp
