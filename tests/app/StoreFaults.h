#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

// Failure injection for the settings store: a second connection to its file
// that makes SQLite refuse every write of one key, as a full disk or a failing
// sector would refuse the middle of a grouped booking.
inline void refuseWritesOf(const std::string& storeFile, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile.c_str(), &db), SQLITE_OK);
    const std::string quoted = "'" + key + "'";  // test keys carry no quotes
    const std::string sql =
        "CREATE TRIGGER IF NOT EXISTS refuse_insert_" + key +
        " BEFORE INSERT ON settings WHEN NEW.key = " + quoted +
        " BEGIN SELECT RAISE(ABORT, 'refused'); END;" + "CREATE TRIGGER IF NOT EXISTS refuse_update_" + key +
        " BEFORE UPDATE ON settings WHEN NEW.key = " + quoted + " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// What the file itself holds under `key`, read past the store's memory.
inline std::optional<double> valueInFile(const std::string& storeFile, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<double> out;
    if (sqlite3_open_v2(storeFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_double(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}
