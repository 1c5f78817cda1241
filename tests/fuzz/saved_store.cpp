// The saved store's values as the game loads them. Each input line is a row
// of the store's settings table, "KEY<TAB>TYPE<TAB>VALUE": TYPE and VALUE go
// in as an integer or a real where they read as one, as NULL for "null", as
// a blob after a leading "x:", and as text otherwise, so any key can hold any
// kind of value, text where a number is expected included. The store is then
// opened from its file and the game plays on it: the main menu loads every
// key, the login award checks the day, the map, the shop's three pages, the
// mercenary camp, the daily mission and the achievements show what is owned,
// and a level runs with the bot.
#include <sqlite3.h>

#include <charconv>
#include <filesystem>

#include "FuzzGame.h"
#include "engine/platform/UserDefault.h"

namespace {

void bindField(sqlite3_stmt* st, int column, const std::string& text) {
    long long whole = 0;
    const char* end = text.data() + text.size();
    if (auto [p, ec] = std::from_chars(text.data(), end, whole);
        ec == std::errc() && p == end && !text.empty()) {
        sqlite3_bind_int64(st, column, whole);
        return;
    }
    char* stop = nullptr;
    const double real = std::strtod(text.c_str(), &stop);
    if (!text.empty() && stop == text.c_str() + text.size()) {
        sqlite3_bind_double(st, column, real);
    } else if (text == "null") {
        sqlite3_bind_null(st, column);
    } else if (text.starts_with("x:")) {
        sqlite3_bind_blob(st, column, text.data() + 2, static_cast<int>(text.size() - 2), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_text(st, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

void writeStore(const std::string& file, std::string_view rows) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file + suffix);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) __builtin_trap();
    sqlite3_exec(db,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                 "BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, type, value) VALUES (?1, ?2, ?3)", -1,
                       &insert, nullptr);
    size_t start = 0;
    while (start < rows.size()) {
        size_t end = rows.find('\n', start);
        if (end == std::string_view::npos) end = rows.size();
        const std::string_view line = rows.substr(start, end - start);
        start = end + 1;
        const size_t tab1 = line.find('\t');
        const size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        sqlite3_bind_text(insert, 1, line.data(), static_cast<int>(tab1), SQLITE_TRANSIENT);
        bindField(insert, 2, std::string(line.substr(tab1 + 1, tab2 - tab1 - 1)));
        bindField(insert, 3, std::string(line.substr(tab2 + 1)));
        sqlite3_step(insert);  // a NULL type or key is refused by the table, as it would be by the game
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return -1;
    static const std::string dir = [] {
        const std::string d = fuzz::workDir() + "/store";
        std::filesystem::create_directories(d);
        return d;
    }();
    fuzz::freshStart(dir);  // closes the store of the last input before its file is replaced
    engine::UserDefault::destroyInstance();
    writeStore(dir + "/settings.sqlite", {reinterpret_cast<const char*>(data), size});
    fuzz::FrameBudget budget(900);
    const std::string level = std::to_string(2 + size % 8);
    fuzz::runScript(
        "launch\nframes 30\nkey back\nframes 2\ntap 400 144\nframes 2\nstep 1\n"
        // the shop's gun, item and strike pages (a buy on each), then back to the map
        "tap 40 444\nframes 2\ntap 120 248\nframes 1\ntap 284 242\nframes 1\n"
        "tap 344 441\nframes 2\ntap 120 63\nframes 1\ntap 488 441\nframes 2\ntap 598 57\nframes 1\n"
        "tap 765 443\nframes 2\n"
        // the mercenary camp over the map: hire, take along, upgrade
        "tap 570 95\nframes 2\ntap 532 72\nframes 1\ntap 680 343\nframes 1\ntap 680 232\nframes 5\n"
        "tap 738 439\nframes 2\n"
        // the daily mission (its reward taken if due) and the achievements over the map
        "tap 75 386\nframes 5\ntap 400 180\nframes 2\nkey back\nframes 2\n"
        "tap 728 391\nframes 5\nkey back\nframes 2\n"
        // a level, played by the bot
        "start-level " +
        level + "\nautoplay on\nstep 8\n");
    return 0;
}
