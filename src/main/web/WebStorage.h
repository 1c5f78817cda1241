#pragma once

#include <string>

// Keeps the saved game in the browser. The page mounts the store's folder
// on the browser's own database before the game starts; this side tells the
// page when the store has changed, so every write the game confirmed in a
// frame is handed to the browser at the end of that frame (the page coalesces
// overlapping hand-overs and hands over once more when it goes hidden).
class WebStorage {
public:
    static constexpr const char* kFolder = "/save";

    // End of every frame: hands the folder over when the store wrote rows.
    static void afterFrame();
    // At once, whatever the store did.
    static void flushNow();

    // The player's backup: a copy of the store at `path`. Empty on success,
    // otherwise what went wrong.
    static std::string exportTo(const std::string& path);
    // Puts the store file at `path` in place of the saved game after checking
    // that it is one; the store is closed, so the page reloads afterwards.
    // Empty on success, otherwise what is wrong with the file.
    static std::string importFrom(const std::string& path);
};
