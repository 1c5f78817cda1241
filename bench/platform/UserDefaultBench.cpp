/*
 * Times single calls on the settings store: rewriting an equal float, writing a new integer and
 * reading one back. Each benchmark first points the store at a temporary directory of its own
 * process, then fetches the instance, and the guard object undoes both at the end.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/UserDefault.h"

using engine::UserDefault;
namespace fs = std::filesystem;

namespace {

// The battle saves the armour value every frame; an unchanged one must cost next to nothing.
struct StoreInTempDir {
    StoreInTempDir() : dir(fs::temp_directory_path() / ("kordo-bench-settings-" + std::to_string(getpid()))) {
        UserDefault::setDataDirectory(dir.string());
    }
    // The instance goes first, then the path is reset and the directory deleted.
    ~StoreInTempDir() {
        UserDefault::destroyInstance();
        UserDefault::setDataDirectory("");
        fs::remove_all(dir);
    }
    fs::path dir;
};

void BM_SetUnchangedFloat(benchmark::State& state) {
    StoreInTempDir store;
    UserDefault* s = UserDefault::getInstance();
    // Primes the key, so that no timed write changes its value.
    s->setFloatForKey("ArmorBlood", 75.0f);
    for (auto _ : state) s->setFloatForKey("ArmorBlood", 75.0f);
}
BENCHMARK(BM_SetUnchangedFloat);

void BM_SetChangedInt(benchmark::State& state) {
    StoreInTempDir store;
    UserDefault* s = UserDefault::getInstance();
    int coin = 0;
    // Incremented before the call, so each write differs from the one before.
    for (auto _ : state) s->setIntegerForKey("coin", ++coin);
}
BENCHMARK(BM_SetChangedInt);

void BM_GetInt(benchmark::State& state) {
    StoreInTempDir store;
    UserDefault* s = UserDefault::getInstance();
    s->setIntegerForKey("coin", 42);
    for (auto _ : state) benchmark::DoNotOptimize(s->getIntegerForKey("coin"));
}
BENCHMARK(BM_GetInt);

}  // namespace
