/*
 * Draws a particle fire and a motion streak into an offscreen picture, then checks it against a
 * stored image and a few single pixels. Each test builds its node under the fixture's scene, steps
 * time and calls render(), which collects the scene into a draw list and paints it. The fire also
 * depends on seeding the random numbers before the system is created, or its picture would differ
 * between runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/core/EngineFixture.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Golden.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

namespace {

// A soft white dot, as the game's particle picture is.
Texture2D* dot(int size = 16) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres and divided by the radius, so 0 is the middle and 1 the
            // rim. At size 16, pixel (8, 8) gives 0.09 and alpha 232, while the corner gives 1.33,
            // which the clamp turns into alpha 0.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            auto a = static_cast<uint8_t>(255 * std::clamp(1.0f - d, 0.0f, 1.0f));
            // The pitch is in bytes and may include padding, so a row starts at pitch / 4 pixels
            // and not at the width.
            px[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 255, 255, 255, a);
        }
    return Texture2D::createWithSurface(s);
}

class ParticleDrawTest : public engine::testing::EngineTest {
protected:
    void render(int width, int height) {
        out = std::make_unique<OffscreenRenderer>(width, height);
        // The design size equals the picture size, so one scene unit is one pixel.
        out->backend().setDesignSize(Size(static_cast<float>(width), static_cast<float>(height)));
        list = DrawList();
        collectDrawList(scene, list);
        // The checks on dark pixels below rely on this background: red and green 20.
        out->render(list, {20, 20, 30, 255});
    }
    std::unique_ptr<OffscreenRenderer> out;
    DrawList list;
};

TEST_F(ParticleDrawTest, FireAfterOneSecondWithAFixedSeed) {
    ParticleDefinition d;
    d.maxParticles = 80;
    d.life = 1.2f;
    d.lifeVariance = 0.3f;
    d.emissionRate = 60;
    d.angle = 90;
    d.angleVariance = 25;
    d.gravity.speed = 60;
    d.gravity.speedVariance = 15;
    d.gravity.gravity = {10, 0};
    d.sourcePositionVariance = {12, 2};
    d.startColor = {1.0f, 0.6f, 0.1f, 1.0f};
    d.endColor = {0.8f, 0.1f, 0.0f, 0.0f};
    d.startSize = 18;
    d.startSizeVariance = 4;
    d.endSize = 6;
    d.blendDestination = 1;  // additive
    RefPtr<Texture2D> texture = dot();
    seedRandom(42);
    ParticleSystem* fire = ParticleSystem::createWithDefinition(d, texture);
    fire->setPosition(80, 20);
    scene->addChild(fire);
    step(60);
    render(160, 120);
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].blend, BlendMode::Additive);
    // Each particle is a quad of two triangles, six indices, and all of them share one batch.
    EXPECT_EQ(list.batches()[0].indexCount, fire->getParticleCount() * 6);
    EXPECT_TRUE(golden::matches(*out, "particles_fire_1s"));
    // Light where the fire burns, dark far from it.
    Color4B base = out->pixel(80, 120 - 25);
    EXPECT_GT(base.r, 150);
    Color4B far = out->pixel(10, 10);
    EXPECT_LT(far.r, 40);
}

TEST_F(ParticleDrawTest, StreakRibbonSweepsAcrossInItsColour) {
    MotionStreak* streak =
        MotionStreak::create(1.0f, 0, 40, Color3B{43, 214, 227}, static_cast<Texture2D*>(nullptr));
    streak->setPosition(150, 50);
    scene->addChild(streak);
    for (int frame = 0; frame < 20; ++frame) {
        step();
        // Moves after each step, so the streak sees every position: 20 moves of 5 take it from 150
        // to 50.
        streak->setPositionX(streak->getPositionX() - 5);
    }
    // Lets the streak take in the last move before it is drawn.
    step();
    render(160, 100);
    EXPECT_TRUE(golden::matches(*out, "motion_streak"));
    Color4B head = out->pixel(55, 100 - 50);
    EXPECT_NEAR(head.g, 214, 12) << "the fresh end is nearly opaque";
    Color4B tail = out->pixel(148, 100 - 50);
    EXPECT_LT(tail.g, head.g) << "the old end has faded";
    // The ribbon is 40 wide around height 50 and ends at 70; height 80 shows the background's
    // green.
    EXPECT_EQ(out->pixel(100, 100 - 80).g, 20) << "nothing beyond half the stroke";
}

}  // namespace
