#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "frontend/TexturnLoad.h"
#include "state/globals.h"

// A test with its own empty settings store and the globals at their initial
// values, as on a fresh install.
class FreshStore : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kordo-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataDirectory(dir_);
        resetGlobals();
        TexturnLoad::installAsLoadingScreen();  // as start-up does
    }
    void TearDown() override {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setDataDirectory("");
        resetGlobals();
        engine::AutoreleasePool::instance().drain();  // as the end of a frame would
        std::filesystem::remove_all(dir_);
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // What the store holds under `key` as a number, or -999 when absent.
    static double stored(const char* key) {
        auto value = store()->lookup(key);
        return value ? value->value : -999;
    }
    // Opens the store again from its file, as the next run would.
    static void reopen() { engine::UserDefault::destroyInstance(); }

    const std::string& dataDir() const { return dir_; }

private:
    std::string dir_;
};
