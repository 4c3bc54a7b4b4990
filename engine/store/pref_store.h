#pragma once
// The persistent key-value preference store: integers, floats and strings by key.
#include <map>
#include <string>
#include <variant>

namespace eng {

using PrefValue = std::variant<int, float, std::string>;

class PrefStore {
public:
    virtual ~PrefStore() = default;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual int getInt(const std::string& key, int def = 0) const = 0;
    virtual float getFloat(const std::string& key, float def = 0) const = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
    virtual void setInt(const std::string& key, int v) = 0;
    virtual void setFloat(const std::string& key, float v) = 0;
    virtual void setString(const std::string& key, const std::string& v) = 0;
    virtual void deleteKey(const std::string& key) = 0;
    virtual void deleteAll() = 0;
    // Writes are durable on return unless the store says otherwise (the SQLite store keeps changes
    // while another program holds its file locked): save() writes what is still waiting, without
    // waiting itself. The app calls it every frame.
    virtual void save() = 0;
    virtual std::map<std::string, PrefValue> all() const = 0;
};

// A store held in memory only: for tests and for a run whose data folder cannot be used.
class MemoryPrefStore : public PrefStore {
public:
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    int getInt(const std::string& key, int def = 0) const override;
    float getFloat(const std::string& key, float def = 0) const override;
    std::string getString(const std::string& key, const std::string& def = "") const override;
    void setInt(const std::string& key, int v) override { values_[key] = v; }
    void setFloat(const std::string& key, float v) override { values_[key] = v; }
    void setString(const std::string& key, const std::string& v) override { values_[key] = v; }
    void deleteKey(const std::string& key) override { values_.erase(key); }
    void deleteAll() override { values_.clear(); }
    void save() override {}
    std::map<std::string, PrefValue> all() const override { return values_; }

private:
    std::map<std::string, PrefValue> values_;
};

}  // namespace eng
