/*
 * Sends request codes through the installed host bridge and checks their effect on the director
 * after the next step. The null bridge merely records them, while the desktop bridge turns the
 * exit request into the director's end.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/platform/DesktopHostBridge.h"
#include "engine/platform/HostBridge.h"

using namespace engine;

namespace {

class HostBridgeTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        // Puts the null bridge back, so an installed desktop bridge does not reach the next test.
        HostBridge::setInstance(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(HostBridgeTest, WithoutAHostRequestsAreOnlyNoted) {
    auto* bridge = dynamic_cast<NullHostBridge*>(HostBridge::setInstance(nullptr));
    ASSERT_NE(bridge, nullptr);
    HostBridge::getInstance()->sendRequest(HostBridge::kRequestExit);
    EXPECT_EQ(bridge->requests(), std::vector<int>{0});
    step();
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(HostBridgeTest, DesktopExitRequestEndsTheDirectorAndOtherCodesDoNothing) {
    HostBridge::setInstance(std::make_unique<DesktopHostBridge>());
    HostBridge::getInstance()->sendRequest(1);
    step();
    EXPECT_FALSE(director()->isEnded());
    HostBridge::getInstance()->sendRequest(HostBridge::kRequestExit);
    step();
    EXPECT_TRUE(director()->isEnded());
}

}  // namespace
