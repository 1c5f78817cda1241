#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using engine::testing::EngineTest;

namespace {

using ActionRecordTest = EngineTest;

constexpr double kFrame = 1.0 / 60.0;

Sequence* moveScaleFade() {
    return Sequence::create(
        {MoveBy::create(0.5, Point(30, -6)), ScaleTo::create(0.25, 1.5f), FadeTo::create(0.25, 40)});
}

void expectSameLooks(const Node* run, const Node* byHand, int frame) {
    ASSERT_EQ(run->getPosition(), byHand->getPosition()) << "frame " << frame;
    ASSERT_EQ(run->getScaleX(), byHand->getScaleX()) << "frame " << frame;
    ASSERT_EQ(run->getOpacity(), byHand->getOpacity()) << "frame " << frame;
}

// While a leaf runs, its record holds the truth; a pause in the middle of a leaf must neither
// lose its time nor count the held frames, and the composites' clocks must come out right.
TEST_F(ActionRecordTest, ATargetPausedMidLeafResumesFromTheSameTime) {
    Sprite* run = Sprite::createEmpty();
    RefPtr<Sprite> byHand = Sprite::createEmpty();
    scene->addChild(run);
    Action* chain = RepeatForever::create(moveScaleFade());
    chain->setTag(4);
    run->runAction(chain);
    RefPtr<RepeatForever> reference = RepeatForever::create(moveScaleFade());
    reference->startWithTarget(byHand);
    for (int frame = 1; frame <= 130; ++frame) {
        // Held inside the move, across the scale's end and inside the fade.
        const bool held =
            (frame > 10 && frame <= 20) || (frame > 44 && frame <= 47) || (frame > 70 && frame <= 90);
        if (held)
            run->pauseSchedulerAndActions();
        else
            run->resumeSchedulerAndActions();
        step();
        if (!held) reference->step(kFrame);
        expectSameLooks(run, byHand, frame);
    }
    // Looking the chain up hands it over with every clock brought up to date.
    auto* found = static_cast<RepeatForever*>(run->getActionByTag(4));
    ASSERT_EQ(found, chain);
    const auto* sequence = static_cast<const Sequence*>(found->getInnerAction());
    EXPECT_NEAR(sequence->getElapsed(),
                static_cast<const Sequence*>(reference->getInnerAction())->getElapsed(), 1e-9);
    step(5);
    for (int i = 0; i < 5; ++i) reference->step(kFrame);
    expectSameLooks(run, byHand, 135);
}

// A repeated sequence of common parts moves from part to part in the pass itself: each part must
// still start from the node as it is when the part starts (others move, scale, turn and fade it
// meanwhile), frame lengths that end a part exactly or with time left must carry the same, and a
// lookup in any part must hand over the chain as the full step leaves it.
TEST_F(ActionRecordTest, APlannedSequenceStartsEachPartFromTheNodeAsItIs) {
    const auto make = [] {
        return RepeatForever::create(Sequence::create({MoveBy::create(0.25, Point(12, -3)),
                                                       ScaleTo::create(0.1, 0.75f), RotateTo::create(0.2, 170.0f),
                                                       FadeTo::create(0.15, 30), DelayTime::create(0.05)}));
    };
    for (const double dt : {1.0 / 60.0, 0.013, 0.05}) {
        SCOPED_TRACE(dt);
        Sprite* run = Sprite::createEmpty();
        RefPtr<Sprite> byHand = Sprite::createEmpty();
        scene->addChild(run);
        Action* chain = make();
        chain->setTag(9);
        run->runAction(chain);
        RefPtr<RepeatForever> reference = make();
        reference->startWithTarget(byHand);
        for (int frame = 1; frame <= 200; ++frame) {
            if (frame % 7 == 0) {
                for (Node* n : {static_cast<Node*>(run), static_cast<Node*>(byHand.get())}) {
                    n->setPosition(n->getPosition() + Point(1.5f, 2.0f));
                    n->setScaleX(n->getScaleX() * 1.1f);
                    n->setRotation(n->getRotation() + 400.0f);
                    n->setOpacity(n->getOpacity() / 2 + 100);
                }
            }
            director()->stepFrame(dt);
            reference->step(dt);
            ASSERT_EQ(run->getPosition(), byHand->getPosition()) << "frame " << frame;
            ASSERT_EQ(run->getScaleX(), byHand->getScaleX()) << "frame " << frame;
            ASSERT_EQ(run->getRotation(), byHand->getRotation()) << "frame " << frame;
            ASSERT_EQ(run->getOpacity(), byHand->getOpacity()) << "frame " << frame;
            if (frame % 23 == 0) {
                auto* found = static_cast<RepeatForever*>(run->getActionByTag(9));
                ASSERT_EQ(found, chain);
                const auto* sequence = static_cast<const Sequence*>(found->getInnerAction());
                EXPECT_NEAR(sequence->getElapsed(),
                            static_cast<const Sequence*>(reference->getInnerAction())->getElapsed(), 1e-9)
                    << "frame " << frame;
            }
        }
        run->removeFromParent();
    }
}

// Sprites on sequences of the same parts share what their part changes read; sequences that differ
// in one length or value, started one after another, from other places or part-way, and sprites
// started after others stopped (their storage handed on), must each still run their own.
TEST_F(ActionRecordTest, SpritesOnLikeSequencesEachRunTheirOwnParts) {
    struct Case {
        double moveFor;
        Point moveBy;
        int fadeTo;
        Point from;
        int startFrame;
    };
    const Case cases[] = {
        {0.2, {10, 4}, 60, {0, 0}, 0},     {0.2, {10, 4}, 60, {50, 80}, 0},   // alike, elsewhere
        {0.2, {11, 4}, 60, {0, 0}, 0},     {0.2, {10, 4}, 61, {0, 0}, 0},     // one value apart
        {0.21, {10, 4}, 60, {0, 0}, 0},    {0.2, {10, 4}, 60, {-5, 7}, 9},    // a length; part-way
        {0.2, {10, 4}, 60, {3, 3}, 40},    {0.2, {-10, 4}, 60, {3, 3}, 40},   // after others stopped
    };
    const auto make = [](const Case& c) {
        return RepeatForever::create(Sequence::create(
            {MoveBy::create(c.moveFor, c.moveBy), ScaleTo::create(0.1, 1.25f), FadeTo::create(0.1, c.fadeTo)}));
    };
    struct Running {
        Sprite* run;
        RefPtr<Sprite> byHand;
        RefPtr<RepeatForever> reference;
    };
    std::vector<Running> running;
    for (int frame = 0; frame <= 120; ++frame) {
        if (frame == 30) {
            // The first two stop: their shared storage goes to the next sprites started.
            for (int k = 0; k < 2; ++k) running[static_cast<size_t>(k)].run->stopAllActions();
        }
        for (const Case& c : cases) {
            if (c.startFrame != frame) continue;
            Running r{Sprite::createEmpty(), Sprite::createEmpty(), make(c)};
            r.run->setPosition(c.from);
            r.byHand->setPosition(c.from);
            scene->addChild(r.run);
            r.run->runAction(make(c));
            r.reference->startWithTarget(r.byHand);
            running.push_back(std::move(r));
        }
        step();
        for (size_t k = 0; k < running.size(); ++k) {
            if (frame >= 30 && k < 2) continue;
            running[k].reference->step(kFrame);
            SCOPED_TRACE("sprite " + std::to_string(k));
            expectSameLooks(running[k].run, running[k].byHand, frame);
        }
    }
}

// Past a few thousand running actions or timers the frame reads ahead; the lists must still be
// stepped exactly, with paused targets skipped and work stopped or added in the middle.
TEST_F(ActionRecordTest, ThousandsOfActionsAndTimersStepLikeOne) {
    constexpr int kSprites = 3000;
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createEmpty();
        s->setTag(i);
        scene->addChild(s);
        Action* chain = RepeatForever::create(moveScaleFade());
        chain->setTag(1);
        s->runAction(chain);
        sprites.push_back(s);
    }
    for (int i = 0; i < kSprites; ++i) {
        auto* probe = engine::testing::Probe::create();
        scene->addChild(probe);
        probe->schedule(&engine::testing::Probe::tick, 0.05f);
        if (i == kSprites / 2) {
            // Grows the timer list (and may move it) from inside the pass, once.
            probe->onTick = [this](engine::testing::Probe* self) {
                if (self->ticks > 1) return;
                for (int k = 0; k < 200; ++k) {
                    auto* late = engine::testing::Probe::create();
                    scene->addChild(late);
                    late->schedule(&engine::testing::Probe::tick, 0.05f);
                }
            };
        }
    }
    RefPtr<Sprite> byHand = Sprite::createEmpty();
    RefPtr<RepeatForever> reference = RepeatForever::create(moveScaleFade());
    reference->startWithTarget(byHand);
    sprites[7]->pauseSchedulerAndActions();
    const Point pausedAt = sprites[7]->getPosition();
    for (int frame = 1; frame <= 50; ++frame) {
        step();
        reference->step(kFrame);
        if (frame == 20) {
            sprites[11]->stopActionByTag(1);
            sprites[2999]->removeFromParentAndCleanup(true);
        }
    }
    for (int i : {0, 1, 10, 12, 1500, 2047, 2048, 2049, 2998}) expectSameLooks(sprites[i], byHand, 50);
    EXPECT_EQ(sprites[7]->getPosition(), pausedAt);
    EXPECT_EQ(sprites[11]->numberOfRunningActions(), 0u);
    EXPECT_NE(sprites[11]->getPosition(), byHand->getPosition());
    int ticks = 0;
    for (Node* child : scene->getChildren()) {
        if (auto* probe = dynamic_cast<engine::testing::Probe*>(child)) ticks += probe->ticks;
    }
    // Each of the first timers ran every third frame, 16 times in 50; the late ones, made on the
    // third frame, from the sixth on.
    EXPECT_EQ(ticks, kSprites * 16 + 200 * 15);
}

}  // namespace
