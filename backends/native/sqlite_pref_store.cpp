/*
 * Keeps preferences in an SQLite database and in a memory copy at once. Opening runs a path check,
 * an inspection that only reads, and then configuration; the resulting verdict decides whether the
 * store is used, moved aside and recreated, or refused. After that, reads come from the cache,
 * while a write updates the cache first and then the file through prepared statements. When a
 * write meets a lock it goes into a waiting map, and later writes, save() or the destructor replay
 * that map in one transaction.
 */
#include "backends/native/sqlite_pref_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

// Written to the file header, so a database of another program is recognised as not ours.
constexpr int kApplicationId = 0x54726b48;  // "TrkH"
// inspect() accepts exactly this number and counts a lower or higher one as broken, so raising it
// without a migration sends existing stores aside and starts them empty.
constexpr int kSchemaVersion = 1;
// Long enough to wait out another instance's write, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 1000;
// WITHOUT ROWID stores the rows in the primary key's own tree, so sqlite_master lists the table
// alone, as inspect() demands. IF NOT EXISTS covers another instance creating the table between
// inspection and configure().
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK(type IN ('int', 'float', 'string')), "
    "value) WITHOUT ROWID";
// Files SQLite keeps next to the database; they belong to it and move with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

using OwnedDb = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using OwnedStmt = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Empty: no store yet (no file, or a database without tables). Broken: the file must be moved
// aside. Unavailable: the file cannot be reached now and must be left alone.
enum class Health { Healthy, Empty, Broken, Unavailable };

// Starts as Unavailable, the outcome that leaves the file untouched, so a verdict not yet filled
// in cannot cause a move. The reason stays empty for Healthy and Empty.
struct Verdict {
    Health health = Health::Unavailable;
    std::string reason;
};

// Damage to the file itself, as opposed to trouble reaching it (locked, unreadable, I/O error).
bool isDamage(int rc) {
    // An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Must follow the failing call directly, since sqlite3_errmsg describes the connection's latest
// call; the text is copied into the verdict and so outlives the connection.
Verdict failure(sqlite3* db, int rc) {
    return {isDamage(rc) ? Health::Broken : Health::Unavailable, sqlite3_errmsg(db)};
}

std::string describeKey(const std::string& key) {
    constexpr std::size_t kShown = 60;
    if (key.size() <= kShown) return "'" + key + "'";
    return "'" + key.substr(0, kShown) + "...'";
}

OwnedStmt prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return OwnedStmt(stmt, &sqlite3_finalize);
}

// Runs a single-row query and hands back its first column as text.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    int rc = SQLITE_OK;
    OwnedStmt stmt = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    const auto* text = sqlite3_column_text(stmt.get(), 0);
    out = text ? reinterpret_cast<const char*>(text) : "";
    return SQLITE_OK;
}

int queryInt(sqlite3* db, const char* sql, long long& out) {
    int rc = SQLITE_OK;
    OwnedStmt stmt = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(stmt.get(), 0);
    return SQLITE_OK;
}

// Asks for the blob before the size, the order SQLite wants, so the size matches the returned
// bytes. Using the length keeps embedded zero bytes, and the null pointer SQLite returns for NULL
// or an empty blob becomes an empty string.
std::string columnBytes(sqlite3_stmt* stmt, int col) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, col));
    const int size = sqlite3_column_bytes(stmt, col);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Decodes one row into the cache; returns why the row is unreadable, empty when it is fine.
std::string decodeRow(sqlite3_stmt* row, MemoryPrefStore& into) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return "a key that is not text";
    const std::string key = columnBytes(row, 0);
    const std::string type = columnBytes(row, 1);
    // The storage class is read before a column function can convert the value, because SQLite
    // leaves the type undefined after a conversion.
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        // Out-of-range values are refused rather than cut: 3000000000 fits the 64-bit column but
        // exceeds the int maximum 2147483647, so the whole store counts as broken.
        if (storage != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max()) {
            return "key " + describeKey(key) + " holds no valid int";
        }
        into.setInt(key, static_cast<int>(v));
    } else if (type == "float") {
        // SQLite stores NaN as NULL.
        const double v = storage == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN()
                                                : sqlite3_column_double(row, 2);
        const bool numeric =
            storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL;
        // A finite double beyond the float range, such as 1e39 against a maximum near 3.4e38, is
        // refused; infinities and NaN pass, since a float can hold them.
        if (!numeric || (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max())) {
            return "key " + describeKey(key) + " holds no valid float";
        }
        into.setFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        if (storage != SQLITE_TEXT && storage != SQLITE_BLOB) {
            return "key " + describeKey(key) + " holds no valid string";
        }
        into.setString(key, columnBytes(row, 2));
    } else {
        return "key " + describeKey(key) + " has unknown type '" + type + "'";
    }
    return {};
}

