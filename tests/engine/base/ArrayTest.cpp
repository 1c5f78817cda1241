/*
 * Checks who keeps an object alive while it sits in an Array, by counting destructor calls. An
 * entry holds one reference per time it was added, and the autorelease pool holds another until it
 * is drained, so the tests drain it by hand where a frame would end.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

// Counts destructions so ownership can be observed from outside.
struct Probe : Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

class ArrayTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().drain(); }
    int deaths = 0;
};

TEST_F(ArrayTest, AddRetainsRemoveReleasesAndPoolDropsCreatorsReference) {
    RefPtr<Array> list = Array::create();
    auto* probe = new Probe(&deaths);
    // The creator's reference passes to the pool. Adding makes the count 2, the drain makes it 1,
    // and the removal takes it to 0.
    probe->autorelease();
    list->addObject(probe);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(deaths, 0) << "the list keeps it alive past the frame";
    EXPECT_EQ(probe->referenceCount(), 1u);
    list->removeObject(probe);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ArrayTest, RemovalKeepsOrderAndNothingIsANoOp) {
    RefPtr<Array> list = Array::create();
    EXPECT_GE(list->capacity(), 1u);
    Probe* p[3];
    for (auto*& probe : p) {
        probe = new Probe(&deaths);
        list->addObject(probe);
        // Leaves the list as sole owner, so a removal destroys the probe at once.
        probe->release();
    }
    list->addObject(nullptr);
    EXPECT_EQ(list->count(), 3u);
    list->removeObjectAtIndex(0);
    EXPECT_EQ(list->objectAtIndex(0), p[1]);
    EXPECT_EQ(list->lastObject(), p[2]);
    list->exchangeObjectAtIndex(0, 1);
    EXPECT_EQ(list->objectAtIndex(0), p[2]);
    EXPECT_EQ(list->objectAtIndex(5), nullptr);
    // An index past the end is ignored, like the null added above.
    list->removeObjectAtIndex(7);
    list->removeAllObjects();
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(list->count(), 0u);
}

TEST_F(ArrayTest, DestroyingTheListReleasesItsEntries) {
    auto* probe = new Probe(&deaths);
    {
        RefPtr<Array> list = Array::create();
        list->addObject(probe);
        // The same object may be added twice; the list then holds two references and must give
        // back both.
        list->addObject(probe);
        probe->release();
        // create() left a pool reference on the list itself. Without this drain the list would
        // outlive the block.
        AutoreleasePool::instance().drain();
    }
    EXPECT_EQ(deaths, 1);
}

}  // namespace
