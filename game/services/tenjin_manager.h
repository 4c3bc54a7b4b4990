#pragma once
// The attribution service: connects when the one instance starts and again each time the app
// resumes from a pause. The key comes from the settings ("attributionKey") and is never logged.
#include "game/core/singleton_component.h"

namespace th {

class TenjinManager : public SingletonComponent<TenjinManager> {
    ENG_TYPE(TenjinManager, SingletonComponent<TenjinManager>)
public:
    void Init() override;
    void start() override;
    void update() override;
    // The app's pause (true) and resume (false); the backend calls it.
    void OnApplicationPause(bool paused);

    // A key of 32 upper-case letters and digits.
    static bool validKey(const std::string& key);

private:
    void connect();
};

}  // namespace th
