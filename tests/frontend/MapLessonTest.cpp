// The opening lesson on the level map of a new player, through real taps.
#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "frontend/GuanKa.h"
#include "hud/TeachLayer.h"
#include "state/SavedProgress.h"
#include "state/globals.h"

namespace {

// Lies on a level marker, so a tap that the lesson let through would open a card.
constexpr engine::Point kFirstMarker{210, 285};

class MapLesson : public FrontEnd {
protected:
    // Loads the saved progress before the scene is built, so a second open() goes by the stored
    // lesson flag and not by a global left over.
    GuanKa* open() {
        loadSavedProgress();
        director()->runWithScene(GuanKa::scene());
        frames(1);
        return screen<GuanKa>();
    }
    static TeachLayer* lessonOn(GuanKa* map) {
        for (engine::Node* child : map->getChildren())
            if (auto* lesson = dynamic_cast<TeachLayer*>(child)) return lesson;
        return nullptr;
    }
};

TEST_F(MapLesson, ANewPlayerIsToldOnceAndPointedAtTheFirstLevel) {
    store()->setBoolForKey("isFirstTeach", true);
    GuanKa* map = open();
    ASSERT_NE(map, nullptr);
    TeachLayer* lesson = lessonOn(map);
    ASSERT_NE(lesson, nullptr);
    EXPECT_EQ(lesson->getZOrder(), 500);
    EXPECT_EQ(lesson->kind(), 0);

    // Every tap, even on the first level's marker, goes to the dialogue.
    int taps = 0;
    // The finger is tested first, so taps counts just the taps made: 8 when it appears after four
    // lines of two taps. If it never came, the loop would stop after 12 taps with taps at 13.
    while (lesson->finger() == nullptr && taps++ < 12) {
        tap(kFirstMarker);
        frames(1);
    }
    EXPECT_EQ(taps, 8) << "four lines, each completed and then gone on from";
    EXPECT_EQ(map->openCard(), nullptr);
    ASSERT_NE(lesson->finger(), nullptr);
    // The lesson counts as told once the finger shows, before the closing tap.
    EXPECT_FALSE(IS_FIRST_TEACH);
    EXPECT_EQ(stored("isFirstTeach"), 0);

    tap(kFirstMarker);
    frames(1);
    EXPECT_EQ(lessonOn(map), nullptr) << "the last tap closes the dialogue with its finger";
    EXPECT_EQ(map->openCard(), nullptr) << "the closing tap opens nothing";
    tap(kFirstMarker);
    frames(1);
    EXPECT_NE(map->openCard(), nullptr) << "the map answers again";

    director()->resetForTests();
    EXPECT_EQ(lessonOn(open()), nullptr) << "told once only";
}

}  // namespace