// One unreadable row condemns the store, and rows decoded before it stay in the cache, so the
// cache counts only with a Healthy verdict.
Verdict loadRows(sqlite3* db, MemoryPrefStore& into) {
    into.deleteAll();
    int rc = SQLITE_OK;
    OwnedStmt rows = prepare(db, "SELECT key, type, value FROM prefs", rc);
    if (rc != SQLITE_OK) return failure(db, rc);
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string problem = decodeRow(rows.get(), into);
        if (!problem.empty()) return {Health::Broken, std::move(problem)};
    }
    if (rc != SQLITE_DONE) return failure(db, rc);
    return {Health::Healthy, {}};
}

// Checks the file is an undamaged store of ours, or an empty database, and loads its rows. Only
// reads, so a file found wanting is moved aside as it was (SQLite may rebuild the -shm index).
Verdict inspect(sqlite3* db, MemoryPrefStore& into) {
    std::string check;
    if (int rc = queryText(db, "PRAGMA quick_check", check); rc != SQLITE_OK) {
        return failure(db, rc);
    }
    // Corruption found by quick_check arrives as result text with SQLITE_OK, so the text needs its
    // own test.
    if (check != "ok") return {Health::Broken, "quick_check: " + check};

    long long appId = 0;
    long long version = 0;
    if (int rc = queryInt(db, "PRAGMA application_id", appId); rc != SQLITE_OK) {
        return failure(db, rc);
    }
    if (int rc = queryInt(db, "PRAGMA user_version", version); rc != SQLITE_OK) {
        return failure(db, rc);
    }
    std::vector<std::string> objects;
    int rc = SQLITE_OK;
    OwnedStmt list = prepare(db, "SELECT type || ' ' || name FROM sqlite_master", rc);
    if (rc != SQLITE_OK) return failure(db, rc);
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW)
        objects.push_back(columnBytes(list.get(), 0));
    if (rc != SQLITE_DONE) return failure(db, rc);

    // All three must be blank: a database without tables but with a foreign id or version is not
    // claimed as empty and falls through to the checks below.
    if (objects.empty() && appId == 0 && version == 0) return {Health::Empty, {}};
    if (appId != kApplicationId) {
        return {Health::Broken, "not a preference store: application id " + std::to_string(appId)};
    }
    if (version != kSchemaVersion) {
        return {Health::Broken, "schema version " + std::to_string(version) + ", expected " +
                                    std::to_string(kSchemaVersion)};
    }
    if (objects != std::vector<std::string>{"table prefs"}) {
        return {Health::Broken, "unexpected tables or indexes"};
    }
    // Builds one text listing each column with its place in the primary key, 0 for none, so a
    // single comparison checks the names, their order and the key.
    OwnedStmt columns = prepare(db,
                                "SELECT group_concat(name || ':' || pk, ',') FROM "
                                "(SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)",
                                rc);
    if (rc != SQLITE_OK) return failure(db, rc);
    if ((rc = sqlite3_step(columns.get())) != SQLITE_ROW) return failure(db, rc);
    if (columnBytes(columns.get(), 0) != "key:1,type:0,value:0") {
        return {Health::Broken, "unexpected columns in table prefs"};
    }
    return loadRows(db, into);
}

// Makes every write durable on return: WAL keeps the file consistent through a crash or a power
// loss, and synchronous=FULL syncs the log on each commit. A new file also gets its table.
Verdict configure(sqlite3* db, bool create, const SqlitePrefStore::Log& log,
                  const std::string& path) {
    std::string mode;
    if (int rc = queryText(db, "PRAGMA journal_mode = WAL", mode); rc != SQLITE_OK) {
        return failure(db, rc);
    }
    if (mode != "wal") {
        // Some network file systems cannot share memory between processes; the rollback journal
        // is just as durable, only slower.
        log("prefs: " + path + " cannot use write-ahead logging (journal mode is " + mode +
            "); writes are still synced");
    }
    // These settings belong to the connection and are not stored in the file, so they are set on
    // every open and not just on creation.
    const char* pragmas =
        "PRAGMA synchronous = FULL; PRAGMA fullfsync = ON; PRAGMA checkpoint_fullfsync = ON";
    if (int rc = sqlite3_exec(db, pragmas, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return failure(db, rc);
    }
    if (!create) return {Health::Healthy, {}};
    // One transaction holds the table and both header numbers, so a crash leaves either an empty
    // database or a complete store. BEGIN IMMEDIATE takes the write lock first, waiting up to the
    // busy timeout.
    const std::string init = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                             "; PRAGMA user_version = " + std::to_string(kSchemaVersion) +
                             "; COMMIT";
    if (int rc = sqlite3_exec(db, init.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        // The message is captured before ROLLBACK replaces it. The rollback is needed because
        // sqlite3_exec stops at the failing statement and can leave the transaction open.
        Verdict v = failure(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return v;
    }
    return {Health::Healthy, {}};
}

// Makes a rename or a new file in dir survive a power loss.
void syncDirectory(const fs::path& dir) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)dir;
#endif
}

bool anyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kSiblingSuffixes) {
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    }
    return false;
}

