/*
 * Pins down the engine's ownership rules: objects from create() belong to the autorelease pool
 * until a frame ends, and after that live only through whoever retained them. Most tests build
 * such a situation, run step() to end the frame and then compare destructor counts or reference
 * counts. Others cover links that must not own, such as the parent pointer and WeakRef, and
 * KeepAlive, which postpones a delete. Two geometry tests at the end check rectangle edges and
 * affine transforms.
 */
#include <gtest/gtest.h>

#include "../core/EngineFixture.h"
#include "engine/base/Array.h"
#include "engine/base/WeakRef.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Probe;

namespace {

// init() fails on demand; counts deletions.
struct Fussy : Node {
    static Fussy* create(bool ok, int* deaths) {
        auto* node = new Fussy();
        // Both fields are set before createAndInit, because a failing init deletes the node there
        // and the destructor writes through deaths_.
        node->ok_ = ok;
        node->deaths_ = deaths;
        return createAndInit(node);
    }
    bool init() override { return ok_; }
    ~Fussy() override { ++*deaths_; }
    bool ok_ = true;
    int* deaths_ = nullptr;
};

using OwnershipTest = EngineTest;

TEST_F(OwnershipTest, CreateIsAutoreleasedOrNothingWhenInitFails) {
    int deaths = 0;
    EXPECT_EQ(Fussy::create(false, &deaths), nullptr);
    EXPECT_EQ(deaths, 1) << "a failed init deletes the object at once";

    Fussy* kept = Fussy::create(true, &deaths);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(AutoreleasePool::instance().contains(kept));
    scene->addChild(kept);
    // With the failed one already counted, this node brings deaths to 2 once the pool drains. The
    // kept node survives on the scene's single reference.
    Fussy::create(true, &deaths);  // nobody holds this one
    step();
    EXPECT_EQ(deaths, 2) << "the pool drained the unheld one at the end of the frame";
    EXPECT_EQ(kept->referenceCount(), 1u);
}

TEST_F(OwnershipTest, DetachedNodeInAnArrayStaysAliveAndReadable) {
    RefPtr<Array> blasts = Array::create();
    int deaths = 0;
    Probe* blast = Probe::create();
    blast->deaths_ = &deaths;
    blast->setScale(2.5f);
    blast->setContentSize(Size(10, 10));
    scene->addChild(blast);
    blasts->addObject(blast);
    blast->removeFromParent();
    // Scene and pool have both let go after this step, so the array holds the last reference.
    step();
    ASSERT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(blasts->at<Probe>(0)->getScale(), 2.5f);
    // The bounding box includes the scale: 10 * 2.5 = 25 on both sides.
    EXPECT_EQ(blasts->at<Probe>(0)->boundingBox().size, Size(25, 25));
    EXPECT_EQ(blast->getParent(), nullptr);
    blasts->removeAllObjects();
    EXPECT_EQ(deaths, 1);
}

TEST_F(OwnershipTest, DestroyedParentClearsItsChildrensParentLink) {
    RefPtr<Node> child = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->addChild(child);
        EXPECT_EQ(child->getParent(), parent.get());
        // Drains the pool's references to parent and child. Without it the parent would still be
        // alive after the block and the link would not be cleared.
        step();
    }
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->referenceCount(), 1u);
}

TEST_F(OwnershipTest, WeakRefReadsNothingOnceTheObjectIsGone) {
    WeakRef<Node> weak;
    WeakRef<Node> copy;
    {
        RefPtr<Node> node = Node::create();
        weak = WeakRef<Node>(node.get());
        copy = weak;
        // Drops the pool's reference, so the node dies with the RefPtr at the end of the block.
        step();
        EXPECT_EQ(weak.get(), node.get());
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST_F(OwnershipTest, KeepAliveDefersTheDeleteOfWhatIsReleasedDuringTheCallItGuards) {
    int deaths = 0;
    const auto make = [&deaths] {
        auto* probe = new Probe();  // one reference, ours
        probe->deaths_ = &deaths;
        return probe;
    };
    Probe* dropped = make();
    {
        const Ref::KeepAlive alive(dropped);
        // The count falls to 0 here, yet the delete waits for the guard to end, so the setTag call
        // below still touches a live object.
        dropped->release();
        EXPECT_EQ(deaths, 0) << "still inside the guarded call";
        dropped->setTag(3);
    }
    EXPECT_EQ(deaths, 1);

    Probe* saved = make();
    {
        const Ref::KeepAlive alive(saved);
        saved->release();
        // The guard looks at the count when it ends, so an object retained again after falling to
        // 0 is kept.
        saved->retain();  // kept after all
    }
    EXPECT_EQ(deaths, 1);
    saved->release();
    EXPECT_EQ(deaths, 2);

    // A loop of guards run from inside a guarded call.
    Probe* outer = make();
    Probe* inner = make();
    {
        const Ref::KeepAlive alive(outer);
        {
            // Declared before the inner guard and so destroyed after it. The inner probe is
            // deleted when its own guard ends, while the outer one, released in the same block,
            // has to wait for the outer guard.
            const Ref::KeepAlive::Nest nest;
            const Ref::KeepAlive innerAlive(inner);
            outer->release();
            inner->release();
        }
        EXPECT_EQ(deaths, 3) << "the inner one went when its guard ended";
        outer->setTag(4);
    }
    EXPECT_EQ(deaths, 4);
}

TEST(GeometryTest, RectEdgesAreInclusive) {
    // Covers x from 10 to 40 and y from 20 to 60, and points on those limits count as inside.
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5))) << "touching corners intersect";
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 100, 100))) << "containment intersects";
}

TEST(GeometryTest, TransformConcatAndInverseRoundTrip) {
    const AffineTransform move{1, 0, 0, 1, 5, -3};
    const AffineTransform scaleTurn{0, -2, 2, 0, 0, 0};  // scale 2 and a quarter turn clockwise
    const AffineTransform both = move.concat(scaleTurn);
    const Point p(1, 2);
    // concat applies the left transform first: (1, 2) moves to (6, -1), and the scaled turn then
    // gives (-2, -12).
    const Point mapped = both.apply(p);
    EXPECT_EQ(mapped, scaleTurn.apply(move.apply(p)));
    const Point back = both.inverse().apply(mapped);
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 2.0f, 1e-5f);
    // A transformed rectangle is the box around its mapped corners: x' = 2y runs from 0 to 10 and
    // y' = -2x from -20 to 0.
    EXPECT_EQ(scaleTurn.apply(Rect(0, 0, 10, 5)), Rect(0, -20, 10, 20));
}

}  // namespace
