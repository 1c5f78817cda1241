/*
 * Keeps the game's settings as typed numbers in a SQLite file, with a copy of them in memory.
 * Opening the store loads its rows into Impl's mirror, and from then on reads are answered from
 * the mirror alone. A set writes the file first and the mirror after it; a key the file refuses
 * goes into unsaved and is tried again by later sets, by flush and on destruction. writeTogether
 * puts several sets into one transaction and restores the mirror if it fails. getInstance owns the
 * one store and replaces it when the wanted directory or mode has changed.
 */
#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.sqlite";

// The value column has no declared type, so SQLite keeps an integer or a real just as it was
// bound; loadAll accepts those two and skips the rest.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
// One statement serves new and known keys alike: the primary key turns a second insert into an
// update.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Empty means the default directory. Like the slots below, it is a local static, so it exists from
// its first use, even if that comes before main.
std::string& configuredDirectory() {
    static std::string directory;
    return directory;
}

bool& memoryOnlyWanted() {
    static bool memoryOnly = false;
    return memoryOnly;
}

// Raised by both setters and lowered by getInstance, which compares the wanted directory and mode
// with the open store's only when it is up.
bool& directoryChanged() {
    static bool changed = false;
    return changed;
}

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// A variable that is set but empty counts as not set, so the next choice is tried.
std::string defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (fs::path(xdg) / "kordo").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "kordo").string();
    // No home at all (a bare service account): keep the store beside the program's working directory.
    return "kordo-data";
}

// Two values are the same when a write would store the same bits; NaN equals itself.
bool sameValue(const UserDefault::StoredValue& a, const UserDefault::StoredValue& b) {
    // The copies below must fill the whole integer, or the comparison would miss part of the
    // value.
    static_assert(sizeof(a.value) == sizeof(std::uint64_t));
    std::uint64_t bitsA = 0;
    std::uint64_t bitsB = 0;
    std::memcpy(&bitsA, &a.value, sizeof bitsA);  // std::bit_cast is not in every standard library yet
    std::memcpy(&bitsB, &b.value, sizeof bitsB);
    // The type counts as well: Int 1 and Bool true both hold 1.0, yet going from one to the other
    // is a change to be written.
    return a.type == b.type && bitsA == bitsB;
}

// With is_transparent and std::equal_to<>, the containers can be searched by string_view, so a
// look-up by a C string builds no std::string.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Damaged makes the constructor move the file aside and start anew; Unavailable makes it try to
// read the file without writing.
enum class OpenResult { Ok, Damaged, Unavailable };

// Only a file that is not a store of ours is set aside; a locked, unreadable or
// read-only one is left alone, and so is an error of a single statement.
OpenResult classify(int rc) {
    // Extended result codes keep the primary one in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? OpenResult::Damaged
                                                                 : OpenResult::Unavailable;
}

// An error code of ours for a settings table that is not the one we write.
constexpr int kWrongSchema = SQLITE_NOTADB;

// Casting a double outside the range of int is undefined, so the ends are cut off first: 3e9 gives
// INT32_MAX, and 2.9 gives 2. The first test is written negated so that NaN, which fails every
// comparison, lands there and becomes 0.
int toInt(double v) {
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(v);
}

// NaN is taken out first because clamp would let it through. The clamp keeps the cast defined:
// 1e300 becomes FLT_MAX.
float toFloat(double v) {
    if (v != v) return 0.0f;
    return static_cast<float>(std::clamp(v, -double(FLT_MAX), double(FLT_MAX)));
}

// file:PATH?QUERY for sqlite3_open_v2 with SQLITE_OPEN_URI; the path is escaped.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        // Left as they are, '?' and '#' would end the path and '%' would start an escape: "a?b"
        // with mode=ro becomes "file:a%3Fb?mode=ro". The character is unsigned, so UTF-8 bytes
        // above 127 do not count as below 0x20 and pass unchanged.
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
}

}  // namespace

