#pragma once
// Preferences in the browser's local storage, one entry per key, written at once: a reload (or a
// closed tab) keeps every change. Values are read once at start into memory.
#include <functional>
#include <memory>
#include <string>

#include "engine/store/pref_store.h"

namespace web {

class WebPrefStore : public eng::PrefStore {
public:
    // Null when the browser refuses storage (private mode with storage off); the log says why.
    static std::unique_ptr<WebPrefStore> open(const std::function<void(const std::string&)>& log);

    bool hasKey(const std::string& key) const override { return cache_.hasKey(key); }
    int getInt(const std::string& key, int def) const override { return cache_.getInt(key, def); }
    float getFloat(const std::string& key, float def) const override { return cache_.getFloat(key, def); }
    std::string getString(const std::string& key, const std::string& def) const override {
        return cache_.getString(key, def);
    }
    void setInt(const std::string& key, int v) override;
    void setFloat(const std::string& key, float v) override;
    void setString(const std::string& key, const std::string& v) override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    void save() override {}
    std::map<std::string, eng::PrefValue> all() const override { return cache_.all(); }

private:
    void write(const std::string& key, const eng::PrefValue& v);
    eng::MemoryPrefStore cache_;
};

}  // namespace web
