/*
 * Runs the SQLite preference store against real files in temporary folders. StoreFiles supplies
 * the path and collects the store's log lines; tests change the store, close it, then look at the
 * result through a reopened store, a plain SQLite connection or the raw bytes. Unusable files are
 * built on purpose and must turn up unchanged beside a fresh store, while locked or read-only ones
 * must stay where they are. The last part forks a writer that reports finished writes through a
 * pipe, kills it, and checks that every reported write is still in the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "backends/native/sqlite_pref_store.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up in
// expectSameBytes as 0 bytes and not as an error of its own.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the parent folders because StoreFiles leaves the store's folder out. The stream is a
// temporary that closes at the end of its statement, so the bytes are in the file before this
// returns.
void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on every run. Tests use
// different seeds where they must tell the contents apart.
std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Compares file contents without printing binary bytes.
void expectSameBytes(const std::string& actual, const std::string& expected,
                     const std::string& what) {
    if (actual == expected) return;
    // The four-iterator form stops at the end of the shorter string, so a file cut after 3 bytes
    // is reported as differing at byte 3 instead of being read past its end.
    const auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    ADD_FAILURE() << what << " differs: " << actual.size() << " bytes, expected " << expected.size()
                  << "; first difference at byte " << (diff.first - actual.begin());
}

// What a path holds, to check a moved-aside file arrived unchanged: its bytes, or for a folder
// the names in it.
std::string fingerprint(const fs::path& path) {
    if (!fs::is_directory(path)) return readBytes(path);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path)) names.push_back(entry.path().filename());
    // A directory iterator gives entries in no fixed order; without sorting, the same folder could
    // yield two different fingerprints. The folder case below gives "folder:inside.txt;".
    std::sort(names.begin(), names.end());
    std::string out = "folder:";
    for (const auto& name : names) out += name + ";";
    return out;
}

// Runs SQL on the file directly, bypassing the store; returns the error, empty on success.
std::string rawExec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* error = nullptr;
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // sqlite3_exec leaves the pointer null on success. The message belongs to SQLite's allocator,
    // so it is copied before sqlite3_free, which accepts null.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    return message;
}

// Returns the first column of the first row as text. SQLite converts numbers, so an integer 19
// comes back as "19". A query that gives no row returns a text starting with "error: ", which is
// why checks for an absent key use count(*).
std::string rawText(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        // The text belongs to the statement and is gone after sqlite3_finalize, so it is copied
        // into out first. A null pointer here means an SQL NULL.
        const auto* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "(null)";
    } else {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Float bits are printed beside the value because the decimal form hides differences that
// sameValue sees, such as 0.1f and its nearest neighbour. Strings are cut to 40 bytes to keep the
// 200000-byte case out of the test output.
std::string describe(const PrefValue& v) {
    std::ostringstream os;
    if (auto* i = std::get_if<int>(&v)) os << "int " << *i;
    if (auto* f = std::get_if<float>(&v))
        os << "float " << *f << " (bits " << std::hex << std::bit_cast<std::uint32_t>(*f) << ")";
    if (auto* s = std::get_if<std::string>(&v))
        os << "string of " << s->size() << " bytes: " << s->substr(0, 40);
    return os.str();
}

// Floats compare by bits, so -0 differs from 0; any NaN matches any NaN.
bool sameValue(const PrefValue& a, const PrefValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) {
        if (std::isnan(*fa) || std::isnan(*fb)) return std::isnan(*fa) && std::isnan(*fb);
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    // Variants holding different types are unequal, so an int 1 does not match a float 1.0. Two
    // floats never get this far.
    return a == b;
}

void expectSameContents(const std::map<std::string, PrefValue>& actual,
                        const std::map<std::string, PrefValue>& expected) {
    // The loop only looks up expected keys and would miss an extra one. With equal sizes and every
    // expected key found, there is no room for extras.
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        auto it = actual.find(key);
        if (it == actual.end()) {
            ADD_FAILURE() << "missing key '" << key << "'";
        } else if (!sameValue(it->second, value)) {
            ADD_FAILURE() << "key '" << key << "' holds " << describe(it->second) << ", expected "
                          << describe(value);
        }
    }
}

// Owns a fresh folder and deletes it with everything inside. Copying is disabled because two
// owners would both delete the same folder; this also makes StoreFiles uncopyable.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "trickhouse-store-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overloads keep the destructor from throwing; a cleanup that fails is
        // ignored and does not fail the test.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A store location in its own temporary folder; the store's folder does not exist yet.
class StoreFiles {
    TempDir dir;  // first: path is made from it

public:
    fs::path path = dir.path() / "profile" / "prefs.db";
    std::vector<std::string> logs;

    // The log function holds a pointer to this object, so a store must not outlive its StoreFiles.
    // Tests declare files before store, and reverse destruction then closes the store before the
    // folder is removed.
    std::unique_ptr<SqlitePrefStore> tryOpen() {
        return SqlitePrefStore::open(path.string(),
                                     [this](const std::string& line) { logs.push_back(line); });
    }
    std::unique_ptr<SqlitePrefStore> open() {
        auto store = tryOpen();
        // Records a failure but still returns the null pointer, so callers need ASSERT_TRUE before
        // they use the store. Tests that expect no store call tryOpen instead.
        if (!store) ADD_FAILURE() << "open failed; log:\n" << logText();
        return store;
    }
    std::string logText() const {
        std::string out;
        for (const auto& line : logs) out += line + "\n";
        return out;
    }
    // Names in the store's folder that start with "prefs.db.broken-", sorted.
    std::vector<std::string> brokenNames() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With ec, a folder that does not exist gives an empty range and so an empty list, not an
        // exception.
        for (const auto& entry : fs::directory_iterator(path.parent_path(), ec)) {
            const std::string name = entry.path().filename();
            if (name.rfind("prefs.db.broken-", 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The moved-aside databases, without their -wal/-shm/-journal files.
    std::vector<std::string> brokenMainNames() const {
        std::vector<std::string> names;
        for (const auto& name : brokenNames()) {
            const bool sibling =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (!sibling) names.push_back(name);
        }
        return names;
    }
};

// ---- values -------------------------------------------------------------------------------------

struct ValueCase {
    std::string key;
    PrefValue value;
};

// All cases are written into one store, so the keys must be distinct. The string with NUL passes
// its length, 6 + 1 + 5 = 12, because the plain constructor would stop after "before".
const std::vector<ValueCase>& valueCases() {
    using F = std::numeric_limits<float>;
    static const std::vector<ValueCase> cases = {
        {"int zero", 0},
        {"int negative", -42},
        {"int min", std::numeric_limits<int>::min()},
        {"int max", std::numeric_limits<int>::max()},
        {"float", 1.5f},
        {"float zero", 0.0f},
        {"float negative zero", -0.0f},
        {"float max", F::max()},
        {"float lowest", F::lowest()},
        {"float subnormal", F::denorm_min()},
        {"float not exact in decimal", 0.1f},
        {"float infinity", F::infinity()},
        {"float minus infinity", -F::infinity()},
        {"float nan", F::quiet_NaN()},
        {"string empty", std::string()},
        {"string text", std::string("Hall of Mirrors")},
        {"string with NUL", std::string("before\0after", 12)},
        {"string not UTF-8", std::string("\xff\xfe\x80")},
        {"string UTF-8", std::string("caf\xc3\xa9 \xe6\x97\xa5")},
        {"string long", std::string(200000, 'x')},
    };
    return cases;
}

// The getter of the stored type returns the value; the other two return their defaults.
void expectReadsBack(const PrefStore& store, const ValueCase& c) {
    SCOPED_TRACE(c.key);
    // None of the three defaults occurs in valueCases, so a getter that returns its default cannot
    // be mistaken for one that returns the stored value.
    constexpr int kIntDefault = 12345;
    constexpr float kFloatDefault = 6.25f;
    const std::string kStringDefault = "<default>";
    EXPECT_TRUE(store.hasKey(c.key));
    const int i = store.getInt(c.key, kIntDefault);
    const float f = store.getFloat(c.key, kFloatDefault);
    const std::string s = store.getString(c.key, kStringDefault);
    // Exactly one of these pointers is set. For a stored 1.5f only wantFloat is, so getInt has to
    // give 12345 and not a converted 1.
    const int* wantInt = std::get_if<int>(&c.value);
    const float* wantFloat = std::get_if<float>(&c.value);
    const std::string* wantString = std::get_if<std::string>(&c.value);
    EXPECT_EQ(i, wantInt ? *wantInt : kIntDefault);
    EXPECT_TRUE(sameValue(f, wantFloat ? *wantFloat : kFloatDefault))
        << "getFloat gave " << describe(f);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings in full, up to 200000
    // bytes.
    EXPECT_TRUE(s == (wantString ? *wantString : kStringDefault))
        << "getString gave " << describe(s);
}

TEST(SqlitePrefStore, ValuesReadBackWithTheirOwnTypeOnlyBeforeAndAfterReopen) {
    StoreFiles files;
    std::map<std::string, PrefValue> expected;
    {
        // The inner block closes the store at its end, so the second open has to take the values
        // from the file and not from memory. Other tests here use blocks for the same reason.
        auto store = files.open();
        ASSERT_TRUE(store);
        for (const auto& c : valueCases()) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The setter is picked by the exact stored type at compile time. A plain if
                    // would not build, since setInt would also have to compile for a string.
                    if constexpr (std::is_same_v<T, int>) store->setInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) store->setFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) store->setString(c.key, v);
                },
                c.value);
            expected[c.key] = c.value;
        }
        for (const auto& c : valueCases()) expectReadsBack(*store, c);
        EXPECT_FALSE(store->hasKey("never set"));
        EXPECT_EQ(store->getInt("never set", 7), 7);
    }
    auto reopened = files.open();
    ASSERT_TRUE(reopened);
    for (const auto& c : valueCases()) expectReadsBack(*reopened, c);
    expectSameContents(reopened->all(), expected);
    // Creating a new store and opening an intact one must both log nothing.
    EXPECT_EQ(files.logText(), "");
}

TEST(SqlitePrefStore, WritingAnotherTypeReplacesTheStoredType) {
    StoreFiles files;
    {
        auto store = files.open();
        ASSERT_TRUE(store);
        store->setInt("volume", 3);
        store->setString("volume", "loud");
        store->setString("speed", "fast");
        store->setFloat("speed", 2.5f);
    }
    auto store = files.open();
    ASSERT_TRUE(store);
    expectReadsBack(*store, {"volume", std::string("loud")});
    expectReadsBack(*store, {"speed", 2.5f});
    // Two keys were written twice with different types. A count of 2 shows that the type is not
    // part of a row's identity; otherwise the old int "volume" would still be there.
    EXPECT_EQ(store->all().size(), 2u);
}

TEST(SqlitePrefStore, DeletesLastAcrossReopen) {
    StoreFiles files;
    {
        auto store = files.open();
        ASSERT_TRUE(store);
        store->setInt("a", 1);
        store->setFloat("b", 2.0f);
        store->setString("c", "three");
        store->deleteKey("b");
        // Deleting an absent key must neither fail nor disturb the others, which the comparison
        // after reopening confirms.
        store->deleteKey("never set");
        EXPECT_FALSE(store->hasKey("b"));
    }
    {
        auto store = files.open();
        ASSERT_TRUE(store);
        expectSameContents(store->all(), {{"a", 1}, {"c", std::string("three")}});
        store->deleteAll();
        EXPECT_TRUE(store->all().empty());
    }
    {
        auto store = files.open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->all().empty());
        store->setInt("after clearing", 4);
    }
    auto store = files.open();
    ASSERT_TRUE(store);
    expectSameContents(store->all(), {{"after clearing", 4}});
}

TEST(SqlitePrefStore, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
    // Each text serves as both key and value. They hold quotes, comment marks, parameter names and
    // wildcards, which would change the meaning of a statement they were pasted into. The last one
    // passes its length, 3 + 1 + 6 = 10, to keep the part after the NUL.
    const std::vector<std::string> texts = {
        "'",
        "\"",
        "it's \"quoted\"",
        "'); DROP TABLE prefs; --",
        "x' OR '1'='1",
        "; DELETE FROM prefs; SELECT '",
        "?1",
        ":key @key $key",
        "% _ \\ [a-z]",
        "",
        std::string("nul\0inside", 10),
    };
    StoreFiles files;
    std::map<std::string, PrefValue> expected;
    {
        auto store = files.open();
        ASSERT_TRUE(store);
        for (const auto& text : texts) {
            store->setString(text, text);
            // A second row per text puts the same characters in front of a suffix and stores an
            // int: "?1" also gives the key "?1#count" with the value 2.
            store->setInt(text + "#count", static_cast<int>(text.size()));
            expected[text] = text;
            expected[text + "#count"] = static_cast<int>(text.size());
        }
        // This key was never stored, so nothing may disappear. Pasted into a DELETE statement, its
        // OR 1=1 would match every row and the comparison below would find an empty store.
        store->deleteKey("' OR 1=1 --");
    }
    auto store = files.open();
    ASSERT_TRUE(store);
    expectSameContents(store->all(), expected);
    // sqlite_master has a row for each table, index, view and trigger. The single name "prefs"
    // shows that the table survived and that no text created anything else.
    EXPECT_EQ(rawText(files.path, "SELECT group_concat(name) FROM sqlite_master"), "prefs");
    EXPECT_EQ(rawText(files.path, "PRAGMA integrity_check"), "ok");
}

// ---- files that are not a usable store
// -----------------------------------------------------------

// Creates a real store at path with enough rows to span several pages, then closes it.
void makeStore(const fs::path& path) {
    auto store = SqlitePrefStore::open(path.string(), nullptr);
    ASSERT_TRUE(store);
    // The values alone take 300 * 100 = 30000 bytes, well above the 12288 that "store cut short"
    // keeps, so the cut removes pages in use. The test with a locked store counts these 300 rows,
    // so change both together.
    for (int i = 0; i < 300; ++i)
        store->setString("key " + std::to_string(i), std::string(100, 'v'));
}

// A name for the trace and a function that builds the unusable file at the given path. The lambdas
// capture nothing, which lets them convert to plain function pointers.
struct BrokenCase {
    const char* name;
    void (*make)(const fs::path& path);
};

const BrokenCase kBrokenCases[] = {
    {"random bytes", [](const fs::path& p) { writeBytes(p, garbage(5000, 1)); }},
    {"database header then random bytes",
     [](const fs::path& p) {
         // The length 16 takes in the closing NUL, which is part of SQLite's file signature. The
         // file therefore starts like a database and only what follows is noise.
         writeBytes(p, std::string("SQLite format 3\0", 16) + garbage(8192, 2));
     }},
    {"store cut short",
     [](const fs::path& p) {
         makeStore(p);
         fs::resize_file(p, 3 * 4096);
     }},
    {"store with a damaged page",
     [](const fs::path& p) {
         makeStore(p);
         std::string bytes = readBytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096);
         const std::string noise = garbage(1000, 3);
         // Overwrites bytes 8292 to 9291, inside the third 4096-byte block. The length stays the
         // same and the file header at the start is untouched, so neither gives the damage away.
         bytes.replace(2 * 4096 + 100, noise.size(), noise);
         writeBytes(p, bytes);
     }},
    {"another program's database",
     [](const fs::path& p) {
         fs::create_directories(p.parent_path());
         ASSERT_EQ(
             rawExec(
                 p,
                 "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('ann', 3)"),
             "");
     }},
    {"table with other columns",
     [](const fs::path& p) {
         makeStore(p);
         // The table keeps its expected name but lacks a column, so looking for a table called
         // "prefs" is not enough to accept the file.
         ASSERT_EQ(rawExec(p, "DROP TABLE prefs; CREATE TABLE prefs(key TEXT PRIMARY KEY, value)"),
                   "");
     }},
    {"newer schema version",
     [](const fs::path& p) {
         makeStore(p);
         // The rows are those of a good store; only the version number sets this file apart.
         ASSERT_EQ(rawExec(p, "PRAGMA user_version = 2"), "");
     }},
    {"store with a trigger added",
     [](const fs::path& p) {
         makeStore(p);
         // The prefs table itself is unchanged here, so a check of its columns alone would pass,
         // yet the trigger would empty the table after each insert.
         ASSERT_EQ(
             rawExec(p, "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"),
             "");
     }},
    {"row whose value does not match its type",
     [](const fs::path& p) {
         makeStore(p);
         // The insert succeeds, so the table does not refuse a text value in a row marked 'int'.
         // The mismatch has to be found by reading the rows when the store opens.
         ASSERT_EQ(rawExec(p, "INSERT INTO prefs VALUES('volume', 'int', 'loud')"), "");
     }},
    {"int row out of range",
     [](const fs::path& p) {
         makeStore(p);
         // SQLite integers have 64 bits and hold 5000000000, but the largest int is 2147483647, so
         // the value cannot be returned unchanged.
         ASSERT_EQ(rawExec(p, "INSERT INTO prefs VALUES('volume', 'int', 5000000000)"), "");
     }},
    {"a folder", [](const fs::path& p) { writeBytes(p / "inside.txt", "keep me"); }},
};

TEST(SqlitePrefStore, UnusableFileIsMovedAsideUnchangedAndAFreshStoreOpened) {
    for (const auto& c : kBrokenCases) {
        SCOPED_TRACE(c.name);
        StoreFiles files;
        c.make(files.path);
        // A failed ASSERT inside make only leaves that function. Without this check the test would
        // go on with a file that is not the intended case.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const std::string before = fingerprint(files.path);
        {
            auto store = files.open();
            ASSERT_TRUE(store);
            EXPECT_TRUE(store->all().empty());
            store->setInt("written after", 1);
        }
        const auto broken = files.brokenMainNames();
        ASSERT_EQ(broken.size(), 1u) << files.logText();
        const fs::path moved = files.path.parent_path() / broken[0];
        expectSameBytes(fingerprint(moved), before, "the moved-aside file");
        ASSERT_EQ(files.logs.size(), 1u) << files.logText();
        // The space after the path matters: the new name starts with the same path followed by
        // ".broken-", so without it the moved file's name alone would satisfy the check.
        EXPECT_NE(files.logs[0].find(files.path.string() + " "), std::string::npos)
            << files.logs[0];
        EXPECT_NE(files.logs[0].find(moved.string()), std::string::npos) << files.logs[0];

        auto reopened = files.open();
        ASSERT_TRUE(reopened);
        expectSameContents(reopened->all(), {{"written after", 1}});
        // Still one moved file and one log line after the second open, so the fresh store is
        // accepted as it is and not moved aside in turn.
        EXPECT_EQ(files.brokenMainNames().size(), 1u);
        EXPECT_EQ(files.logs.size(), 1u) << files.logText();
    }
}

TEST(SqlitePrefStore, LogAndSharedMemoryFilesMoveWithTheBrokenFile) {
    StoreFiles files;
    const std::string main = garbage(4096, 4), wal = garbage(3000, 5), shm = garbage(32768, 6);
    writeBytes(files.path, main);
    writeBytes(files.path.string() + "-wal", wal);
    writeBytes(files.path.string() + "-shm", shm);
    // The returned pointer is a temporary, so the store closes at the end of this statement and
    // the files can be examined.
    files.open();  // closed again at once

    const auto broken = files.brokenMainNames();
    ASSERT_EQ(broken.size(), 1u) << files.logText();
    const std::string moved = (files.path.parent_path() / broken[0]).string();
    expectSameBytes(readBytes(moved), main, "the database");
    // The log must carry the moved database's new name plus "-wal", since SQLite finds a log by
    // that name.
    expectSameBytes(readBytes(moved + "-wal"), wal, "the -wal file");
    // The -shm file only indexes the -wal file; SQLite may rebuild it while reading.
    EXPECT_TRUE(fs::exists(moved + "-shm"));
    EXPECT_EQ(rawText(files.path, "PRAGMA integrity_check"), "ok");
}

TEST(SqlitePrefStore, LogWithoutItsDatabaseIsMovedAsideNotReplayed) {
    StoreFiles files;
    const std::string wal = garbage(5000, 7);
    writeBytes(files.path.string() + "-wal", wal);
    auto store = files.open();
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->all().empty());
    // Uses brokenNames because brokenMainNames leaves out names ending in "-wal" and would give an
    // empty list here.
    const auto broken = files.brokenNames();
    ASSERT_EQ(broken.size(), 1u) << files.logText();
    EXPECT_TRUE(broken[0].ends_with("-wal")) << broken[0];
    expectSameBytes(readBytes(files.path.parent_path() / broken[0]), wal, "the -wal file");
}

TEST(SqlitePrefStore, EveryBrokenFileIsKeptEvenWithinOneSecond) {
    StoreFiles files;
    std::vector<std::string> contents;
    for (unsigned round = 0; round < 3; ++round) {
        // Seeds 10, 11 and 12 give three different contents, so a moved file that overwrote an
        // earlier one would be missed in the comparison at the end.
        contents.push_back(garbage(2048, 10 + round));
        writeBytes(files.path, contents.back());
        ASSERT_TRUE(files.open());
    }
    std::vector<std::string> found;
    for (const auto& name : files.brokenMainNames())
        found.push_back(readBytes(files.path.parent_path() / name));
    // Both lists are sorted because the order of the names need not be the order in which the
    // files were moved.
    std::sort(found.begin(), found.end());
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(found == contents) << "the moved-aside files do not hold the three garbage files\n"
                                   << files.logText();
}

TEST(SqlitePrefStore, MissingLogFunctionIsAllowed) {
    StoreFiles files;
    // Garbage forces the move that is normally logged; with an intact file the null log function
    // might never come into play.
    writeBytes(files.path, garbage(4096, 8));
    auto store = SqlitePrefStore::open(files.path.string(), nullptr);
    ASSERT_TRUE(store);
    store->setInt("a", 1);
    EXPECT_EQ(files.brokenMainNames().size(), 1u);
}

TEST(SqlitePrefStore, EmptyDatabasesAreUsedAsTheyAre) {
    const struct {
        const char* name;
        void (*make)(const fs::path& path);
    } cases[] = {
        {"zero-byte file", [](const fs::path& p) { writeBytes(p, ""); }},
        // What a writer killed while creating the store leaves behind.
        {"database with no tables",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // Switching a new file to WAL makes SQLite write the database header, which leaves a
             // valid database without tables.
             ASSERT_EQ(rawExec(p, "PRAGMA journal_mode = WAL"), "");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFiles files;
        c.make(files.path);
        {
            auto store = files.open();
            ASSERT_TRUE(store);
            store->setInt("a", 1);
        }
        auto store = files.open();
        ASSERT_TRUE(store);
        expectSameContents(store->all(), {{"a", 1}});
        EXPECT_TRUE(files.brokenNames().empty());
        EXPECT_EQ(files.logText(), "");
    }
}

// ---- locations that cannot hold a store ---------------------------------------------------------

TEST(SqlitePrefStore, FolderThatCannotBeCreatedGivesNoStore) {
    StoreFiles files;
    // Puts a file where the store's folder belongs, so the folder cannot be created whatever the
    // user's permissions are.
    writeBytes(files.path.parent_path(), "a file where the folder should be");
    EXPECT_FALSE(files.tryOpen());
    ASSERT_EQ(files.logs.size(), 1u);
    EXPECT_NE(files.logs[0].find(files.path.string()), std::string::npos) << files.logs[0];
    EXPECT_EQ(readBytes(files.path.parent_path()), "a file where the folder should be");
}

TEST(SqlitePrefStore, StoreLockedByAnotherProcessIsLeftAlone) {
    StoreFiles files;
    makeStore(files.path);
    const std::string before = readBytes(files.path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(files.path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(files.tryOpen());
    EXPECT_NE(files.logText().find("locked"), std::string::npos) << files.logText();
    // Ends the lock, which the open below depends on. That open must find all 300 rows, so the
    // refused attempt has cost nothing.
    sqlite3_close(holder);

    EXPECT_TRUE(files.brokenNames().empty());
    expectSameBytes(readBytes(files.path), before, "the locked store");
    auto store = files.open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->all().size(), 300u);
}

// Another program holding the store's write lock during play, one row per way the lock ends: the
// writes return at once (the game's frame goes on), the log says the changes are kept, and they
// reach the file once the lock is gone, in order (the last change to a key wins, deletions too).
struct LockRow {
    const char* name;
    bool saveAfterRelease;  // false: the store is closed right after the lock is released
};

class StoreLock : public ::testing::TestWithParam<LockRow> {};

TEST_P(StoreLock, WritesAreKeptAndWrittenOnceTheFileIsFree) {
    StoreFiles files;
    auto store = files.open();
    ASSERT_TRUE(store);
    store->setInt("gone", 1);
    store->setInt("stays", 1);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(files.path.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, while a plain BEGIN would wait for the first
    // statement that needs one. The store is already open at this point, so its writes are what
    // meets the lock.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) store->setInt("PLAY_COUNT", i);
    store->setString("name", "boy");
    store->deleteKey("gone");
    // The time is only printed; no limit is checked, so a slow machine cannot fail the test here.
    const double writeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ measure  ] 22 writes against a locked file: " << writeSeconds * 1000 << " ms\n";
    EXPECT_EQ(store->getInt("PLAY_COUNT"), 19);
    // The 22 calls touch three keys, PLAY_COUNT, name and gone, and the count is per key: the 20
    // values of PLAY_COUNT collapse into the last one, 19.
    EXPECT_EQ(store->waitingChanges(), 3u);
    EXPECT_NE(files.logText().find("is locked by another program; changes are kept"), std::string::npos)
        << files.logText();
    store->save();  // still locked: nothing happens, nothing waits
    EXPECT_EQ(store->waitingChanges(), 3u);

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(holder);
    if (GetParam().saveAfterRelease) {
        // Sleeps slightly longer than kRetrySeconds, after which save() is expected to write the
        // waiting changes in a single call.
        std::this_thread::sleep_for(std::chrono::duration<double>(SqlitePrefStore::kRetrySeconds + 0.05));
        store->save();
        EXPECT_EQ(store->waitingChanges(), 0u);
        EXPECT_NE(files.logText().find("is free again; wrote the 3 changes"), std::string::npos) << files.logText();
    }
    // Closes the store before the file is read. In the SavedAtClose row nothing has called save()
    // since the release, so closing is what must write the three changes.
    store.reset();
    EXPECT_EQ(rawText(files.path, "SELECT value FROM prefs WHERE key = 'PLAY_COUNT'"), "19");
    EXPECT_EQ(rawText(files.path, "SELECT value FROM prefs WHERE key = 'name'"), "boy");
    EXPECT_EQ(rawText(files.path, "SELECT count(*) FROM prefs WHERE key = 'gone'"), "0");
    // This key was not touched during the lock, so it shows that writing the waiting changes
    // leaves other rows alone.
    EXPECT_EQ(rawText(files.path, "SELECT value FROM prefs WHERE key = 'stays'"), "1");
}

// The row's name becomes the end of the test's name, where GoogleTest allows no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(EachRelease, StoreLock,
                         ::testing::Values(LockRow{"SavedDuringPlay", true}, LockRow{"SavedAtClose", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefStore, DeleteAllWhileLockedClearsTheFileOnceFree) {
    StoreFiles files;
    auto store = files.open();
    ASSERT_TRUE(store);
    store->setInt("old", 1);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(files.path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("before", 1);
    // Has to cancel two things: "old", already in the file, and "before", still waiting. If the
    // order were lost, either could reappear or "after" could be wiped as well.
    store->deleteAll();
    store->setInt("after", 2);
    EXPECT_TRUE(store->all().size() == 1 && store->getInt("after") == 2);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    store.reset();
    EXPECT_EQ(rawText(files.path, "SELECT group_concat(key) FROM prefs"), "after");
}

// Permission checks do not apply to root, so these cases only run for other users.
bool isWritable(const fs::path& path) {
    return access(path.c_str(), W_OK) == 0;
}

TEST(SqlitePrefStore, ReadOnlyFolderGivesNoStore) {
    StoreFiles files;
    fs::create_directories(files.path.parent_path());
    // Read and execute permission stay so that the folder can still be entered and listed by
    // is_empty below; only creating files in it is refused.
    fs::permissions(files.path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (isWritable(files.path.parent_path()))
        GTEST_SKIP() << "running as a user that ignores permissions";
    EXPECT_FALSE(files.tryOpen());
    EXPECT_EQ(files.logs.size(), 1u) << files.logText();
    EXPECT_TRUE(fs::is_empty(files.path.parent_path()));
}

TEST(SqlitePrefStore, ReadOnlyStoreIsLeftAlone) {
    StoreFiles files;
    makeStore(files.path);
    const std::string before = readBytes(files.path);
    // Only the file is read-only and its folder stays writable, so moving it aside would be
    // possible. The empty list of broken names shows that a store without write access is not
    // treated as broken.
    fs::permissions(files.path, fs::perms::owner_read);
    if (isWritable(files.path)) GTEST_SKIP() << "running as a user that ignores permissions";
    EXPECT_FALSE(files.tryOpen());
    EXPECT_NE(files.logText().find(files.path.string()), std::string::npos) << files.logText();
    expectSameBytes(readBytes(files.path), before, "the read-only store");
    EXPECT_TRUE(files.brokenNames().empty());
}

// ---- crash safety ------------------------------------------------------------------------------

constexpr int kDefaultKills = 30;

// The number of kills: TRICKHOUSE_KILLS when set (a positive integer), else kDefaultKills; 0 when
// the variable is set but not a positive integer.
int killCount() {
    const char* env = std::getenv("TRICKHOUSE_KILLS");
    if (!env) return kDefaultKills;
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    // Rejects text without digits, trailing characters as in "30x", and values outside 1 to
    // 1000000. A number too large for long is clamped by strtol to its limit and so fails the
    // range check too.
    if (end == env || *end != '\0' || n < 1 || n > 1000000) return 0;
    return static_cast<int>(n);
}

// Shares the pipe with the write numbers, which start at 1, so 0 cannot be confused with a write.
constexpr int kReady = 0;

void report(int fd, int n) {
    // _exit skips the exit handlers and stdio buffers that the child copied from the test process.
    // Codes 4 here and 3 for a failed open tell the two apart in the parent's message.
    if (write(fd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
}

// The child: reports kReady once the store is open, then continues the sequence after the highest
// key present, reporting each number once its write has returned.
[[noreturn]] void writeSequence(const std::string& path, int reportFd) {
    auto store = SqlitePrefStore::open(
        path, [](const std::string& line) { std::fprintf(stderr, "writer: %s\n", line.c_str()); });
    if (!store) _exit(3);
    int next = 1;
    for (const auto& [key, value] : store->all()) {
        // Takes the maximum because the map sorts keys as text, with "k10" before "k9"; using the
        // last key would reuse numbers. With k12 as the highest, the sequence goes on at 13.
        if (key.size() > 1 && key[0] == 'k') next = std::max(next, std::atoi(key.c_str() + 1) + 1);
    }
    report(reportFd, kReady);
    for (int n = next;; ++n) {
        store->setInt("k" + std::to_string(n), n);
        // Must follow setInt: a number in the pipe then proves that the write had returned before
        // the kill. A kill between the two lines leaves a row that was never reported, which the
        // parent allows.
        report(reportFd, n);
    }
}

// Reads until end of file, which comes only when no process holds the write end any more. The
// caller therefore closes its own copy and waits for the child first.
std::vector<int> readReports(int fd) {
    std::string bytes;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    std::vector<int> reports;
    // Takes whole ints only; leftover bytes too short for one are dropped.
    for (std::size_t at = 0; at + sizeof(int) <= bytes.size(); at += sizeof(int)) {
        int n = 0;
        std::memcpy(&n, bytes.data() + at, sizeof n);
        // When the kill is timed from the fork, nobody has read kReady yet and it is still in the
        // pipe.
        if (n != kReady) reports.push_back(n);
    }
    return reports;
}

TEST(SqlitePrefStoreCrash, KilledWriterLosesNoReportedWrite) {
    const int kills = killCount();
    ASSERT_GT(kills, 0) << "TRICKHOUSE_KILLS must be a positive integer, got '"
                        << std::getenv("TRICKHOUSE_KILLS") << "'";
    // A fixed seed repeats the choice of delays, but where a kill lands still depends on
    // scheduling. The seed is part of the trace for each round.
    constexpr unsigned kSeed = 20240611;
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> sleepMicros(0, 3000);
    // Most kills are timed from the moment the store is open, so they land among the writes; the
    // rest from the fork, so they also land while the store is opened or first created.
    std::bernoulli_distribution timeFromFork(0.25);

    // One store serves all rounds, so each writer continues from what the last one left, and each
    // round checks the writes of all earlier ones again.
    StoreFiles files;
    std::vector<int> reported;
    int roundsWithWrites = 0;
    for (int round = 1; round <= kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round) + " of " + std::to_string(kills) + ", seed " +
                     std::to_string(kSeed));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // Does not return, so the child cannot run on into the parent's checks or start
            // children of its own.
            writeSequence(files.path.string(), fds[1]);
        }
        // With this copy open, readReports would wait forever for an end of file, even with the
        // child dead.
        close(fds[1]);
        if (!timeFromFork(rng)) {
            int ready = -1;
            (void)!read(fds[0], &ready, sizeof ready);  // 0 bytes when the writer died opening
        }
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Besides collecting the status, this makes sure the writer is gone before its file is
        // checked and opened.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::vector<int> fresh = readReports(fds[0]);
        close(fds[0]);
        // A writer that stopped by itself keeps its own exit status, since a later SIGKILL does
        // not change it. This way a failed open or report in the child is not counted as a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with exit code "
            << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        if (!fresh.empty()) ++roundsWithWrites;
        reported.insert(reported.end(), fresh.begin(), fresh.end());

        // An early kill can come before the database is created, and then there is nothing to
        // check yet.
        if (fs::exists(files.path)) {
            ASSERT_EQ(rawText(files.path, "PRAGMA integrity_check"), "ok");
        }
        auto store = files.open();
        ASSERT_TRUE(store);
        // What a killed writer leaves must be accepted as a normal store. Moving it aside would
        // give an empty one and lose the reported writes.
        ASSERT_TRUE(files.brokenNames().empty()) << files.logText();
        for (int n : reported) {
            ASSERT_EQ(store->getInt("k" + std::to_string(n), -1), n)
                << "reported write k" << n << " was lost";
        }
        // Every row must have the form k57 = 57, whether reported or not, so a write cut off by
        // the kill is either complete or absent.
        for (const auto& [key, value] : store->all()) {
            const int* n = std::get_if<int>(&value);
            ASSERT_TRUE(n && key == "k" + std::to_string(*n))
                << "unexpected row " << key << " = " << describe(value);
        }
    }
    EXPECT_EQ(files.logText(), "");
    std::printf("[ store    ] %d kills, %zu reported writes, %d kills after at least one write\n",
                kills, reported.size(), roundsWithWrites);
}

}  // namespace
}  // namespace eng
