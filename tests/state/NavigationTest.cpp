/*
 * Checks that goToLoadingScreen replaces the running scene with one holding the installed screen,
 * and that without a maker it leaves the scene alone and logs one line. The change is looked at
 * only after step has run.
 */
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "frontend/TexturnLoad.h"
#include "hud/ResultFixture.h"
#include "state/Navigation.h"

namespace {

class NavigationTest : public ResultFixture {
protected:
    // The installed sink writes to log_ through this fixture, so the earlier sink has to be back
    // before the fixture is destroyed.
    void TearDown() override {
        engine::setLogSink(previous_);
        ResultFixture::TearDown();
    }
    void captureLog() {
        previous_ = engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    std::vector<std::string> log_;

private:
    engine::LogSink previous_;
};

TEST_F(NavigationTest, GoesToTheInstalledLoadingScreen) {
    goToLoadingScreen();
    step();
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, scene());
    ASSERT_EQ(running->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<TexturnLoad*>(running->getChildren().front()), nullptr);
}

TEST_F(NavigationTest, WithoutALoadingScreenTheSceneStaysAndTheLogSaysSo) {
    captureLog();
    setLoadingScreenMaker(nullptr);
    goToLoadingScreen();
    step();
    EXPECT_EQ(director()->getRunningScene(), scene());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_.front().find("no loading screen"), std::string::npos);
}

}  // namespace
