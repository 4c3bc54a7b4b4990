/*
 * Holds the current play as driver commands in static buffers and writes them to one file when the
 * process is dying. install fixes the file's path and header, beginPlay refills the setup lines
 * and empties the trail, and record appends each command. The file is then header, setup and trail
 * in that order. Everything a handler touches is prepared beforehand, so that at crash time no
 * string is built and no memory is allocated. armFor ties the steps together for a started game,
 * moving an old file aside first.
 */
#include "app/crash_replay.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "app/app.h"
#include "engine/platform/platform.h"
#include "engine/store/pref_store.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
// Some compilers announce a sanitizer by a predefined macro, others through __has_feature. The
// test is nested below because a preprocessor without __has_feature could not parse it in a
// combined condition.
#define TRICKHOUSE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TRICKHOUSE_SANITIZED 1
#endif
#endif
#ifdef TRICKHOUSE_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace app::crash_replay {

namespace {

namespace fs = std::filesystem;

// Sized for a long play; when a play outgrows it, its oldest commands are dropped and the file says so.
constexpr size_t kTrailBytes = 1 << 20;
char trail[kTrailBytes];
size_t trailLen = 0;
char header[4096];
size_t headerLen = 0;
char setup[64 * 1024];
size_t setupLen = 0;
bool truncated = false;
// An empty path means there is nowhere to write, and writeFile then does nothing.
char path[4096];
bool installed = false;
// Keeps one death to one write: a sanitizer's callback and a signal handler can both run as the
// process ends. sig_atomic_t is the type a handler may set.
volatile sig_atomic_t written = 0;

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Runs parallel to kSignals: entry i is the earlier handler of kSignals[i].
struct sigaction previous[sizeof kSignals / sizeof kSignals[0]];

// Copies what still fits and drops the rest. With cap 4096 and len 4090, a text of 10 bytes adds
// 6, and later calls add nothing.
void copyInto(char* buf, size_t cap, size_t& len, const std::string& s) {
    size_t n = std::min(s.size(), cap - len);
    std::memcpy(buf + len, s.data(), n);
    len += n;
}

// A write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
// ends it and leaves the file short, as a dying process has nobody to tell.
void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void writeFile() {
    if (written || !path[0]) return;
    // Set before the file is opened, so a fault during the writing cannot start it over.
    written = 1;
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    writeAll(fd, header, headerLen);
    writeAll(fd, setup, setupLen);
    if (truncated) {
        static const char kNote[] = "# (the play's first commands did not fit and are left out)\n";
        // The -1 leaves out the string's closing zero byte.
        writeAll(fd, kNote, sizeof kNote - 1);
    }
    writeAll(fd, trail, trailLen);
    ::close(fd);
}

// Writes the replay and puts the handler that was there before back. A fault of the program itself
// happens again at once when the handler returns, and a signal that was sent (abort, kill) is raised
// again, so the process ends as it would have, sanitizer report included.
void onSignal(int sig, siginfo_t* info, void*) {
    writeFile();
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (kSignals[i] == sig) sigaction(sig, &previous[i], nullptr);
    if (!info || info->si_code <= 0) ::raise(sig);
}

#ifdef TRICKHOUSE_SANITIZED
void onSanitizerDeath() { writeFile(); }
#endif

}  // namespace

void install(const std::string& dataDir, const std::string& options) {
    std::string p = (fs::path(dataDir) / kFileName).string();
    // A path that does not fit with its closing zero is emptied, which turns the writing off
    // rather than aiming at a cut-off name.
    if (p.size() >= sizeof path) p.clear();
    std::memcpy(path, p.c_str(), p.size() + 1);
    headerLen = 0;
    copyInto(header, sizeof header, headerLen,
             "# The game stopped on a crash. These are the actions of the play it was in, as driver commands.\n"
             "# Replay headless on a fresh data folder:\n"
             "#   trickhouse --headless --data-dir \"$(mktemp -d)\"" +
                 (options.empty() ? "" : " " + options) + " < THIS_FILE\n");
    written = 0;
    // Installing twice would store onSignal itself in `previous`, and restoring that would bring a
    // fault back here instead of letting it end the process.
    if (installed) return;
    installed = true;
    struct sigaction sa {};
    sa.sa_sigaction = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_SIGINFO supplies the si_code that onSignal tests. SA_NODEFER leaves the signal unblocked
    // in its own handler, so the raise there takes effect at once.
    sa.sa_flags = SA_SIGINFO | SA_NODEFER;
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &sa, &previous[i]);
#ifdef TRICKHOUSE_SANITIZED
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

