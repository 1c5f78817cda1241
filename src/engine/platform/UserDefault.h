#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The key-value settings store, kept in a SQLite file. Every set is written
// at once; a set of the value already stored writes nothing. A damaged file is
// set aside, never deleted; a set the file refuses is kept in memory and
// written again later.
class UserDefault {
public:
    enum class Type { Int, Bool, Float };
    struct StoredValue {
        Type type;
        double value;
    };

    static UserDefault* getInstance();
    // Where the store's file lives; takes effect at the next getInstance().
    // Empty means the user's data directory.
    static void setDataDirectory(const std::string& directory);
    // From the next getInstance() on, the store keeps its values in memory only and no file is
    // read or written: for throwaway runs such as the balance simulator's battles.
    static void setMemoryOnly(bool memoryOnly);
    // Closes the store so the next getInstance() opens the file again.
    static void destroyInstance();

    int getIntegerForKey(const char* key, int defaultValue = 0);
    bool getBoolForKey(const char* key, bool defaultValue = false);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    void setIntegerForKey(const char* key, int value);
    void setBoolForKey(const char* key, bool value);
    void setFloatForKey(const char* key, float value);

    // Runs `sets` as one all-or-nothing write: the values it sets reach the file
    // together or not at all. On false nothing was kept, in the file or in memory,
    // so a caller changes its own state only after a true. Nested calls join the
    // outermost one.
    bool writeTogether(const std::function<void()>& sets);

    // Writes again every set the file refused so far; true when none is left.
    // Closing the store (destroyInstance) does the same once more.
    bool flush();
    // Sets the file has not taken yet.
    unsigned unsavedCount() const;

    // Where the values live: the file, the file opened for reading only (its
    // folder or the file itself is read-only), or memory only, for this run.
    enum class Backing { File, ReadOnly, Memory };
    Backing backing() const;

    // What is stored under the key, or nothing when it is absent.
    std::optional<StoredValue> lookup(const char* key);
    const std::string& filePath() const;
    // Rows the store has written since it was opened, as SQLite counts them.
    long long rowsWritten() const;

    // A consistent copy of the file as it stands (every confirmed write in it)
    // at `path`, which must not exist yet: the player's own backup. False with
    // the reason when the store has no file or the copy cannot be written.
    bool exportTo(const std::string& path, std::string* error);
    // Whether `path` is a whole store file of ours (it opens, passes SQLite's
    // integrity check and holds the settings table with well-typed rows), so
    // it can be put in place of the store; false with the reason otherwise.
    static bool isStoreFile(const std::string& path, std::string* error);

    ~UserDefault();

private:
    UserDefault(const std::string& directory, bool memoryOnly);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
