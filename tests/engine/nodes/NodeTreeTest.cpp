/*
 * Checks the node tree through its public calls: where children, layers and sprites land in their
 * parent's and in world space, how opacity passes down, in what order children are kept and
 * walked, and what enter, exit and clean-up do. Tests about running nodes hang them under the
 * fixture's scene, which makes them enter, and step() then advances schedules and actions and lets
 * autoreleased nodes go. A test that takes a node out of the tree and still uses it after a step
 * therefore holds its own reference to it. Order of events is read from the log that Probe nodes
 * write.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "../core/EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Probe;

namespace {

using NodeTreeTest = EngineTest;

// Compares each coordinate on its own with an absolute tolerance, since results that went through
// scaling and rotation are seldom exact floats.
void expectNear(Point actual, Point expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Takes the sprite's size from its texture rect, so layout can be tested without loading a
// picture. The anchor stays at the centre, which the expected values below count on.
Sprite* sized(float w, float h) {
    Sprite* s = Sprite::createEmpty();
    s->setTextureRect(Rect(0, 0, w, h));
    return s;
}

// The gun is 40x20 around (100, 100), so its bottom left lies at (80, 90) in the world. The
// casing's (20, 20) counts from there and gives (100, 110); counted from the gun's anchor it would
// give (120, 120).
TEST_F(NodeTreeTest, ChildPositionIsMeasuredFromTheParentsContentBottomLeft) {
    Sprite* gun = sized(40, 20);  // anchor at its centre
    gun->setPosition(100, 100);
    Sprite* casing = sized(4, 4);
    casing->setPosition(20, 20);  // the gun's top centre
    gun->addChild(casing);
    scene->addChild(gun);
    // (2, 2) is the middle of the 4x4 casing, its anchor, so it must land exactly on the casing's
    // position.
    expectNear(casing->convertToWorldSpace(Point(2, 2)), Point(100, 110));
    expectNear(gun->convertToNodeSpace(Point(80, 90)), Point(0, 0));

    // A plain node has no size and its anchor is at (0, 0), so position, scale and rotation all
    // work about its own origin.
    Node* plain = Node::create();
    EXPECT_EQ(plain->getContentSize(), Size(0, 0));
    EXPECT_EQ(plain->getAnchorPoint(), Point(0, 0));
    plain->setPosition(50, 60);
    plain->setScale(2.0f);
    plain->setRotation(90.0f);
    expectNear(plain->nodeToParentTransform().apply(Point(0, 0)), Point(50, 60));  // pivot at its origin
    // (1, 0) is scaled to (2, 0), turned 90 degrees clockwise to (0, -2), then moved by (50, 60),
    // which gives (50, 58).
    expectNear(plain->nodeToParentTransform().apply(Point(1, 0)), Point(50, 58));  // clockwise, scaled
}

// The expected centre is the position plus half of 800x480, whatever the scale: (-198, 22) + (400,
// 240) = (202, 262).
struct PreviewCase {
    Point position;
    float scale;
    Point centre;
};

TEST_F(NodeTreeTest, LayersArePlacedByTheirCornerButScaleAboutTheirCentre) {
    for (const PreviewCase& c :
         {PreviewCase{{-198, 22}, 0.15f, {202, 262}}, PreviewCase{{198, 23}, 0.3f, {598, 263}},
          PreviewCase{{-245, -130}, 0.3f, {155, 110}}}) {
        Layer* preview = Layer::create();
        EXPECT_EQ(preview->getContentSize(), Size(800, 480));
        preview->setPosition(c.position);
        preview->setScale(c.scale);
        // The box is in the parent's space. Its size shrinks with the scale while its middle stays
        // put, so a preview's position can be worked out without knowing its scale.
        const Rect box = preview->boundingBox();
        EXPECT_NEAR(box.getMidX(), c.centre.x, 1e-3);
        EXPECT_NEAR(box.getMidY(), c.centre.y, 1e-3);
        EXPECT_NEAR(box.size.width, 800 * c.scale, 1e-3);
    }
    // The centre of the layer is the fixed point of its scaling, so (400, 240) must map to itself
    // at any scale.
    Layer* root = Layer::create();
    root->setScale(1.025f);
    expectNear(root->convertToWorldSpace(Point(400, 240)), Point(400, 240));
}

TEST_F(NodeTreeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        Point anchor;
        float scaleX, scaleY, rotation;
        Rect box;
    };
    // Boxes read x, y, width, height for a 40x20 sprite whose anchor point sits at (100, 100).
    // With the anchor at (0, 0) and a 90 degree turn, the width points down and the height to the
    // right, so the box spans x 100 to 120 and y 60 to 100.
    const Case cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, {80, 90, 40, 20}}, {{0, 1}, 1, 1, 0, {100, 80, 40, 20}},
        {{1, 0}, 1, 1, 0, {60, 100, 40, 20}},      {{0.5f, 1}, 1, 1, 0, {80, 80, 40, 20}},
        {{0.5f, 0.5f}, 2, 1, 0, {60, 90, 80, 20}}, {{0.5f, 0.5f}, 1, 1, 90, {90, 80, 20, 40}},
        {{0, 0}, 1, 1, 90, {100, 60, 20, 40}},     {{0.5f, 0.5f}, 0.5f, 0.5f, 180, {90, 95, 20, 10}},
    };
    for (const Case& c : cases) {
        Sprite* s = sized(40, 20);
        s->setPosition(100, 100);
        s->setAnchorPoint(c.anchor);
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        const Rect box = s->boundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3)
            << c.anchor.x << "," << c.anchor.y << " r" << c.rotation;
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3)
            << c.anchor.x << "," << c.anchor.y << " r" << c.rotation;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
    }
}

// The container brings the card's centre to (400, 100). At half scale the card measures 100x50, so
// its bottom left is at (350, 75). The point is (10, 20) + (3, 4) = (13, 24) in the card, halved
// to (6.5, 12), which ends at (356.5, 87).
TEST_F(NodeTreeTest, WorldPointReachesNodeSpaceThroughEveryAncestor) {
    Layer* container = Layer::create();
    container->setPosition(0, -300);  // scrolled
    Sprite* card = sized(200, 100);
    card->setPosition(400, 400);
    card->setScale(0.5f);
    Node* half = Node::create();
    half->setPosition(10, 20);
    container->addChild(card);
    card->addChild(half);
    scene->addChild(container);
    const Point world = half->convertToWorldSpace(Point(3, 4));
    expectNear(world, Point(400 - 50 + 6.5f, 100 - 25 + 12));
    // The way back must undo every step of the way out, including the card's scale.
    expectNear(half->convertToNodeSpace(world), Point(3, 4));
}

TEST_F(NodeTreeTest, ChildrenOrderByZThenArrivalAndReorderMovesToTheEndOfItsZ) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0, 7);
    parent->addChild(c, 1);
    // The lower z comes first although b arrived second; a and c share z 1 and keep their order of
    // arrival.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // Swapping two children's z, as the battle's depth sort does.
    a->setZOrder(0);
    // By now both a and b have z 0. Raising b puts it behind c, which was in z 1 before it, so the
    // list is a, c, b and not a, b, c.
    b->setZOrder(1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, c, b}));
    EXPECT_EQ(a->getZOrder(), 0);
    // The z does not change here, yet the call still moves c behind b, the last of the same z.
    parent->reorderChild(c, 1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{a, b, c}));
}

// A node's own opacity and its displayed opacity are separate values: a parent's fade changes the
// displayed one of its descendants and leaves their own at 255. The colour set on the banner does
// not reach the title.
TEST_F(NodeTreeTest, OpacityCascadesAndClampsColourDoesNot) {
    Node* banner = Node::create();
    Sprite* title = sized(10, 10);
    Sprite* digit = sized(10, 10);
    banner->addChild(title);
    title->addChild(digit);
    banner->setColor(Color3B::red());
    banner->setOpacity(128);
    EXPECT_EQ(title->getDisplayedOpacity(), 128);
    EXPECT_EQ(digit->getDisplayedOpacity(), 128);
    EXPECT_EQ(title->getOpacity(), 255);
    EXPECT_EQ(title->getColor(), Color3B::white());
    title->setOpacity(128);
    // The factors multiply along the chain: 255 * 128 / 255 * 128 / 255 is 64 after rounding down.
    EXPECT_EQ(digit->getDisplayedOpacity(), 64);
    Sprite* late = sized(1, 1);
    banner->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128) << "a child added later joins the fade";
    // Values outside 0 to 255 are brought to the nearest end and do not wrap around; 300 cut to a
    // byte would be 44.
    banner->setOpacity(300);
    EXPECT_EQ(banner->getOpacity(), 255);
    banner->setOpacity(-20);
    EXPECT_EQ(banner->getOpacity(), 0);
    EXPECT_EQ(digit->getDisplayedOpacity(), 0);
}

TEST_F(NodeTreeTest, AddingToARunningParentEntersAtOnceRemovingCleansUp) {
    Probe* unit = Probe::create(&log, "unit");
    Probe* part = Probe::create(&log, "part");
    unit->addChild(part);
    // Scheduled before the node runs. The later checks show that removing its parent with clean-up
    // also drops this work.
    part->schedule(&Probe::tick, 0.0f);
    scene->addChild(unit);
    EXPECT_EQ(log, (std::vector<std::string>{"unit:enter", "part:enter"}));
    EXPECT_TRUE(part->isRunning());
    unit->runAction(MoveBy::create(1.0, Point(10, 0)));
    step();
    // Keeps the unit alive after the scene lets go of it, since the test still reads it and steps
    // on.
    RefPtr<Probe> holder(unit);
    unit->removeFromParent();
    EXPECT_EQ(unit->numberOfRunningActions(), 0u);
    EXPECT_FALSE(part->isScheduled(&Probe::tick)) << "clean-up reaches descendants";
    EXPECT_FALSE(unit->isRunning());
    // The move would take a whole second, so an action still running would change x within these
    // five steps.
    const float x = unit->getPositionX();
    step(5);
    EXPECT_EQ(unit->getPositionX(), x);

    // Nothing and detached nodes are no-ops.
    scene->addChild(nullptr);
    scene->removeChild(nullptr);
    scene->removeChild(unit);
    unit->removeFromParent();
    // The part still belongs to the unit, although the unit itself is out of the scene. Adding it
    // elsewhere must leave it with its first parent, as a node has one parent at a time.
    Node* other = Node::create();
    other->addChild(part);
    EXPECT_EQ(part->getParent(), unit) << "a node with a parent is not taken by another";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, RemoveWithoutCleanupKeepsWorkForAReturn) {
    Probe* unit = Probe::create();
    scene->addChild(unit);
    unit->schedule(&Probe::tick, 0.0f);
    // Stands in for the scene's reference while the unit is out of the tree; the release at the
    // end of the test balances it.
    unit->retain();
    unit->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(unit->ticks, 0) << "paused while out of the tree";
    scene->addChild(unit);
    // One step gives one tick: the two steps missed while away are not made up for.
    step();
    EXPECT_EQ(unit->ticks, 1);
    unit->release();
}

// Enter follows the sorted list and not the order of adding: a has the lowest z, then b and c
// share z 2 and keep their arrival order.
TEST_F(NodeTreeTest, EnterGoesThroughChildrenInListOrder) {
    Node* root = Node::create();
    root->addChild(Probe::create(&log, "b"), 2);
    root->addChild(Probe::create(&log, "a"), 1);
    root->addChild(Probe::create(&log, "c"), 2);
    scene->addChild(root);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "c:enter"}));
}

// A node that takes a sibling away from its own exit or clean-up, as a unit that
// ends its companion effect does.
class SiblingRemover : public Node {
public:
    // The flag picks the one phase in which the sibling is taken away, so each walk can be tested
    // alone.
    static SiblingRemover* create(bool onCleanup) {
        auto* node = new SiblingRemover();
        node->onCleanup_ = onCleanup;
        node->autorelease();
        return node;
    }
    void onExit() override {
        // The base call comes first, so this node has finished its own exit before it changes the
        // parent's list.
        Node::onExit();
        if (!onCleanup_) removeVictim();
    }
    void cleanup() override {
        Node::cleanup();
        if (onCleanup_) removeVictim();
    }
    // Not owned, so that the parent remains the victim's only holder and its removal really frees
    // it.
    Node* victim = nullptr;

private:
    void removeVictim() {
        // The pointer is cleared before the removal, so it is never left pointing at a freed node,
        // and a second call does nothing.
        if (victim) std::exchange(victim, nullptr)->removeFromParentAndCleanup(true);
    }
    bool onCleanup_ = false;
};

// The parent is walking its children while one of them takes another out of the same list. The
// walk must neither touch the freed sibling nor lose its place.
TEST_F(NodeTreeTest, ExitAndCleanUpWalksSurviveAChildRemovingItsSibling) {
    for (bool onCleanup : {false, true}) {
        SCOPED_TRACE(onCleanup ? "clean-up" : "exit");
        int deaths = 0;
        Node* root = Node::create();
        auto* remover = SiblingRemover::create(onCleanup);
        Probe* victim = Probe::create(&log, "victim");
        // The count must outlive the victim, which adds to it when it is freed.
        victim->deaths_ = &deaths;
        root->addChild(remover, 1);
        root->addChild(victim, 2);  // walked after the remover, held by nothing but the parent
        remover->victim = victim;
        scene->addChild(root);
        // Drops the pool's references, so that removal from the parent is what ends the victim's
        // life. Without it the victim would live on in the pool and the check on deaths would
        // fail.
        AutoreleasePool::instance().drain();
        // Forgets the enter messages, so what follows shows the removal alone.
        log.clear();
        root->removeFromParentAndCleanup(true);  // exit, then clean-up
        EXPECT_EQ(deaths, 1) << "the removed sibling is freed once the walk lets go of it";
        // When the sibling goes during clean-up, the exit walk has already passed over it, hence
        // one exit message. When it goes during exit, its turn never comes.
        if (onCleanup)
            EXPECT_EQ(log, (std::vector<std::string>{"victim:exit"}));
        else
            EXPECT_TRUE(log.empty()) << "a removed sibling is walked no more";
    }
}

#ifndef NDEBUG
// Type checks on entries exist where NDEBUG is not defined, so the test is compiled under the same
// condition.
TEST(ArrayTypedAccess, AnEntryOfAnotherTypeStopsTheProgramInCheckedBuilds) {
    Array* list = Array::create();
    list->addObject(Node::create());
    EXPECT_NE(list->at<Node>(0), nullptr);
    // The death happens in a child process, so this one goes on and can still drain the pool.
    EXPECT_DEATH(list->at<Sprite>(0), "entry 0 is a");
    AutoreleasePool::instance().drain();
}
#endif

}  // namespace

namespace {

// A fade of a node without children reads its parent's opacity from a copy kept in the node;
// the copy must follow the node wherever it goes.
TEST_F(NodeTreeTest, AFadingLeafUsesTheOpacityOfTheParentItHasNow) {
    Node* dim = Node::create();
    Node* half = Node::create();
    scene->addChild(dim);
    scene->addChild(half);
    dim->setOpacity(51);
    half->setOpacity(128);
    // Held here because the leaf spends part of the test without a parent.
    RefPtr<Sprite> leaf = sized(1, 1);
    dim->addChild(leaf);
    leaf->setOpacity(200);
    // 200 * 51 / 255 is 40.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200 * 51 / 255);
    dim->setOpacity(255);
    // A copy left at 51 would show 20 here instead of 100.
    leaf->setOpacity(100);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100) << "the parent's later fade reached the copy";
    dim->setOpacity(51);
    // The parent is at 51 again at this moment, so the copy has to return to full opacity when the
    // leaf leaves.
    leaf->removeFromParentAndCleanup(false);
    leaf->setOpacity(100);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100) << "no parent: nothing to multiply by";
    half->addChild(leaf);
    leaf->setOpacity(100);
    // 100 * 128 / 255 is 50, from the new parent; neither the old 51 nor full opacity gives that.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100 * 128 / 255);
    // A leaf that gains a child cascades from then on; one that loses it stops.
    Node* child = Node::create();
    leaf->addChild(child);
    // With a child, setting the opacity has to pass the product on: 255 * 128 / 255 is 128 for the
    // child.
    leaf->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    leaf->removeChild(child);
    leaf->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
}

// The parent dies with its child still alive, so the child must lose both the pointer to it and
// the opacity taken from it. A copy left at 10 would turn 90 into 3.
TEST_F(NodeTreeTest, AChildOutlivingItsParentFadesAlone) {
    RefPtr<Node> kept = Node::create();
    {
        RefPtr<Node> parent = Node::create();
        parent->setOpacity(10);
        parent->addChild(kept);
    }
    step();  // the pool lets the parent go
    ASSERT_EQ(kept->getParent(), nullptr);
    kept->setOpacity(90);
    EXPECT_EQ(kept->getDisplayedOpacity(), 90);
}

// Removal and reorder find a child by its z and order of arrival; the list must stay exactly
// what a stable sort by z gives, whatever is removed or moved and in whatever order.
TEST_F(NodeTreeTest, RemovalAndReorderKeepTheOrderOfAStableSortByZ) {
    Node* parent = Node::create();
    std::vector<Node*> expected;
    for (int i = 0; i < 40; ++i) {
        Node* child = Node::create();
        child->setTag(i);
        // The z values run -1, 2, 1, 0 and repeat, so each of the four values is shared by ten
        // children.
        parent->addChild(child, (i * 7) % 4 - 1);  // z from -1 to 2, ties all over
        expected.push_back(child);
    }
    // Reads the z from the nodes themselves, so it must run again after each change. Nodes of
    // equal z keep the order they have in the vector.
    const auto sortedByZ = [&expected] {
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Node* a, const Node* b) { return a->getZOrder() < b->getZOrder(); });
    };
    sortedByZ();
    ASSERT_EQ(parent->getChildren(), expected);
    // Includes the first and the last to arrive as well as neighbours such as 17 and 18, so the
    // search is tried at both ends and inside runs of ties.
    for (int tag : {0, 39, 17, 18, 5, 22, 31}) {
        Node* child = parent->getChildByTag(tag);
        ASSERT_NE(child, nullptr);
        parent->removeChild(child);
        // Compares pointers without reading through them, so it does not matter whether the child
        // still lives.
        std::erase(expected, child);
        ASSERT_EQ(parent->getChildren(), expected) << "after removing " << tag;
    }
    for (int tag : {3, 9, 3, 26, 12}) {
        Node* child = parent->getChildByTag(tag);
        // Moving within its own z still takes it to the end of that z.
        const int z = tag == 9 ? child->getZOrder() : (tag % 3) - 1;
        // Tag 3 goes from z 0 to -1 the first time. The other moves keep the z their node already
        // has, 2 for tag 9, 1 for 26 and -1 for 12, and only change its place among equals.
        child->setZOrder(z);
        std::erase(expected, child);
        // Putting the child last before the stable sort makes it the latest arrival of its z,
        // which is the rule for a move.
        expected.push_back(child);
        sortedByZ();
        ASSERT_EQ(parent->getChildren(), expected) << "after moving " << tag;
    }
    parent->removeChild(Node::create());  // not a child: no change
    EXPECT_EQ(parent->getChildren(), expected);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
