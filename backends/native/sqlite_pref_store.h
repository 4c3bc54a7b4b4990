#pragma once
// The preference store kept in an SQLite file: one row per key, every write committed and synced
// before it returns, every read answered from an in-memory copy. A write never waits for a lock:
// while another program holds the file locked, changes are kept in order and written together once
// it is free (tried again on later writes and on save(), at most every kRetrySeconds).
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqlitePrefStore : public PrefStore {
public:
    using Log = std::function<void(const std::string&)>;

    // Opens the store at path, creating it and its folder when missing. A file there that is not a
    // healthy store (not a database, damaged, another schema) is moved aside to
    // "<path>.broken-<unix-time>" (or "...-<n>" when that name is taken), together with its -wal,
    // -shm and -journal files, and a fresh store is created; log gets a line naming both paths.
    // Returns nullptr after logging when no store can be used there: the folder or file is not
    // writable, another process holds the file locked, or an I/O error; the file is left as it is.
    static std::unique_ptr<SqlitePrefStore> open(const std::string& path, Log log);
    static constexpr double kRetrySeconds = 0.25;

    ~SqlitePrefStore() override;

    bool hasKey(const std::string& key) const override { return cache_.hasKey(key); }
    int getInt(const std::string& key, int def = 0) const override {
        return cache_.getInt(key, def);
    }
    float getFloat(const std::string& key, float def = 0) const override {
        return cache_.getFloat(key, def);
    }
    std::string getString(const std::string& key, const std::string& def = "") const override {
        return cache_.getString(key, def);
    }
    // A write that fails (disk full, I/O error) is logged and the value is kept for this run only.
    void setInt(const std::string& key, int v) override { write(key, v); }
    void setFloat(const std::string& key, float v) override { write(key, v); }
    void setString(const std::string& key, const std::string& v) override { write(key, v); }
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    // Writes the changes kept while the file was locked, if it is free now; never waits.
    void save() override;
    // Changes made but not yet in the file (the file was locked).
    size_t waitingChanges() const { return waiting_.size() + (waitingDeleteAll_ ? 1 : 0); }
    std::map<std::string, PrefValue> all() const override { return cache_.all(); }

private:
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStmt {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

    SqlitePrefStore(std::string path, Log log, Db db, MemoryPrefStore cache);
    bool prepareStatements();
    void write(const std::string& key, const PrefValue& value);
    // Binds and steps one change (a value, or a deletion when value is empty); the SQLite result.
    int applyChange(const std::string& key, const std::optional<PrefValue>& value);
    void change(const std::string& key, std::optional<PrefValue> value);
    void noteLocked();  // logs that the file is locked and when to try again
    // Writes the kept changes in one transaction; false while the file is still locked.
    bool writeWaiting();
    void runWrite(sqlite3_stmt* stmt, const char* verb, const std::string* key);
    void logFailure(const char* verb, const std::string* key, const char* error);

    std::string path_;
    Log log_;
    Db db_;  // declared before the statements, so they are finalized first
    Stmt upsert_;
    Stmt delete_;
    Stmt deleteAll_;
    MemoryPrefStore cache_;
    // Changes made while the file was locked, newest per key (a deletion is empty), and whether a
    // delete-all comes before them.
    std::map<std::string, std::optional<PrefValue>> waiting_;
    bool waitingDeleteAll_ = false;
    std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace eng
