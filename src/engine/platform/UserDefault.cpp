#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "settings.sqlite";

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::string& configuredDirectory() {
    static std::string directory;
    return directory;
}

bool& directoryChanged() {
    static bool changed = false;
    return changed;
}

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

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
    return a.type == b.type && std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
}

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

enum class OpenResult { Ok, Damaged, Unavailable };

// Only a file that is not a store of ours is set aside; a locked or unreadable one is left alone.
OpenResult classify(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR
               ? OpenResult::Damaged
               : OpenResult::Unavailable;
}

int toInt(double v) {
    if (!(v > -2147483648.0)) return v != v ? 0 : INT32_MIN;
    if (v >= 2147483647.0) return INT32_MAX;
    return static_cast<int>(v);
}

}  // namespace

struct UserDefault::Impl {
    std::string directory;
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // What the game has set, so reads and unchanged writes never touch the file.
    std::unordered_map<std::string, StoredValue, StringHash, std::equal_to<>> mirror;
    // Keys whose last write failed; an equal set retries them instead of being skipped.
    std::unordered_set<std::string, StringHash, std::equal_to<>> unsaved;
    // Inside writeTogether: the mirror's values before the batch, to restore on failure.
    bool inBatch = false;
    bool batchFailed = false;
    std::vector<std::pair<std::string, std::optional<StoredValue>>> batchUndo;

    ~Impl() { close(); }

    void close() {
        sqlite3_finalize(upsert);
        upsert = nullptr;
        sqlite3_close(db);
        db = nullptr;
    }

    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // Opens the file and reads every row into the mirror.
    OpenResult open(const std::string& file) {
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
            // WAL with NORMAL sync: each set is committed at once and survives the program dying.
            const char* steps[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema};
            for (const char* sql : steps)
                if ((rc = exec(sql)) != SQLITE_OK) break;
        }
        if (rc == SQLITE_OK) rc = loadAll();
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        close();
        mirror.clear();
        return classify(rc);
    }

    int loadAll() {
        sqlite3_stmt* select = nullptr;
        int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &select, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            int type = sqlite3_column_int(select, 1);
            if (!key || type < 0 || type > static_cast<int>(Type::Float)) continue;  // a row we never write
            mirror[key] = StoredValue{static_cast<Type>(type), sqlite3_column_double(select, 2)};
        }
        sqlite3_finalize(select);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    bool write(const char* key, const StoredValue& v) {
        if (!upsert) return false;
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert, 2, static_cast<int>(v.type));
        if (v.type == Type::Float)
            sqlite3_bind_double(upsert, 3, v.value);
        else
            sqlite3_bind_int64(upsert, 3, static_cast<sqlite3_int64>(v.value));
        int rc = sqlite3_step(upsert);
        sqlite3_reset(upsert);
        return rc == SQLITE_DONE;
    }

    void set(const char* key, StoredValue v) {
        if (!key) return;
        auto it = mirror.find(std::string_view(key));
        if (it != mirror.end() && sameValue(it->second, v) && !unsaved.contains(std::string_view(key)))
            return;
        if (inBatch) {
            batchUndo.emplace_back(key, it != mirror.end() ? std::optional<StoredValue>(it->second) : std::nullopt);
            if (!write(key, v)) batchFailed = true;
        } else if (write(key, v)) {
            if (auto u = unsaved.find(std::string_view(key)); u != unsaved.end()) unsaved.erase(u);
        } else if (unsaved.emplace(key).second) {
            std::fprintf(stderr, "settings: could not save \"%s\": %s\n", key,
                         db ? sqlite3_errmsg(db) : "no store");
        }
        if (it != mirror.end())
            it->second = v;
        else
            mirror.emplace(key, v);
    }

    const StoredValue* find(const char* key) const {
        if (!key) return nullptr;
        auto it = mirror.find(std::string_view(key));
        return it == mirror.end() ? nullptr : &it->second;
    }
};