// The open store and its state. Reads see the mirror, which may be ahead of the file by the keys
// in unsaved.
struct UserDefault::Impl {
    std::string directory;
    std::string path;
    bool memoryOnly = false;
    sqlite3* db = nullptr;
    // Prepared once in open and reused for each write. It stays null where there is no settings
    // table to write to, and write then refuses.
    sqlite3_stmt* upsert = nullptr;
    Backing backing = Backing::File;
    // What the game has set, so reads and unchanged writes never touch the file.
    std::unordered_map<std::string, StoredValue, StringHash, std::equal_to<>> mirror;
    // Keys whose last write failed: written again by the next set or flush.
    std::unordered_set<std::string, StringHash, std::equal_to<>> unsaved;
    // Holds back further error lines until the unsaved keys have all been written.
    bool toldUnsaved = false;
    // Inside writeTogether: the mirror's values before the batch, to restore on failure.
    bool inBatch = false;
    bool batchFailed = false;
    // One entry per changing set, in order, so a key set twice appears twice; no value means the
    // key was not there before.
    std::vector<std::pair<std::string, std::optional<StoredValue>>> batchUndo;

    ~Impl() {
        retryUnsaved();
        if (!unsaved.empty())
            logFormat(LogCategory::Store, LogPriority::Error,
                      "settings: %zu settings could not be saved to %s", unsaved.size(), path.c_str());
        close();
    }