// Renames the file and its siblings to "<path>.broken-<unix-time>[-n]", never replacing a file.
bool moveAside(const std::string& path, const std::string& reason,
               const SqlitePrefStore::Log& log) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stamp =
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::string target;
    // The first name has no counter: with stamp 1000 the tries end in .broken-1000,
    // .broken-1000-2, .broken-1000-3, until neither the name nor a sibling of it exists.
    for (int n = 1;; ++n) {
        target = path + ".broken-" + stamp + (n > 1 ? "-" + std::to_string(n) : "");
        if (!anyExists(target)) break;
    }
    std::string moved;
    // The empty suffix puts the database first. If a later sibling cannot be moved, a log or
    // journal left behind is caught by checkPath() at the next open instead of being replayed.
    std::vector<std::string> suffixes{""};
    suffixes.insert(suffixes.end(), std::begin(kSiblingSuffixes), std::end(kSiblingSuffixes));
    for (const std::string& suffix : suffixes) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(path + suffix, ec))) continue;
        fs::rename(path + suffix, target + suffix, ec);
        if (ec) {
            log("prefs: " + path + " is unusable: " + reason + "; could not move it to " + target +
                suffix + ": " + ec.message() + (moved.empty() ? "" : "; moved already: " + moved));
            return false;
        }
        moved += (moved.empty() ? "" : ", ") + path + suffix + " -> " + target + suffix;
    }
    syncDirectory(fs::path(path).parent_path());
    log("prefs: " + path + " is unusable: " + reason + "; moved " + moved +
        " and started a fresh preference store");
    return true;
}

struct Opened {
    OwnedDb db{nullptr, &sqlite3_close_v2};
    Verdict verdict;
    MemoryPrefStore cache;
};

// Files a database open must not meet: something other than a file at the path, or a log or
// journal left without its database, which SQLite would replay into the new file.
Verdict checkPath(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return {Health::Broken, "it is not a regular file"};
        return {Health::Healthy, {}};
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(fs::symlink_status(path + suffix, ec))) {
            return {Health::Broken,
                    std::string("found its ") + suffix + " file without the database"};
        }
    }
    return {Health::Empty, {}};
}

Opened tryOpen(const std::string& path, const SqlitePrefStore::Log& log) {
    Opened out;
    out.verdict = checkPath(path);
    if (out.verdict.health == Health::Broken) return out;
    // Not the same as create below: an existing file of zero bytes makes this false and create
    // true, for it needs a table but no new folder entry.
    const bool isNewFile = out.verdict.health == Health::Empty;

    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is tested, because SQLite usually hands out a handle even when opening
    // fails, and that handle has to be closed too.
    out.db.reset(raw);
    if (rc != SQLITE_OK) {
        out.verdict = {Health::Unavailable, raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)};
        return out;
    }
    sqlite3* db = out.db.get();
    // Until the file passes inspection, closing must not checkpoint the log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
#ifdef SQLITE_DBCONFIG_DEFENSIVE
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
#endif
    // Comes before the first read of the schema, since the file may belong to another program: SQL
    // embedded in that schema then gets no application functions beyond those marked innocuous.
    sqlite3_exec(db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite falls back to read-only when a file is write-protected, and opening still succeeds,
    // so the mode is asked for explicitly.
    if (sqlite3_db_readonly(db, "main") == 1) {
        out.verdict = {Health::Unavailable, "the file is not writable"};
        return out;
    }

    out.verdict = inspect(db, out.cache);
    if (out.verdict.health != Health::Healthy && out.verdict.health != Health::Empty) return out;
    const bool create = out.verdict.health == Health::Empty;
    out.verdict = configure(db, create, log, path);
    if (out.verdict.health != Health::Healthy) return out;
    if (create) {
        // Another instance may have created the store at the same moment; read what is there.
        out.verdict = inspect(db, out.cache);
        if (out.verdict.health == Health::Empty)
            out.verdict = {Health::Unavailable, "could not create the table"};
        if (out.verdict.health != Health::Healthy) return out;
    }
    if (isNewFile) syncDirectory(fs::path(path).parent_path());
    // Once the store is accepted, the last connection to close may again fold the log into the
    // database.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return out;
}

}  // namespace

