// The object pool through a live engine: which clone a request gets, and what Flush forgets.

#include "platform/Engine.h"
#include "room/PoolingObject.h"

#include <gtest/gtest.h>

namespace {

// Each test takes clones from the pool, changes their active state, parent or lifetime, then asks
// again and compares pointers to see which clone came back. The pool is reached through static
// calls, so its entries are shared by all the tests, and the fixture flushes it on both sides of
// each one.
class PoolingObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolingObject::Flush();
        first = engine.CreateObject("First");
        second = engine.CreateObject("Second");
    }
    // Runs before the engine member is destroyed, so the pool drops its references while the
    // engine still exists.
    void TearDown() override { PoolingObject::Flush(); }

    Engine engine;
    GameObject* first = nullptr;
    GameObject* second = nullptr;
};

TEST_F(PoolingObjectTest, FreeClonesAreReusedLowestFirstAndTheEntryGrowsByOne) {
    GameObject* a = PoolingObject::GetFreeObject(first);
    GameObject* b = PoolingObject::GetFreeObject(first);
    GameObject* c = PoolingObject::GetFreeObject(first);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, first);

    // Released in reverse order, c before a, so getting a back first shows that list position
    // decides. The active b at index 1 is skipped, and once all three are busy the list grows from
    // 3 to 4 with d at index 3.
    c->SetActive(false);
    a->SetActive(false);
    EXPECT_EQ(PoolingObject::GetFreeObject(first), a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(PoolingObject::GetFreeObject(first), c);
    GameObject* d = PoolingObject::GetFreeObject(first);
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    std::vector<Ref<GameObject>>& list = PoolingObject::GetObjectList(first);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Get(), a);
    EXPECT_EQ(list[3].Get(), d);
}

TEST_F(PoolingObjectTest, TemplatesNeverShareClones) {
    GameObject* fromFirst = PoolingObject::GetFreeObject(first);
    fromFirst->SetActive(false);
    GameObject* fromSecond = PoolingObject::GetFreeObject(second);
    EXPECT_NE(fromSecond, fromFirst);
    EXPECT_EQ(fromSecond->Name(), "Second");
    ASSERT_EQ(PoolingObject::entries().size(), 2u);
    EXPECT_EQ(PoolingObject::entries()[0].templateObject.Get(), first);
    EXPECT_TRUE(PoolingObject::GetObjectList(engine.CreateObject("Third")).empty());
}

TEST_F(PoolingObjectTest, FlushForgetsClonesWithoutTouchingThem) {
    GameObject* old = PoolingObject::GetFreeObject(first);
    // An inactive clone would be reused if its entry survived, so a different pointer below proves
    // the entry is gone.
    old->SetActive(false);
    PoolingObject::Flush();
    EXPECT_TRUE(PoolingObject::entries().empty());

    GameObject* fresh = PoolingObject::GetFreeObject(first);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(old->ActiveSelf());
    EXPECT_FALSE(old->IsDestroyed());
}

TEST_F(PoolingObjectTest, DeactivateAllMakesEveryCloneAnInactiveRoot) {
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* clone = PoolingObject::GetFreeObject(first);
    clone->SetParent(parent);
    PoolingObject::DeactivateAllObject();
    EXPECT_EQ(clone->Parent(), nullptr);
    EXPECT_FALSE(clone->ActiveSelf());
    // Getting the same pointer back shows that the entry is kept here, unlike after Flush.
    EXPECT_EQ(PoolingObject::GetFreeObject(first), clone);
}

TEST_F(PoolingObjectTest, ACloneDestroyedWithItsSceneIsNeverHandedOut) {
    GameObject* doomed = PoolingObject::GetFreeObject(first);
    // Being inactive makes the clone otherwise eligible, leaving destruction as the only reason to
    // pass it over.
    doomed->SetActive(false);
    engine.DestroyImmediate(doomed);
    GameObject* next = PoolingObject::GetFreeObject(first);
    EXPECT_FALSE(next->IsDestroyed());
    // The destroyed clone's slot still counts, so one old slot plus one new clone gives 2.
    EXPECT_EQ(PoolingObject::GetObjectList(first).size(), 2u);
}

}  // namespace