    // The statement goes first, since sqlite3_close refuses a connection that still has one. The
    // pointers are cleared so that closing a second time, after a failed open, does nothing.
    void close() {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // The settings table has the three columns we read and write.
    int checkSchema() {
        sqlite3_stmt* info = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &info, nullptr);
        if (rc != SQLITE_OK) return rc;
        int found = 0;
        // Column 1 of table_info is the column's name. Names are unique within a table, so a count
        // of 3 means that all three are there; further columns do no harm.
        while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
            std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            if (name == "key" || name == "type" || name == "value") ++found;
        }
        sqlite3_finalize(info);
        if (rc != SQLITE_DONE) return rc;
        // The code makes classify answer Damaged, so a database with some other settings table is
        // set aside like a file that is no database.
        return found == 3 ? SQLITE_OK : kWrongSchema;
    }

    // Opens `target` and reads every row into the mirror.
    OpenResult open(const std::string& target, int flags, Backing as) {
        backing = as;
        int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            // Waits up to two seconds for another connection's lock before a statement fails as
            // busy.
            sqlite3_busy_timeout(db, 2000);
            // SQLite may open a write-protected file read-only even though writing was asked for,
            // so the outcome is checked and not assumed.
            if (as == Backing::File && sqlite3_db_readonly(db, "main") == 1) backing = Backing::ReadOnly;
        }
        // The file is only read until it is known to be a store of ours: a
        // file that is not one is set aside as it was found.
        bool table = false;
        // sqlite3_open_v2 does not read the file yet; a file that is no database shows up at this
        // first query.
        if (rc == SQLITE_OK) rc = findTable(table);
        if (rc == SQLITE_OK && table) rc = checkSchema();
        // Each of these steps may write, so a read-only store skips them. If it has no table
        // either, it opens with an empty mirror.
        if (rc == SQLITE_OK && backing != Backing::ReadOnly) {
            // WAL with NORMAL sync: each set is committed at once and survives the program dying.
            const char* steps[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
            for (const char* sql : steps)
                if ((rc = exec(sql)) != SQLITE_OK) break;
            if (rc == SQLITE_OK) table = true;
        }
        if (rc == SQLITE_OK && table) rc = loadAll();
        if (rc == SQLITE_OK && table) rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        // SQLite usually hands out a connection even when opening fails, so it is closed here too.
        // Clearing the mirror drops rows read before the error, and the next open starts from
        // nothing.
        close();
        mirror.clear();
        return classify(rc);
    }

    // Whether the file has the settings table; an error reading the file is
    // returned as such, never taken for a file without the table.
    int findTable(bool& found) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(
            db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            // A row means the table is there and SQLITE_DONE that it is not; both are good answers
            // and become SQLITE_OK, while other codes go to the caller.
            found = rc == SQLITE_ROW;
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        return rc;
    }

    int loadAll() {
        sqlite3_stmt* select = nullptr;
        int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            int type = sqlite3_column_int(select, 1);
            int stored = sqlite3_column_type(select, 2);
            // Rows we never write (unknown types, text or blobs as values) read as absent.
            if (!key || sqlite3_column_type(select, 1) != SQLITE_INTEGER || type < 0 ||
                type > static_cast<int>(Type::Float) || (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT))
                continue;
            double value = sqlite3_column_double(select, 2);
            // SQLite can hold an infinity as a real; such a row reads as absent.
            if (!std::isfinite(value)) continue;
            mirror[key] = StoredValue{static_cast<Type>(type), value};
        }
        sqlite3_finalize(select);
        // An error part of the way through is passed on, so open fails and does not go on with
        // half the settings.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Writes one row and says whether the file took it. The mirror is left to the caller.
    bool write(const char* key, const StoredValue& v) {
        if (memoryOnly) return true;  // the mirror is the whole store
        if (!upsert) return false;
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, static_cast<int>(v.type));
        // Int and Bool are stored as integers and Float as a real.
        if (v.type == Type::Float)
            sqlite3_bind_double(upsert, 3, v.value);
        else
            sqlite3_bind_int64(upsert, 3, static_cast<sqlite3_int64>(v.value));
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        return rc == SQLITE_DONE;
    }

    // Every refused key is noted, but only the first one is logged until the file has caught up.
    void markUnsaved(const char* key) {
        unsaved.emplace(key);
        if (toldUnsaved) return;
        toldUnsaved = true;
        logFormat(LogCategory::Store, LogPriority::Error,
                  "settings: could not save \"%s\" to %s (%s); kept for this run, will try again", key,
                  path.c_str(), db ? sqlite3_errmsg(db) : "no store");
    }

    // Writes again what the file refused before; a key that fails again stays.
    void retryUnsaved() {
        // Not inside a batch: a rollback would take the rows back after their keys had left
        // unsaved.
        if (unsaved.empty() || inBatch || !upsert) return;
        for (auto it = unsaved.begin(); it != unsaved.end();) {
            auto v = mirror.find(std::string_view(*it));
            // The value written is the mirror's present one, not the one that failed at the time.
            // A key no longer in the mirror has nothing left to save and is dropped.
            if (v == mirror.end() || write(it->c_str(), v->second))
                it = unsaved.erase(it);
            else
                ++it;
        }
        if (unsaved.empty()) toldUnsaved = false;
    }

    // Skips a value that is already stored, otherwise writes the file and then the mirror. The
    // mirror changes even if the file refuses, so the game keeps the value for this run.
    void set(const char* key, StoredValue v) {
        if (!key) return;
        auto it = mirror.find(std::string_view(key));
        // An unchanged value is still written if its last write failed; this is how setting it
        // again retries it.
        if (it != mirror.end() && sameValue(it->second, v) && !unsaved.contains(std::string_view(key)))
            return;
        if (inBatch) {
            // The old value is noted before the mirror changes below. A refused write marks the
            // batch as failed and not the key as unsaved, because the mirror will go back to the
            // old value.
            batchUndo.emplace_back(
                key, it != mirror.end() ? std::optional<StoredValue>(it->second) : std::nullopt);
            if (!write(key, v)) batchFailed = true;
        } else if (write(key, v)) {
            // The key leaves unsaved before the retry. The mirror still holds its old value here,
            // and retryUnsaved would write that over the new one.
            if (auto u = unsaved.find(std::string_view(key)); u != unsaved.end()) unsaved.erase(u);
            retryUnsaved();  // the file takes writes again: bring it up to date
        } else {
            markUnsaved(key);
        }
        // The iterator is still good: nothing since the look-up has added to the mirror or removed
        // from it.
        if (it != mirror.end())
            it->second = v;
        else
            mirror.emplace(key, v);
    }

    // The pointer goes into the mirror and holds until that key is erased or the mirror is
    // cleared; the callers copy the value at once.
    const StoredValue* find(const char* key) const {
        if (!key) return nullptr;
        auto it = mirror.find(std::string_view(key));
        return it == mirror.end() ? nullptr : &it->second;
    }
};