// Defined here because the header only forward-declares the SQLite types. sqlite3_close_v2 also
// copes with statements not yet finalized: the connection then closes after the last of them.
void SqlitePrefStore::CloseDb::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqlitePrefStore::FinalizeStmt::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqlitePrefStore::SqlitePrefStore(std::string path, Log log, Db db, MemoryPrefStore cache)
    : path_(std::move(path)), log_(std::move(log)), db_(std::move(db)), cache_(std::move(cache)) {}

// Calls writeWaiting() directly, past the retry delay that save() keeps. The timeout goes back
// from 0 to 1000 ms first, as writes during the run do not wait.
SqlitePrefStore::~SqlitePrefStore() {
    if (waitingChanges() == 0 || !db_) return;
    // The last chance for what was kept: here, at the end of the run, waiting a moment is fine.
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    const size_t count = waitingChanges();
    if (!writeWaiting())
        log_("prefs: " + path_ + " stayed locked by another program; " + std::to_string(count) +
             " changes of this run are not saved");
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::open(const std::string& path, Log log) {
    if (!log) log = [](const std::string&) {};
    if (path.empty()) {
        log("prefs: no path given for the preference store");
        return nullptr;
    }
    const fs::path parent = fs::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            log("prefs: cannot create folder " + parent.string() + " for " + path + ": " +
                ec.message());
            return nullptr;
        }
        syncDirectory(parent.parent_path());
    }
    // A second attempt follows moving a broken file aside; if that fails too, give up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Opened opened = tryOpen(path, log);
        if (opened.verdict.health == Health::Unavailable) {
            log("prefs: cannot open preference store " + path + ": " + opened.verdict.reason);
            return nullptr;
        }
        if (opened.verdict.health == Health::Broken) {
            // Closed before the renames, and with checkpoint-on-close still off, so the files move
            // as they were found.
            opened.db.reset();
            if (!moveAside(path, opened.verdict.reason, log)) return nullptr;
            continue;
        }
        // The handle passes from the opening code's owner to the store's by release(), so exactly
        // one of them closes it.
        std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(
            path, std::move(log), Db(opened.db.release()), std::move(opened.cache)));
        if (!store->prepareStatements()) return nullptr;
        // Opening may wait out another instance's write; a write during play never waits.
        sqlite3_busy_timeout(store->db_.get(), 0);
        return store;
    }
    log("prefs: " + path + " is still unusable after moving the old file aside");
    return nullptr;
}