void beginPlay(const std::vector<std::string>& lines) {
    setupLen = 0;
    trailLen = 0;
    truncated = false;
    for (auto& l : lines) copyInto(setup, sizeof setup, setupLen, l + "\n");
}

void record(const std::string& command) {
    size_t need = command.size() + 1;
    // A command longer than the whole buffer is left out and the trail stays as it was.
    if (need > kTrailBytes) return;
    if (trailLen + need > kTrailBytes) {
        // Drop the oldest half, at a line boundary.
        size_t cut = trailLen / 2;
        while (cut < trailLen && trail[cut - 1] != '\n') ++cut;
        std::memmove(trail, trail + cut, trailLen - cut);
        trailLen -= cut;
        truncated = true;
    }
    std::memcpy(trail + trailLen, command.data(), command.size());
    trail[trailLen + command.size()] = '\n';
    trailLen += need;
}

std::string text() {
    std::string s(header, headerLen);
    s.append(setup, setupLen);
    s.append(trail, trailLen);
    return s;
}

void writeNow() {
    written = 0;
    writeFile();
}

std::string takeLeftOver(const std::string& dataDir) {
    std::error_code ec;
    fs::path left = fs::path(dataDir) / kFileName;
    if (!fs::is_regular_file(left, ec)) return "";
    fs::path dir = fs::path(dataDir) / "crashes";
    fs::create_directories(dir, ec);
    // Named by the second. If that name is taken, -1, -2 and so on are tried, so an earlier replay
    // is not overwritten.
    fs::path to = dir / ("crash-replay-" + std::to_string(static_cast<long long>(std::time(nullptr))) + ".txt");
    for (int n = 1; fs::exists(to, ec); ++n)
        to = dir / ("crash-replay-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
                    std::to_string(n) + ".txt");
    fs::rename(left, to, ec);
    // If the move failed, the file is still in its first place and that path is returned.
    return ec ? left.string() : to.string();
}

std::vector<std::string> storeAsCommands(eng::PrefStore& prefs) {
    std::vector<std::string> lines;
    for (auto& [key, v] : prefs.all()) {
        if (auto* i = std::get_if<int>(&v)) lines.push_back("setpref " + key + " " + std::to_string(*i));
        else if (auto* t = std::get_if<std::string>(&v); t && t->find('\n') == std::string::npos)
            lines.push_back("setpref " + key + " " + *t);
        else lines.push_back("# " + key + " holds a value setpref cannot write");
    }
    return lines;
}

void armFor(App& game) {
    const Options& o = game.options();
    std::string dataDir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
    if (std::string left = takeLeftOver(dataDir); !left.empty())
        game.platform().log("The last run stopped on a crash; the actions that led to it are in " + left +
                            " (replay headless: trickhouse --headless --data-dir NEW_FOLDER < " + left + ")");
    // The language comes from the platform, not the options: an empty option was filled in from
    // the environment, and a replay elsewhere needs the language really used.
    std::string options = "--lang " + game.platform().language + " --seed " + std::to_string(o.seed) + " --ads " + o.ads;
    if (o.offline) options += " --offline";
    if (o.debug) options += " --debug";
    if (!o.contentDir.empty()) options += " --content " + o.contentDir;
    if (!o.settingsFile.empty()) options += " --settings " + o.settingsFile;
    if (!o.remoteConfig.empty()) options += " --remote-config " + o.remoteConfig;
    if (!o.startScene.empty()) options += " --scene " + o.startScene;
    install(dataDir, options);
    beginPlay(storeAsCommands(game.prefs()));
}

}  // namespace app::crash_replay