namespace {

// Moves a damaged store and its journal files out of the way under a name that
// is not taken yet. Nothing is ever deleted: on failure every file is put back.
bool setAside(const std::string& file, std::string& target) {
    std::error_code ec;
    target = file + ".damaged";
    // Tries .damaged, then .damaged.1, .damaged.2 and so on. The name's -wal is checked as well,
    // since renaming onto an existing file would replace it.
    for (int n = 1; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = file + ".damaged." + std::to_string(n);
    std::vector<std::pair<std::string, std::string>> moved;
    // The journals first: a journal left beside a fresh store would be replayed into it.
    for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
        const std::string from = file + suffix, to = target + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, to, ec);
        if (ec) {
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) fs::rename(it->second, it->first, ec);
            return false;
        }
        moved.emplace_back(from, to);
    }
    return true;
}

}  // namespace

// Settles where the settings live, trying in turn: the file itself, a new file after a damaged one
// was moved aside, the existing file for reading only, and at last a database in memory. The
// backing records which of them it became.
UserDefault::UserDefault(const std::string& directory, bool memoryOnly) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.directory = directory;
    s.memoryOnly = memoryOnly;
    const int writable = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // No database is opened at all here; write reports success and the mirror holds everything.
    if (memoryOnly) {
        s.backing = Backing::Memory;
        return;
    }
    std::error_code ec;
    // A failure is not looked at here, because opening the file below would then fail and lead to
    // the fallbacks.
    fs::create_directories(directory, ec);
    s.path = (fs::path(directory) / kFileName).string();
    OpenResult result = s.open(s.path, writable, Backing::File);
    if (result == OpenResult::Damaged) {
        std::string target;
        if (!setAside(s.path, target)) {
            logFormat(LogCategory::Store, LogPriority::Error,
                      "settings: %s is damaged and cannot be moved aside; it is left as it is and "
                      "settings will not be kept this run",
                      s.path.c_str());
            s.open(":memory:", writable, Backing::Memory);
            return;
        }
        logFormat(LogCategory::Store, LogPriority::Error,
                  "settings: damaged store moved to %s; starting a new one", target.c_str());
        result = s.open(s.path, writable, Backing::File);
    }
    if (result == OpenResult::Ok) {
        if (s.backing == Backing::ReadOnly)
            logFormat(LogCategory::Store, LogPriority::Error,
                      "settings: %s is read-only: progress is shown but changes will not be kept",
                      s.path.c_str());
        return;
    }
    // A read-only folder: the store is still read, so the player sees his progress.
    if (fs::exists(s.path, ec)) {
        // A store in WAL mode needs a -shm file beside it, which mode=ro cannot make in a
        // read-only folder. With immutable=1 SQLite takes the file as unchanging and reads it
        // without locks or such files, so it comes second.
        for (const char* query : {"mode=ro", "immutable=1"}) {
            if (s.open(fileUri(s.path, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, Backing::ReadOnly) ==
                OpenResult::Ok) {
                logFormat(LogCategory::Store, LogPriority::Error,
                          "settings: %s can only be read: progress is shown but changes will not be kept",
                          s.path.c_str());
                return;
            }
        }
    }
    // The directory cannot hold a store: play goes on with settings kept for this run only.
    logFormat(LogCategory::Store, LogPriority::Error, "settings: cannot open %s, settings will not be kept",
              s.path.c_str());
    // A database in memory takes the same statements, so set and writeTogether need no case of
    // their own for it.
    s.open(":memory:", writable, Backing::Memory);
}