namespace {

// Moves a damaged store (and its journal files) out of the way under a name that is not taken yet.
void setAside(const std::string& file) {
    std::error_code ec;
    std::string target = file + ".damaged";
    for (int n = 1; fs::exists(target, ec); ++n) target = file + ".damaged." + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        fs::remove(file, ec);
        std::fprintf(stderr, "settings: removed damaged store %s\n", file.c_str());
    } else {
        std::fprintf(stderr, "settings: damaged store moved to %s\n", target.c_str());
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = file + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, target + suffix, ec);
        if (ec) fs::remove(side, ec);
    }
}

}  // namespace

UserDefault::UserDefault(const std::string& directory) : impl_(std::make_unique<Impl>()) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    impl_->directory = directory;
    impl_->path = (fs::path(directory) / kFileName).string();
    OpenResult result = impl_->open(impl_->path);
    if (result == OpenResult::Ok) return;
    if (result == OpenResult::Damaged) {
        setAside(impl_->path);
        if (impl_->open(impl_->path) == OpenResult::Ok) return;
    }
    // The directory cannot hold a store: play goes on with settings kept for this run only.
    std::fprintf(stderr, "settings: cannot open %s, settings will not be kept\n", impl_->path.c_str());
    impl_->open(":memory:");
}

UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    auto& instance = instanceSlot();
    if (instance && !directoryChanged()) return instance.get();  // the per-frame path: no look-ups
    directoryChanged() = false;
    const std::string& wanted = configuredDirectory();
    std::string directory = wanted.empty() ? defaultDataDirectory() : wanted;
    if (instance && instance->impl_->directory != directory) instance.reset();
    if (!instance) instance.reset(new UserDefault(directory));
    return instance.get();
}

void UserDefault::setDataDirectory(const std::string& directory) {
    configuredDirectory() = directory;
    directoryChanged() = true;
}

void UserDefault::destroyInstance() { instanceSlot().reset(); }

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const StoredValue* v = impl_->find(key);
    return v ? toInt(v->value) : defaultValue;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const StoredValue* v = impl_->find(key);
    return v ? v->value != 0.0 : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    const StoredValue* v = impl_->find(key);
    return v ? static_cast<float>(v->value) : defaultValue;
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    impl_->set(key, {Type::Int, double(value)});
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    impl_->set(key, {Type::Bool, value ? 1.0 : 0.0});
}

void UserDefault::setFloatForKey(const char* key, float value) {
    impl_->set(key, {Type::Float, double(value)});
}

bool UserDefault::writeTogether(const std::function<void()>& sets) {
    Impl& s = *impl_;
    if (s.inBatch) {
        sets();
        return !s.batchFailed;
    }
    s.inBatch = true;
    s.batchFailed = !s.db || s.exec("BEGIN IMMEDIATE") != SQLITE_OK;
    s.batchUndo.clear();
    sets();
    if (!s.batchFailed && s.exec("COMMIT") != SQLITE_OK) s.batchFailed = true;
    bool ok = !s.batchFailed;
    if (!ok) {
        if (s.db && !sqlite3_get_autocommit(s.db)) s.exec("ROLLBACK");
        for (auto it = s.batchUndo.rbegin(); it != s.batchUndo.rend(); ++it) {
            if (it->second)
                s.mirror[it->first] = *it->second;
            else
                s.mirror.erase(it->first);
        }
        std::fprintf(stderr, "settings: a grouped write was refused: %s\n", s.db ? sqlite3_errmsg(s.db) : "no store");
    }
    s.inBatch = false;
    s.batchFailed = false;
    s.batchUndo.clear();
    return ok;
}

std::optional<UserDefault::StoredValue> UserDefault::lookup(const char* key) {
    const StoredValue* v = impl_->find(key);
    return v ? std::optional<StoredValue>(*v) : std::nullopt;
}

const std::string& UserDefault::filePath() const { return impl_->path; }

long long UserDefault::rowsWritten() const { return impl_->db ? sqlite3_total_changes64(impl_->db) : 0; }

}  // namespace engine