bool SqlitePrefStore::prepareStatements() {
    const auto prepareOne = [this](const char* sql, Stmt& into) {
        sqlite3_stmt* stmt = nullptr;
        const int rc =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        into.reset(stmt);
        if (rc == SQLITE_OK) return true;
        log_("prefs: cannot prepare statements for " + path_ + ": " + sqlite3_errmsg(db_.get()));
        return false;
    };
    // REPLACE on the primary key makes one statement serve new and existing keys. The parameters
    // are 1 key, 2 type and 3 value, which applyChange() and bindValue() rely on.
    return prepareOne("INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                      upsert_) &&
           prepareOne("DELETE FROM prefs WHERE key = ?1", delete_) &&
           prepareOne("DELETE FROM prefs", deleteAll_);
}

// Steps a bound write, resets it and logs a failure. Bindings are checked by the callers.
void SqlitePrefStore::runWrite(sqlite3_stmt* stmt, const char* verb, const std::string* key) {
    if (sqlite3_step(stmt) != SQLITE_DONE) logFailure(verb, key, sqlite3_errmsg(db_.get()));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

// A null key means the operation concerns the whole store. The message can promise that the change
// lasts for the run because write(), deleteKey() and deleteAll() update cache_ before touching the
// file.
void SqlitePrefStore::logFailure(const char* verb, const std::string* key, const char* error) {
    log_(std::string("prefs: could not ") + verb + (key ? " " + describeKey(*key) : "") + " in " +
         path_ + ": " + error + "; the change lasts until the game quits");
}

namespace {

// Only these codes make a change wait; after other errors it is logged and not retried.
// SQLITE_BUSY_SNAPSHOT, for example, is 517, and 517 & 0xff is 5, SQLITE_BUSY.
bool isLocked(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the value must live until the
// bindings are cleared; applyChange() does that before it returns.
int bindValue(sqlite3_stmt* stmt, const PrefValue& value) {
    int rc;
    if (const int* i = std::get_if<int>(&value)) {
        rc = sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        rc = sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
        // Widening to double is exact, so a number reads back unchanged. NaN is stored as NULL,
        // which decodeRow() turns into NaN again.
        if (rc == SQLITE_OK) rc = sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        rc = sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text64(stmt, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return rc;
}

}  // namespace

int SqlitePrefStore::applyChange(const std::string& key, const std::optional<PrefValue>& value) {
    sqlite3_stmt* stmt = value ? upsert_.get() : delete_.get();
    int rc = sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK && value) rc = bindValue(stmt, *value);
    // A half-bound row must never reach the file.
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_.get());
    // Runs on failure as well: a statement left unreset could keep its transaction open, and the
    // bindings point at the caller's strings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

// Sets the earliest next try: 0.25 s times 1000 is 250 ms from now, on a clock that adjustments of
// the system time do not move.
void SqlitePrefStore::noteLocked() {
    log_("prefs: " + path_ + " is locked by another program; changes are kept and written once it is free");
    nextRetry_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(kRetrySeconds * 1000));
}

void SqlitePrefStore::change(const std::string& key, std::optional<PrefValue> value) {
    // Writing directly here could let an older kept value for the same key overwrite the newer one
    // later. The map holds one entry per key: a=1 then a=2 while locked leaves a single write of
    // 2.
    if (waitingChanges() > 0) {
        // Behind the kept changes, so the file sees them in order.
        waiting_[key] = std::move(value);
        save();
        return;
    }
    const int rc = applyChange(key, value);
    if (rc == SQLITE_OK) return;
    if (isLocked(rc)) {
        noteLocked();
        waiting_[key] = std::move(value);
        return;
    }
    logFailure(value ? "save" : "delete", &key, sqlite3_errstr(rc));
}

void SqlitePrefStore::write(const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) cache_.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) cache_.setFloat(key, *f);
    else cache_.setString(key, std::get<std::string>(value));
    change(key, value);
}

// An empty optional stands for deletion all the way down: applyChange() picks the DELETE statement
// for it, and waiting_ keeps it as an entry without a value.
void SqlitePrefStore::deleteKey(const std::string& key) {
    cache_.deleteKey(key);
    change(key, std::nullopt);
}

void SqlitePrefStore::deleteAll() {
    cache_.deleteAll();
    if (waitingChanges() > 0) {
        // Whatever was kept is overtaken by the delete-all. With three kept keys waitingChanges()
        // drops to 1, and keys set afterwards are replayed after the deletion.
        waiting_.clear();
        waitingDeleteAll_ = true;
        save();
        return;
    }
    sqlite3_stmt* stmt = deleteAll_.get();
    const int rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_.get());
    sqlite3_reset(stmt);
    if (rc == SQLITE_OK) return;
    if (isLocked(rc)) {
        noteLocked();
        waitingDeleteAll_ = true;
        return;
    }
    logFailure("delete all preferences", nullptr, sqlite3_errstr(rc));
}

// True means nothing is waiting any more, which includes an error other than a lock: the changes
// are then logged and dropped. False keeps them all for another try.
bool SqlitePrefStore::writeWaiting() {
    sqlite3* db = db_.get();
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (isLocked(rc)) return false;
    const size_t count = waitingChanges();
    // The deletion goes first, or it would wipe the kept values written in the same transaction.
    if (rc == SQLITE_OK && waitingDeleteAll_) {
        rc = sqlite3_step(deleteAll_.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        sqlite3_reset(deleteAll_.get());
    }
    for (auto it = waiting_.begin(); rc == SQLITE_OK && it != waiting_.end(); ++it)
        rc = applyChange(it->first, it->second);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string error = sqlite3_errmsg(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        // A lock met midway has been rolled back by now, so the whole set stays in place and can
        // be replayed later.
        if (isLocked(rc)) return false;
        log_("prefs: could not write " + std::to_string(count) + " kept changes to " + path_ + ": " + error +
             "; they last until the game quits");
    } else {
        log_("prefs: " + path_ + " is free again; wrote the " + std::to_string(count) +
             " changes kept while it was locked");
    }
    waiting_.clear();
    waitingDeleteAll_ = false;
    return true;
}

void SqlitePrefStore::save() {
    if (waitingChanges() == 0) return;
    const auto now = std::chrono::steady_clock::now();
    // While changes wait, each further write calls this, so the test keeps a burst of writes from
    // trying the lock every time.
    if (now < nextRetry_) return;
    if (!writeWaiting())
        nextRetry_ = now + std::chrono::milliseconds(static_cast<int>(kRetrySeconds * 1000));
}

}  // namespace eng
