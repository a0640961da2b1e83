/*
 * Checks when a Ref turns empty: at the Destroy call itself, not when the memory is released at
 * the end of the frame. A Ref to anything under the destroyed object empties with it, while refs
 * to siblings stay set.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"

using namespace shark;
using namespace shark::test;

namespace {
class Refs : public testing::Test {
protected:
    void SetUp() override { SceneRuntime::Install(); }
};
}  // namespace

TEST_F(Refs, ReadEmptyFromTheDestroyCallAndAfterTheMemoryIsGone) {
    auto* root = GameObject::Create("Root");
    auto* child = GameObject::Create("Child", &root->GetTransform());
    Ref<GameObject> toRoot = root;
    Ref<Transform> toChildTransform = &child->GetTransform();
    Ref<Marker> toMarker = child->AddComponent<Marker>();
    Ref<Component> asBase = toMarker;
    const Ref<GameObject> copy = toRoot;
    ASSERT_TRUE(toRoot && toChildTransform && toMarker && asBase);
    // RefCast checks the dynamic type: the base ref holds a Marker, so casting to Marker finds the
    // same object and casting to Probe gives an empty ref.
    EXPECT_EQ(RefCast<Marker>(asBase).Get(), toMarker.Get());
    EXPECT_FALSE(RefCast<Probe>(asBase));

    Object::Destroy(root);
    for (int frame = 0; frame < 2; ++frame) {
        // Before the end of the frame (memory still held) and after it (memory released): same answer.
        EXPECT_FALSE(toRoot) << frame;
        EXPECT_FALSE(copy) << frame;
        EXPECT_FALSE(toChildTransform) << frame;
        EXPECT_FALSE(toMarker) << frame;
        EXPECT_FALSE(asBase) << frame;
        EXPECT_EQ(toRoot.Get(), nullptr) << frame;
        EXPECT_TRUE(toRoot == toMarker) << "two emptied refs are equal";
        // Pass 0 checks before any frame has run; this call then ends the frame, so pass 1 checks
        // after the release.
        RunFrames(1);
    }
    EXPECT_EQ(SceneRuntime::ObjectsInMemory(), 0u);
}

TEST_F(Refs, OnlyTheDestroyedComponentEmpties) {
    auto* o = GameObject::Create("A");
    Ref<Marker> first = o->AddComponent<Marker>();
    Ref<Marker> second = o->AddComponent<Marker>();
    Ref<GameObject> object = o;
    Object::Destroy(first.Get());
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(object);
    // With the first Marker gone, the lookup by type must skip it and find the second.
    EXPECT_EQ(o->GetComponent<Marker>(), second.Get());
    Ref<Marker> none;
    Ref<Marker> null = nullptr;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == null);
}
