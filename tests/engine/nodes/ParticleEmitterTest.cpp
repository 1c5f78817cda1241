/*
 * Checks how particle definitions are read from plist text and how an emitter turns them into
 * moving particles. A definition comes from `fromPlist` or `exact()` and goes into an emitter
 * together with a source of random numbers; the tests then step `update` by hand and read the pool
 * back. Time is just the step passed to `update`, so lives, rates and paths can be worked out on
 * paper. Most emitters draw a constant; the last two tests use seeded generators, where the number
 * of draws matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <tuple>

#include "engine/nodes/ParticleDefinition.h"
#include "engine/nodes/ParticleEmitter.h"

using engine::ParticleDefinition;
using engine::ParticleEmitter;
using engine::Point;

namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>";
}

// No emissionRate is given, so it has to be derived: 40 particles over a lifespan of 2 s make 20 a
// second. The seeded tests rely on the variances here for births that differ.
const std::string kSmoke = plist(R"(
    <key>maxParticles</key><integer>40</integer>
    <key>duration</key><real>-1</real>
    <key>particleLifespan</key><real>2</real><key>particleLifespanVariance</key><real>0.5</real>
    <key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
    <key>emitterType</key><integer>0</integer>
    <key>gravityx</key><real>0</real><key>gravityy</key><real>-20</real>
    <key>speed</key><real>30</real><key>speedVariance</key><real>5</real>
    <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
    <key>startColorBlue</key><real>0.25</real><key>startColorAlpha</key><real>1</real>
    <key>finishColorAlpha</key><real>0</real>
    <key>startParticleSize</key><real>32</real><key>finishParticleSize</key><real>64</real>
    <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
    <key>rotationIsDir</key><true/>
    <key>textureFileName</key><string>smoke.png</string>)");

// A definition with no randomness, so every particle follows the same law.
ParticleDefinition exact() {
    // At 8 a second a birth falls due every 0.125 s, which a float holds exactly, so a step of
    // 0.125 yields one birth with no rounding doubt. Changing the rate or the life changes the
    // counts and times the tests expect.
    ParticleDefinition d;
    d.maxParticles = 5;
    d.emissionRate = 8;
    d.life = 1.0f;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 0};
    d.startSize = 10;
    d.endSize = 30;
    return d;
}

// A draw r puts a varied value at base + variance * (2r - 1): 0.5 gives the base itself, 0 the
// lower bound and 0.75 half the variance above the base.
ParticleEmitter::RandomSource constant(float r) {
    return [r] { return r; };
}

TEST(ParticleDefinition, ReadsAGravityModeFile) {
    auto d = ParticleDefinition::fromPlist(kSmoke, "tx/Cover.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->maxParticles, 40);
    EXPECT_EQ(d->duration, ParticleDefinition::kEndless);
    EXPECT_FLOAT_EQ(d->emissionRate, 20.0f) << "refills the pool once per lifespan";
    EXPECT_EQ(d->mode, ParticleDefinition::Mode::Gravity);
    EXPECT_EQ(d->gravity.gravity, Point(0, -20));
    EXPECT_FLOAT_EQ(d->gravity.speedVariance, 5);
    EXPECT_TRUE(d->gravity.rotationIsDirection);
    EXPECT_FLOAT_EQ(d->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d->endColor.a, 0.0f);
    EXPECT_FLOAT_EQ(d->endSize, 64);
    EXPECT_TRUE(d->isAdditive());
    EXPECT_EQ(d->texturePath, "tx/smoke.png") << "found beside the plist";
}

TEST(ParticleDefinition, ReadsARadiusModeFileWithItsOwnRate) {
    auto d = ParticleDefinition::fromPlist(plist(R"(
        <key>maxParticles</key><integer>10</integer><key>emissionRate</key><real>3.5</real>
        <key>emitterType</key><integer>1</integer>
        <key>maxRadius</key><real>50</real><key>minRadius</key><real>5</real>
        <key>rotatePerSecond</key><real>90</real><key>duration</key><real>0.5</real>
        <key>textureFileName</key><string>../UI/whitePoint.png</string>)"),
                                           "tx/flare.plist");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mode, ParticleDefinition::Mode::Radius);
    // A rate named in the file is taken as it is, not worked out from the pool and the lifespan.
    EXPECT_FLOAT_EQ(d->emissionRate, 3.5f);
    EXPECT_FLOAT_EQ(d->radius.startRadius, 50);
    EXPECT_FLOAT_EQ(d->radius.endRadius, 5);
    EXPECT_FLOAT_EQ(d->duration, 0.5f);
    EXPECT_FALSE(d->isAdditive());
    EXPECT_EQ(d->texturePath, "UI/whitePoint.png")
        << "named from the plist's folder, kept in the resource form";
}

TEST(ParticleDefinition, RejectsTextThatIsNotAParticleFile) {
    // The last text is well formed and still refused: it names an angle but no maxParticles, a key
    // that each accepted text in these tests has. The third is cut off before its closing tags.
    for (const std::string& text : {std::string(), std::string("<html><body/></html>"),
                                    std::string("<plist><dict>"), plist("<key>angle</key><real>3</real>")})
        EXPECT_FALSE(ParticleDefinition::fromPlist(text, "tx/x.plist")) << text;
}

TEST(ParticleEmitter, EmitsAtItsRateUpToThePoolSize) {
    ParticleEmitter e(exact(), constant(0.5f));
    // Two births fit in each step, so the counts would go 2, 4, 6, and the pool of 5 cuts the last
    // one short. With a life of 1 s nothing dies within these 0.75 s.
    e.update(0.25f, {});
    EXPECT_EQ(e.particles().size(), 2u);
    e.update(0.25f, {});
    EXPECT_EQ(e.particles().size(), 4u);
    e.update(0.25f, {});
    EXPECT_EQ(e.particles().size(), 5u) << "never more than the pool";
}

TEST(ParticleDefinition, ValuesPastAnIntOrAFloatAreClampedOrIgnored) {
    // Cast to int as they stood, such values were undefined behaviour.
    auto d = ParticleDefinition::fromPlist(plist(R"(
        <key>maxParticles</key><real>1e30</real>
        <key>blendFuncSource</key><real>inf</real><key>blendFuncDestination</key><real>-3e9</real>
        <key>duration</key><real>1e3809</real><key>particleLifespan</key><real>nan</real>)"),
                                           "tx/a.plist");
    ASSERT_TRUE(d);
    // 1e30 is a number, only too large, so it is clamped to the cap, as -3e9 is to the smallest
    // int. inf, nan and 1e3809, which overflows even a double, count as no value.
    EXPECT_EQ(d->maxParticles, ParticleDefinition::kMostParticles);
    EXPECT_EQ(d->blendSource, 770) << "no value: the default";
    EXPECT_EQ(d->blendDestination, INT_MIN);
    EXPECT_EQ(d->duration, ParticleDefinition::kEndless);
    EXPECT_EQ(d->life, 0.0f);
    auto nan = ParticleDefinition::fromPlist(plist("<key>maxParticles</key><real>nan</real>"), "tx/a.plist");
    ASSERT_TRUE(nan);
    EXPECT_EQ(nan->maxParticles, 0);
}

TEST(ParticleEmitter, ARateWhoseIntervalVanishesEndsItsFrame) {
    // Particles born dead take no place in the pool: the births of one frame
    // once went on for ever, with the interval too small to lower the debt.
    for (const float life : {0.0f, 1.0f}) {
        SCOPED_TRACE(life);
        ParticleDefinition d = exact();
        // The interval is 1e-30 s, and taking that from a debt near 1/60 s leaves a float
        // unchanged. Life 1 fills the pool of 5; life 0 never fills it, so a full pool cannot be
        // the only thing that ends the births.
        d.emissionRate = 1e30f;
        d.life = life;
        ParticleEmitter e(d, constant(0.5f));
        e.update(1.0f / 60, {});
        EXPECT_EQ(e.particles().size(), life > 0 ? 5u : 0u);
        e.update(1.0f / 60, {});
        EXPECT_EQ(e.particles().size(), life > 0 ? 5u : 0u);
    }
}

TEST(ParticleEmitter, ColourAndSizeRunFromStartToEndOverTheLife) {
    ParticleDefinition d = exact();
    d.maxParticles = 1;
    ParticleEmitter e(d, constant(0.5f));
    e.update(0.125f, {});  // born at the end of this step
    ASSERT_EQ(e.particles().size(), 1u);
    // Half of the 1 s life passes, so channels running between 0 and 1 read 0.5 and the size is 10
    // + (30 - 10) / 2 = 20.
    for (int i = 0; i < 50; ++i) e.update(0.01f, {});
    const auto& p = e.particles().at(0);
    EXPECT_NEAR(p.color.r, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.b, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_NEAR(p.size, 20.0f, 1e-2);
    // Copied as a value, since the pool is stepped again before the comparison. About 0.5 s is
    // left here; the successor, born some 0.625 s into the next 0.7 s, has about 0.925 s left.
    const float firstLeft = e.timesLeft().at(0);
    for (int i = 0; i < 70; ++i) e.update(0.01f, {});  // dies after 0.5 s, the rate refills 0.125 s later
    ASSERT_EQ(e.particles().size(), 1u) << "the pool of one is refilled";
    EXPECT_GT(e.timesLeft().at(0), firstLeft) << "the first particle has died, a new one took its place";
}

TEST(ParticleEmitter, GravityModeFollowsSpeedAngleAndGravity) {
    ParticleDefinition d = exact();
    d.maxParticles = 1;
    d.life = 5;
    d.angle = 90;
    d.gravity.speed = 100;
    d.gravity.gravity = {0, -100};
    ParticleEmitter e(d, constant(0.5f));
    e.update(0.125f, {});
    // The height after 1 s is 100 - 100 / 2 = 50. Steps of 1 ms keep the error of stepwise
    // integration small, about 0.05 for a first-order scheme; longer steps would need a wider
    // tolerance.
    for (int i = 0; i < 1000; ++i) e.update(0.001f, {});
    const auto& p = e.particles().at(0);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-3);
    EXPECT_NEAR(p.position.y, 100.0f - 50.0f, 0.2f) << "one second of a throw straight up";
}

TEST(ParticleEmitter, RadialAccelerationPushesOutwardAndTangentialTurnsAboutTheSource) {
    struct Case {
        float radial, tangential;
        Point after;  // 0.1 s after birth, born 10 to the right of the source at rest
    } cases[] = {
        {100, 0, {10.5f, 0}},     // straight out along the line from the source
        {-100, 0, {9.5f, 0}},     // and straight in
        {0, 100, {10.0f, 0.5f}},  // a quarter turn ahead of the outward line, counter-clockwise
        {0, 0, {10, 0}},          // neither: it stays put
    };
    for (const Case& c : cases) {
        ParticleDefinition d = exact();
        d.maxParticles = 1;
        d.life = 5;
        d.sourcePositionVariance = {20, 0};  // the constant draw puts it 10 right of the source
        d.gravity.radialAcceleration = c.radial;
        d.gravity.tangentialAcceleration = c.tangential;
        // A draw of 0.75 turns the x variance of 20 into +10. From rest, an acceleration of 100
        // over 0.1 s moves the particle 100 * 0.01 / 2 = 0.5, hence the 10.5, 9.5 and sideways 0.5
        // in the cases.
        ParticleEmitter e(d, constant(0.75f));
        e.update(0.125f, {});
        ASSERT_EQ(e.particles().size(), 1u);
        ASSERT_EQ(e.particles()[0].position, Point(10, 0));
        for (int i = 0; i < 100; ++i) e.update(0.001f, {});
        const Point at = e.particles()[0].position;
        EXPECT_NEAR(at.x, c.after.x, 0.02f) << c.radial << " " << c.tangential;
        EXPECT_NEAR(at.y, c.after.y, 0.02f) << c.radial << " " << c.tangential;
    }
}

TEST(ParticleEmitter, RadiusModeCirclesTheEmitterWhileTheRadiusShrinks) {
    ParticleDefinition d = exact();
    d.maxParticles = 1;
    d.life = 2;
    d.mode = ParticleDefinition::Mode::Radius;
    // The radius falls by 50 in 2 s while the angle grows 90 degrees a second, so after 1 s the
    // particle has gone from (50, 0) to radius 25 at 90 degrees, which is (0, 25).
    d.radius.startRadius = 50;
    d.radius.endRadius = 0;
    d.radius.rotatePerSecond = 90;
    ParticleEmitter e(d, constant(0.5f));
    e.update(0.125f, {});
    EXPECT_NEAR(e.particles().at(0).position.x, 50.0f, 1e-3);
    for (int i = 0; i < 100; ++i) e.update(0.01f, {});
    const auto& p = e.particles().at(0);
    EXPECT_NEAR(p.radius, 25.0f, 1e-2);
    EXPECT_NEAR(p.position.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.position.y, 25.0f, 0.05f) << "a quarter turn, counter-clockwise";
}

TEST(ParticleEmitter, VarianceSpreadsBetweenItsBounds) {
    ParticleDefinition d = exact();
    d.maxParticles = 1;
    d.lifeVariance = 0.5f;
    d.startSizeVariance = 4;
    struct Case {
        float random;
        float life, size;
    };
    // With draw 0 the life is 1 - 0.5 = 0.5 and the size 10 - 4 = 6, so growth to 30 runs at 24 /
    // 0.5 = 48 a second; with 0.75 it is 18 / 1.25 = 14.4. The growth has to use the varied life
    // and size, not the base ones.
    for (const Case& c : {Case{0.0f, 0.5f, 6}, Case{0.5f, 1.0f, 10}, Case{0.75f, 1.25f, 12}}) {
        ParticleEmitter e(d, constant(c.random));
        e.update(0.125f, {});
        ASSERT_EQ(e.particles().size(), 1u);
        EXPECT_FLOAT_EQ(e.timesLeft().at(0), c.life) << c.random;
        EXPECT_FLOAT_EQ(e.particles()[0].size, c.size) << c.random;
        EXPECT_FLOAT_EQ(e.particles()[0].sizePerSecond, (30 - c.size) / c.life) << c.random;
    }
}

TEST(ParticleEmitter, ParticlesKeepTheOriginTheyWereBornAt) {
    ParticleEmitter e(exact(), constant(0.5f));
    e.update(0.125f, {100, 0});
    e.update(0.125f, {200, 0});
    ASSERT_EQ(e.particles().size(), 2u);
    EXPECT_EQ(e.particles()[0].origin, Point(100, 0));
    EXPECT_EQ(e.particles()[1].origin, Point(200, 0));
}

TEST(ParticleEmitter, LimitedDurationStopsEmissionAndTheLastParticlesRunOut) {
    ParticleDefinition d = exact();
    d.duration = 0.5f;
    d.maxParticles = 100;
    ParticleEmitter e(d, constant(0.5f));
    // Births fall at 0.125, 0.25, 0.375 and 0.5 s, the last just as the duration ends, and the
    // pool of 100 never limits them. At 0.9 s the oldest has not lived its 1 s yet; at 1.9 s all
    // are gone.
    for (int i = 0; i < 6; ++i) e.update(0.1f, {});
    EXPECT_FALSE(e.isEmitting());
    size_t count = e.particles().size();
    EXPECT_EQ(count, 4u);
    for (int i = 0; i < 3; ++i) e.update(0.1f, {});
    EXPECT_EQ(e.particles().size(), count) << "no new ones, none run out yet";
    for (int i = 0; i < 10; ++i) e.update(0.1f, {});
    EXPECT_TRUE(e.isDone());
}

TEST(ParticleEmitter, SameSeedGivesTheSameParticles) {
    auto d = ParticleDefinition::fromPlist(kSmoke, "tx/Cover.plist");
    ASSERT_TRUE(d);
    auto run = [&](unsigned seed) {
        // Copies of the lambda share this one generator; captured by value it would be copied
        // along and repeat its draws.
        auto rng = std::make_shared<std::mt19937>(seed);
        ParticleEmitter e(*d, [rng] { return std::uniform_real_distribution<float>(0, 1)(*rng); });
        // One second of births with lives of at least 1.5 s: nothing has died yet, so index 0 is
        // the first birth in each run.
        for (int i = 0; i < 60; ++i) e.update(1 / 60.0f, {});
        return e.particles();
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleEmitter, UnmovedParticlesAgeAndDieAsMovedOnesInTheSameOrder) {
    auto smoke = ParticleDefinition::fromPlist(kSmoke, "tx/Cover.plist");
    ASSERT_TRUE(smoke);
    smoke->lifeVariance = smoke->life / 2;  // deaths spread over many steps, so removals reorder the pool
    // Each kind of birth draws its own number of values.
    ParticleDefinition sameSize = *smoke, circling = *smoke, circlingOut = *smoke;
    sameSize.endSize = ParticleDefinition::kSameAsStart;
    circling.mode = circlingOut.mode = ParticleDefinition::Mode::Radius;
    circling.radius.endRadius = ParticleDefinition::kSameAsStart;
    circlingOut.radius.endRadius = 40;
    for (const ParticleDefinition* d : {&*smoke, &sameSize, &circling, &circlingOut}) {
        auto run = [&](bool moved) {
            auto rng = std::make_shared<std::mt19937>(3);
            ParticleEmitter e(*d, [rng] { return std::uniform_real_distribution<float>(0, 1)(*rng); });
            // Each birth is told apart by its origin.
            for (int i = 0; i < 400; ++i) e.update(1 / 60.0f, {static_cast<float>(i), 0}, moved);
            // At 20 births a second and 60 steps a second no two births share a step, so the
            // origin's x, the step number, names one birth.
            std::vector<float> origins;
            for (const auto& p : e.particles()) origins.push_back(p.origin.x);
            // The generator's next raw output shows whether both runs used up the same number of
            // draws. Positions are left out, as they are not part of what the two runs must share.
            return std::tuple(e.timesLeft(), origins, (*rng)());
        };
        const auto [movedTimes, movedOrigins, movedNext] = run(true);
        const auto [times, origins, next] = run(false);
        ASSERT_FALSE(times.empty());
        EXPECT_EQ(times, movedTimes);
        EXPECT_EQ(origins, movedOrigins);
        EXPECT_EQ(next, movedNext) << "the same number of draws, mode " << static_cast<int>(d->mode);
    }
}

}  // namespace
