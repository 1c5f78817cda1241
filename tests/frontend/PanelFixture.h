#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/nodes/Sprite.h"
#include "hud/ResultFixture.h"
#include "state/SavedProgress.h"

// The front-end panels on a plain running scene, with a calendar the test
// sets. `restart` is the next run of the program: the store is opened again
// from its file and the saved progress loaded into fresh globals.
class PanelFixture : public ResultFixture {
protected:
    void TearDown() override {
        engine::Clock::shared().useSystemTime();
        ResultFixture::TearDown();
    }

    static void setDate(int year, int month, int day) {
        engine::Clock::shared().setManualTime({year, month, day, 9, 30, 0});
    }
    static void restart() {
        reopen();
        resetGlobals();
        loadSavedProgress();
    }

    // Makes the store's file refuse any write of `key`, as a full disk would:
    // a grouped write that touches it fails as a whole.
    static void refuseWritesOf(const std::string& key) {
        sqlite3* outside = nullptr;
        ASSERT_EQ(sqlite3_open(store()->filePath().c_str(), &outside), SQLITE_OK);
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string sql = std::string("CREATE TRIGGER refuse_") + when + " BEFORE " + when +
                                    " ON settings WHEN NEW.key = '" + key +
                                    "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
            ASSERT_EQ(sqlite3_exec(outside, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(outside);
    }

    // Whether the node is a sprite of this picture (a path under the resource root).
    static bool shows(const engine::Node* node, const std::string& image) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() && sprite->getTexture()->getPath().ends_with("/" + image);
    }
    // The children of `parent` that are sprites of this picture.
    static std::vector<engine::Sprite*> pictures(const engine::Node* parent, const std::string& image) {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : parent->getChildren())
            if (shows(child, image)) found.push_back(static_cast<engine::Sprite*>(child));
        return found;
    }
};
