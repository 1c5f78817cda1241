/*
 * Drives particle systems through the fixture's stepped engine and checks what they load, how many
 * particles live, where they are drawn and when they end. The fixture writes a particle file and
 * its texture under a resource root, and smoke() builds a system from them and adds it to the
 * scene, where step() ticks it. The expected counts follow from sixty steps to the second and the
 * rates in the particle file. Tests that compare runs seed the shared random generator first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Random.h"
#include "engine/core/EngineFixture.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/ImageFiles.h"
#include "engine/resources/TextureCache.h"

using namespace engine;

namespace {

// Smoke that rises slowly: 50 particles a second, each living two seconds.
const char* kSmoke = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>100</integer>
  <key>duration</key><real>-1</real>
  <key>particleLifespan</key><real>2</real>
  <key>angle</key><real>90</real><key>angleVariance</key><real>20</real>
  <key>speed</key><real>40</real><key>speedVariance</key><real>10</real>
  <key>sourcePositionVariancex</key><real>10</real>
  <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
  <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>20</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>smoke.png</string>
</dict></plist>)";

class ParticleSystemTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        images.writePng("tx/smoke.png", 32, 32);
        std::ofstream(images.path("tx/Cover.plist")) << kSmoke;
        // Well-formed XML with an array where the dictionary of settings belongs, so loading fails
        // on the content.
        std::ofstream(images.path("tx/broken.plist")) << "<plist><array/></plist>";
        FileUtils::getInstance()->setResourceRoot(images.root());
    }
    void TearDown() override {
        EngineTest::TearDown();
        TextureCache::getInstance()->resetForTests();
    }
    // The position counts within the parent; without a parent the system joins the scene.
    ParticleSystem* smoke(Point at, Node* parent = nullptr) {
        ParticleSystem* system = ParticleSystem::create("tx/Cover.plist");
        EXPECT_NE(system, nullptr);
        system->setPosition(at);
        (parent ? parent : scene)->addChild(system);
        return system;
    }
    engine::testing::ImageFiles images;
};

TEST_F(ParticleSystemTest, LoadsItsFileAndTheTextureBesideIt) {
    ParticleSystem* system = smoke({100, 100});
    EXPECT_NE(system->getTexture(), nullptr);
    // The particle file names just smoke.png; the key shows that the name was resolved against the
    // folder of the plist.
    EXPECT_EQ(system->getTexture(), TextureCache::getInstance()->textureForKey("tx/smoke.png"));
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(ParticleSystem::create("tx/none.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("tx/broken.plist"), nullptr);
}

TEST_F(ParticleSystemTest, TheGamesOwnParticleFilesLoadAndRunEndlessly) {
    FileUtils::getInstance()->setResourceRoot(KORDO_RES_DIR);
    for (const char* path : {"tx/Cover.plist", "tx/shoot.plist", "tx/flare.plist"}) {
        ParticleSystem* system = ParticleSystem::create(path);
        ASSERT_NE(system, nullptr) << path;
        EXPECT_NE(system->getTexture(), nullptr) << path;
        EXPECT_EQ(system->emitter().definition().duration, ParticleDefinition::kEndless) << path;
        scene->addChild(system);
        step(300);
        EXPECT_TRUE(system->isActive()) << path;
        EXPECT_GT(system->getParticleCount(), 0u) << path;
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EndlessSystemFillsUpAndKeepsGoing) {
    ParticleSystem* system = smoke({100, 100});
    step(60);
    // Sixty steps are one second, so 50 particles were born and none has reached its two seconds
    // yet. The margin of 2 allows for rounding at the step borders.
    EXPECT_NEAR(system->getParticleCount(), 50u, 2u);
    step(600);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(system->getParticleCount(), 100u, 2u) << "two seconds of life at fifty a second";
}

TEST_F(ParticleSystemTest, FrozenWhileTheDirectorIsPaused) {
    ParticleSystem* system = smoke({100, 100});
    step(30);
    auto before = system->drawnParticles();
    director()->pause();
    step(60);
    auto during = system->drawnParticles();
    ASSERT_EQ(during.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(during[i].center, before[i].center);
    director()->resume();
    step();
    // Index 0 is still the same particle: 31 running steps are about half a second, so none of the
    // two-second lives has ended.
    EXPECT_NE(system->drawnParticles()[0].center, before[0].center);
}

TEST_F(ParticleSystemTest, ParticlesStayWhereEmittedWhileTheNodeMovesOn) {
    // A trail: the emitter is the child of a moving, scaled node.
    Node* rocket = Node::create();
    rocket->setScale(0.2f);
    scene->addChild(rocket);
    ParticleSystem* trail = smoke({0, 0}, rocket);
    step(10);
    auto laid = trail->drawnParticles();
    ASSERT_FALSE(laid.empty());
    rocket->setPosition(300, 200);
    auto after = trail->drawnParticles();
    EXPECT_NEAR(after[0].center.x, laid[0].center.x, 1e-3) << "left behind, not carried along";
    EXPECT_NEAR(after[0].center.y, laid[0].center.y, 1e-3);
    EXPECT_FLOAT_EQ(after[0].size, 20 * 0.2f) << "but drawn at the node's scale";
    step();
    // At 50 a second ten steps make 8.3 particles and eleven make 9.2, so this one step brings the
    // ninth. The bound of 250 leaves room around x 300 for the sideways spread at birth.
    EXPECT_GT(trail->drawnParticles().back().center.x, 250) << "new ones are born where the node is now";

    trail->setPositionType(ParticleSystem::PositionType::Grouped);
    Point grouped = trail->drawnParticles()[0].center;
    rocket->setPosition(400, 200);
    // The rocket moves from x 300 to 400. Its scale of 0.2 shrinks what lies inside it, not its
    // own position, so the particle shifts by the full 100.
    EXPECT_NEAR(trail->drawnParticles()[0].center.x, grouped.x + 100, 1e-3) << "grouped ones move along";
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [&](uint32_t seed) {
        seedRandom(seed);
        ParticleSystem* system = smoke({400, 100});
        step(60);
        auto out = system->drawnParticles();
        // A system left in the scene would go on drawing random numbers during the next run, and
        // equal seeds would give different particles.
        system->removeFromParent();
        return out;
    };
    auto a = run(5), b = run(5), c = run(6);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].center, b[i].center);
    EXPECT_NE(a[0].center, c[0].center);
}

TEST_F(ParticleSystemTest, UnseenParticlesStandStillButLiveDieAndDrawAsSeenOnes) {
    // What a run that never draws keeps: the count, and the random draws the game shares.
    auto run = [&](bool unseen) {
        Director::getInstance()->setPicturesUnseen(unseen);
        seedRandom(9);
        ParticleSystem* system = smoke({400, 100});
        step(150);  // past the first particles' two-second life
        // A braced list is evaluated from left to right, so the count is taken first, then one
        // number from the shared generator. That number matches between two runs if both made the
        // same draws before it.
        struct Outcome {
            size_t count;
            float nextDraw;
            std::vector<ParticleSystem::DrawnParticle> drawn;
        } out{system->drawnParticles().size(), random01(), system->drawnParticles()};
        system->removeFromParent();
        Director::getInstance()->setPicturesUnseen(false);
        return out;
    };
    const auto seen = run(false), unseen = run(true);
    EXPECT_EQ(unseen.count, seen.count);
    EXPECT_EQ(unseen.nextDraw, seen.nextDraw) << "the same draws, so the battle goes on the same";
    ASSERT_FALSE(unseen.drawn.empty());
    // The particle file spreads births along x and gives no spread for y, so unmoved particles
    // share one height and the first can stand for them all.
    const float bornAt = unseen.drawn[0].center.y;
    for (const auto& p : unseen.drawn) EXPECT_EQ(p.center.y, bornAt) << "no particle has risen";
    EXPECT_GT(seen.drawn[0].center.y, bornAt) << "seen smoke rises";
}

TEST_F(ParticleSystemTest, LimitedSystemRemovesItselfWhenAskedAndRemovalEndsAnySystem) {
    // Emission lasts 0.25 seconds at 20 a second, about 5 particles and below the limit of 10. The
    // last is gone by 0.25 + 0.5 = 0.75 seconds, or 45 steps: after 20 steps some still live,
    // after 60 the system has taken itself out.
    ParticleDefinition d;
    d.maxParticles = 10;
    d.emissionRate = 20;
    d.life = 0.5f;
    d.duration = 0.25f;
    ParticleSystem* burst = ParticleSystem::createWithDefinition(d, nullptr);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst);
    step(20);
    EXPECT_EQ(burst->getParent(), scene) << "still showing its last particles";
    step(40);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    ParticleSystem* endless = smoke({100, 100});
    step(5);
    endless->removeFromParent();
    step(5);  // nothing left to tick: the sanitizer build would catch a dangling update
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