// Defined here, where Impl is a complete type, so that its destructor can run: it makes the last
// attempt at unsaved keys and closes the file.
UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    auto& instance = instanceSlot();
    if (instance && !directoryChanged()) return instance.get();  // the per-frame path: no look-ups
    directoryChanged() = false;
    const std::string& wanted = configuredDirectory();
    std::string directory = wanted.empty() ? defaultDataDirectory() : wanted;
    const bool memoryOnly = memoryOnlyWanted();
    // Naming the same directory again keeps the open store. Otherwise the old one is destroyed
    // first, so it has saved and closed before the next one opens; pointers from earlier calls are
    // invalid after that.
    if (instance && (instance->impl_->directory != directory || instance->impl_->memoryOnly != memoryOnly))
        instance.reset();
    if (!instance) instance.reset(new UserDefault(directory, memoryOnly));
    return instance.get();
}

// Takes effect at the next getInstance, not at once; an empty string goes back to the default
// directory.
void UserDefault::setDataDirectory(const std::string& directory) {
    configuredDirectory() = directory;
    directoryChanged() = true;
}

void UserDefault::setMemoryOnly(bool memoryOnly) {
    memoryOnlyWanted() = memoryOnly;
    directoryChanged() = true;
}

// The wanted directory and mode are kept, so the next getInstance opens the same store again and
// reads it from the file.
void UserDefault::destroyInstance() { instanceSlot().reset(); }

// The stored type is not asked about: a Float of 2.9 reads as 2. A missing or null key gives the
// default, here and in the two getters below.
int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const StoredValue* v = impl_->find(key);
    return v ? toInt(v->value) : defaultValue;
}

// Anything but zero is true, so a stored 0.5 is too.
bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const StoredValue* v = impl_->find(key);
    return v ? v->value != 0.0 : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const StoredValue* v = impl_->find(key);
    return v ? toFloat(v->value) : defaultValue;
}

// A double holds every 32-bit int exactly, so the mirror loses nothing; the same goes for a float.
void UserDefault::setIntegerForKey(const char* key, int value) {
    impl_->set(key, {Type::Int, double(value)});
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    impl_->set(key, {Type::Bool, value ? 1.0 : 0.0});
}

void UserDefault::setFloatForKey(const char* key, float value) {
    impl_->set(key, {Type::Float, double(value)});
}

// Runs the sets as one transaction and returns whether it was committed. On failure the mirror
// goes back to what it held before.
bool UserDefault::writeTogether(const std::function<void()>& sets) {
    Impl& s = *impl_;
    // A nested call joins the batch already open: the outer call commits, and the answer here
    // covers only what has happened so far.
    if (s.inBatch) {
        sets();
        return !s.batchFailed;
    }
    s.inBatch = true;
    const bool file = !s.memoryOnly;
    s.batchFailed = file && (!s.db || s.exec("BEGIN IMMEDIATE") != SQLITE_OK);
    s.batchUndo.clear();
    sets();
    if (file && !s.batchFailed && s.exec("COMMIT") != SQLITE_OK) s.batchFailed = true;
    bool ok = !s.batchFailed;
    if (!ok) {
        // Taken before ROLLBACK, which would leave a message of its own.
        const std::string why = s.db ? sqlite3_errmsg(s.db) : "no store";
        // Some errors make SQLite roll back by itself; autocommit is then on again, and a ROLLBACK
        // would fail for want of a transaction.
        if (s.db && !sqlite3_get_autocommit(s.db)) s.exec("ROLLBACK");
        // Backwards, so that the oldest value wins: a key that went from 1 to 2 to 3 noted 1 and
        // then 2, and is put back to 2 and then to 1.
        for (auto it = s.batchUndo.rbegin(); it != s.batchUndo.rend(); ++it) {
            if (it->second)
                s.mirror[it->first] = *it->second;
            else
                s.mirror.erase(it->first);
        }
        logFormat(LogCategory::Store, LogPriority::Error, "settings: a grouped write was refused: %s",
                  why.c_str());
    } else {
        // The commit has stored these keys, so an earlier refusal of any of them is settled.
        for (const auto& [key, before] : s.batchUndo) s.unsaved.erase(key);
    }
    // Lowered before retryUnsaved, which does nothing during a batch.
    s.inBatch = false;
    s.batchFailed = false;
    s.batchUndo.clear();
    if (ok) s.retryUnsaved();
    return ok;
}

