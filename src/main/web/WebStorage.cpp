#include "main/web/WebStorage.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;

namespace {

long long rowsHandedOver = 0;

void handOver() {
    EM_ASM({ if (Module.kordoSyncStore) Module.kordoSyncStore(); });
}

}  // namespace

void WebStorage::afterFrame() {
    const long long rows = engine::UserDefault::getInstance()->rowsWritten();
    if (rows == rowsHandedOver) return;
    rowsHandedOver = rows;
    handOver();
}

void WebStorage::flushNow() {
    engine::UserDefault::getInstance()->flush();
    rowsHandedOver = engine::UserDefault::getInstance()->rowsWritten();
    handOver();
}

std::string WebStorage::exportTo(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    std::string error;
    if (!engine::UserDefault::getInstance()->exportTo(path, &error)) return error;
    return {};
}

std::string WebStorage::importFrom(const std::string& path) {
    std::string error;
    if (!engine::UserDefault::isStoreFile(path, &error)) return error;
    const std::string target = engine::UserDefault::getInstance()->filePath();
    if (target.empty()) return "the progress is kept in memory only this run";
    std::error_code ec;
    const std::string incoming = target + ".incoming";
    if (!fs::copy_file(path, incoming, fs::copy_options::overwrite_existing, ec))
        return "cannot copy the file: " + ec.message();
    // Closing checkpoints the journal into the old file; the new one then
    // takes its place in one rename. The game stops stepping so nothing of the
    // old progress is written into the new store before the page reloads.
    emscripten_pause_main_loop();
    engine::UserDefault::destroyInstance();
    for (const char* side : {"-wal", "-shm", "-journal"}) fs::remove(target + side, ec);
    fs::rename(incoming, target, ec);
    if (ec) {
        emscripten_resume_main_loop();
        return "cannot replace the saved game: " + ec.message();
    }
    handOver();
    return {};
}
