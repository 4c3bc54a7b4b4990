#pragma once
// What the device can say about other apps and videos. A desktop cannot answer either, so each
// has a stand-in whose answer the settings and the driver set:
// - installed apps: the package names of the installed applications;
// - video playback: preparing an address to play, answered "prepared" or an error.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Platform;

class InstalledApps {
public:
    virtual ~InstalledApps() = default;
    // The package names of the installed apps. False with a message when the list could not be
    // read to the end; `out` then holds the names read so far.
    virtual bool list(std::vector<std::string>& out, std::string& error) = 0;
};

class StandInInstalledApps : public InstalledApps {
public:
    std::vector<std::string> installed;
    std::string failure;  // not empty: reading stops with this message after the names above
    bool list(std::vector<std::string>& out, std::string& error) override {
        out = installed;
        error = failure;
        return failure.empty();
    }
};

class VideoPlayback {
public:
    virtual ~VideoPlayback() = default;
    // Prepares the video at `url`; `done` runs on the main thread with "" once it can play, or
    // with the reason it cannot.
    virtual void prepare(const std::string& url, std::function<void(const std::string& error)> done) = 0;
};

// "Plays" a placeholder. Download (the default): prepared once the address downloads within the
// limits; Prepared and Error answer at once.
class StandInVideoPlayback : public VideoPlayback {
public:
    enum class Mode { Download, Prepared, Error };
    explicit StandInVideoPlayback(Platform& platform) : platform_(platform) {}
    Mode mode = Mode::Download;
    double timeoutSeconds = 5;
    size_t maxBytes = 16u << 20;
    void prepare(const std::string& url, std::function<void(const std::string& error)> done) override;
    // "download", "prepared" or "error"; false for anything else.
    bool setMode(const std::string& name);

private:
    Platform& platform_;
};

}  // namespace eng