// Tries the refused keys once more; true means that none is left waiting.
bool UserDefault::flush() {
    impl_->retryUnsaved();
    return impl_->unsaved.empty();
}

unsigned UserDefault::unsavedCount() const { return static_cast<unsigned>(impl_->unsaved.size()); }

UserDefault::Backing UserDefault::backing() const { return impl_->backing; }

// Returns a copy with the stored type, so a caller can tell an absent key from one that holds the
// default.
std::optional<UserDefault::StoredValue> UserDefault::lookup(const char* key) {
    const StoredValue* v = impl_->find(key);
    return v ? std::optional<StoredValue>(*v) : std::nullopt;
}

// Empty when memory only was asked for; after a fallback to memory it still names the file that
// could not be used.
const std::string& UserDefault::filePath() const { return impl_->path; }

// Rows changed through this connection since it was opened; 0 when there is no database.
long long UserDefault::rowsWritten() const { return impl_->db ? sqlite3_total_changes64(impl_->db) : 0; }

// Writes the store to a new file through SQLite, which also takes in what is still in the WAL, so
// the copy needs no journal beside it. An existing target is refused; error may be null.
bool UserDefault::exportTo(const std::string& path, std::string* error) {
    Impl& s = *impl_;
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!s.db || s.backing == Backing::Memory) return fail("the progress is kept in memory only this run");
    // The copy is made from the database and not from the mirror, so waiting keys are written
    // first.
    s.retryUnsaved();
    std::error_code ec;
    if (fs::exists(path, ec)) return fail(path + " already exists");
    sqlite3_stmt* copy = nullptr;
    // The target is bound, never spliced into the statement.
    if (sqlite3_prepare_v2(s.db, "VACUUM INTO ?1", -1, &copy, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(s.db));
    sqlite3_bind_text(copy, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(copy);
    sqlite3_finalize(copy);
    if (rc != SQLITE_DONE) return fail(std::string("cannot write ") + path + ": " + sqlite3_errmsg(s.db));
    return true;
}

// Checks a file without changing it: it must be a whole database, have the settings table, and
// hold nothing that loadAll would have to skip for its type. The first check that fails gives the
// reason.
bool UserDefault::isStoreFile(const std::string& path, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return fail(path + " is not a file");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fileUri(path, "mode=ro").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK) {
        // A failed open may still have made a connection, which has to be closed.
        sqlite3_close(db);
        return fail(path + " cannot be opened");
    }
    std::string why;
    // Puts the first column of the first row into out; false means that the statement could not be
    // run or gave no row, and out is then unchanged.
    auto firstText = [db](const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        bool row = false;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            row = true;
        }
        sqlite3_finalize(st);
        return row;
    };
    std::string check, count;
    // integrity_check answers with the single word ok for a whole database; a file that is no
    // database fails to run it at all.
    if (!firstText("PRAGMA integrity_check", check) || check != "ok") {
        why = path + " is not a whole saved game";
    } else if (!firstText(
                   "SELECT count(*) FROM settings WHERE typeof(key) <> 'text' OR type NOT IN (0, 1, 2) "
                   "OR typeof(value) NOT IN ('integer', 'real')",
                   count)) {
        // The count gives a row whenever the query runs, so failing here means that the table or
        // one of its columns is missing.
        why = path + " holds no saved game";
    } else if (count != "0") {
        why = path + " holds " + count + " values the game cannot read";
    }
    sqlite3_close(db);
    // fail returns false, so a reason that is not empty is passed on and makes the result false.
    return why.empty() || fail(why);
}

}  // namespace engine
