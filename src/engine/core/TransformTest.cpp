/*
 * Exercises transforms through real engine objects: world placement under turned, mirrored and
 * scaled parents, re-parenting, change flags and stamps, sibling order, and Euler angles. Expected
 * values are worked out by hand from the order scale, turn, offset. Tests with several cases
 * either reset the engine for each one or deliberately carry the same objects from case to case,
 * so the order of steps matters in the latter.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// Compares each axis with an absolute tolerance, since turns by sines and cosines leave small
// float errors that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

class TransformTest : public testing::EngineFixture {
protected:
    // Parent at (10, 0, 5), turned 90 degrees about z, scaled (2, -1, 1).
    Transform& MakeParent() {
        // A quarter turn, uneven scale and a mirrored y axis together make a wrong order of
        // operations, or a lost sign, show up in the result.
        Transform& parent = GetEngine().CreateObject("Parent").GetTransform();
        parent.SetLocalPosition({10, 0, 5});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, -1, 1});
        return parent;
    }
};

TEST_F(TransformTest, WorldFollowsTheParentChain) {
    Transform& parent = MakeParent();
    Transform& child = parent.GetGameObject().CreateChild("Child").GetTransform();
    child.SetLocalPosition({1, 1, 0});
    // Scale (2, -1) gives (2, -1); the turn gives (1, 2); then the offset.
    ExpectNear(child.Position(), {11, 2, 5});
    ExpectNear(child.LossyScale(), {2, -1, 1});
    ExpectNear(parent.InverseTransformPoint(child.Position()), {1, 1, 0});

    // Undoing the parent takes (10, 4, 7) to (0, 4, 2) without the offset, to (4, 0, 2) without
    // the turn, and to (2, 0, 2) after dividing by (2, -1, 1).
    child.SetPosition({10, 4, 7});
    ExpectNear(child.Position(), {10, 4, 7});
    ExpectNear(child.LocalPosition(), {2, 0, 2});

    // The parent is turned by 90, so the local angle is 30 - 90 = -60, which reads back as 300.
    child.SetRotation(Quaternion::Euler(0, 0, 30));
    ExpectNear(child.LocalEulerAngles(), {0, 0, 300});
    ExpectNear(child.EulerAngles(), {0, 0, 30});
}

// Placing by a world position undoes every parent, from the root down: a chain of plain parents, turned
// and scaled ones between them, and one deeper than the placement walks in one go.
TEST_F(TransformTest, WorldPlacementUndoesAChainOfAnyDepth) {
    // The leaf's parent chain holds `depth` transforms. 16 fills the placement's list exactly, 17
    // leaves one over, and 40 is undone in stretches of 8, 16 and 16 from the root down.
    for (int depth : {1, 3, 16, 17, 40}) {
        SCOPED_TRACE(depth);
        GetEngine().Reset();
        GameObject* top = &GetEngine().CreateObject("Level0");
        for (int i = 1; i < depth; ++i) {
            GameObject& next = top->CreateChild("Level" + std::to_string(i));
            Transform& t = next.GetTransform();
            t.SetLocalPosition({static_cast<float>(i), -1, 0.5f});
            // Turns fall on levels 5, 10, 15 and so on, scales on multiples of 7, and level 35 has
            // both. Alternating 2 and 0.5 keeps the total scale from growing with depth, so the
            // fixed tolerance stays usable. Depths 1 and 3 stay plain.
            if (i % 5 == 0) t.SetLocalEulerAngles({0, 0, 30});
            if (i % 7 == 0) t.SetLocalScale({i % 14 == 0 ? 0.5f : 2, -1, 1});
            top = &next;
        }
        Transform& leaf = top->CreateChild("Leaf").GetTransform();
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{12.5f, -3, 7}}) {
            leaf.SetPosition(world);
            ExpectNear(leaf.Position(), world);
        }
    }
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalValues) {
    struct Case {
        bool worldPositionStays;
        Vector3 position;
        Vector3 localPosition;
        Vector3 localScale;
    };
    // The parent sits at (1, 2, 5), turned 90 degrees about z and scaled by 2 in x and y.
    const Case cases[] = {
        {true, {3, 4, 0}, {1, -1, -5}, {1, 1, 1}},
        {false, {-7, 8, 5}, {3, 4, 0}, {2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world stays" : "local stays");
        GetEngine().Reset();
        Transform& parent = GetEngine().CreateObject("Parent").GetTransform();
        parent.SetLocalPosition({1, 2, 5});
        parent.SetLocalEulerAngles({0, 0, 90});
        parent.SetLocalScale({2, 2, 1});
        Transform& object = GetEngine().CreateObject("Object").GetTransform();
        object.SetLocalPosition({3, 4, 0});
        object.SetLocalScale({2, 2, 1});
        object.SetParent(&parent, c.worldPositionStays);
        ExpectNear(object.Position(), c.position);
        ExpectNear(object.LocalPosition(), c.localPosition);
        ExpectNear(object.LocalScale(), c.localScale);
        EXPECT_EQ(object.Parent(), &parent);
        // The object has left the scene's root list, so the parent is the only root.
        EXPECT_EQ(GetEngine().GetScenes().ActiveScene().RootCount(), 1u);

        // The way back keeps the world position in both cases, whichever way the object was
        // attached.
        object.SetParent(nullptr, true);
        EXPECT_EQ(object.Parent(), nullptr);
        ExpectNear(object.Position(), c.position);
        EXPECT_EQ(parent.ChildCount(), 0u);
    }
}

TEST_F(TransformTest, ScaleSignIsKept) {
    Transform& flipped = GetEngine().CreateObject("Flipped").GetTransform();
    flipped.SetLocalScale({-1, 1, 1});
    EXPECT_EQ(flipped.LocalScale(), (Vector3{-1, 1, 1}));
    Transform& child = flipped.GetGameObject().CreateChild("Child").GetTransform();
    child.SetLocalPosition({3, 0, 0});
    // The parent's mirrored x axis takes the child's 3 to -3, while the child's own local scale
    // stays untouched.
    ExpectNear(child.Position(), {-3, 0, 0});
    ExpectNear(child.LossyScale(), {-1, 1, 1});
}

TEST_F(TransformTest, ChangedFlagIsSetOnEveryChangeAndOnDescendants) {
    Transform& parent = MakeParent();
    Transform& child = parent.GetGameObject().CreateChild("Child").GetTransform();
    Transform& other = GetEngine().CreateObject("Other").GetTransform();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases run in order on the same objects and only the parent is changed, so whatever the
    // child shows has come down the chain. The last case puts the parent below `other`, where it
    // stays for the checks after the loop.
    const Case cases[] = {
        {"local position",
         [&] {
             parent.SetLocalPosition({1, 2, 3});
         }},
        {"world position",
         [&] {
             parent.SetPosition({0, 0, 0});
         }},
        {"rotation",
         [&] {
             parent.SetLocalEulerAngles({30, 0, 0});
         }},
        {"scale",
         [&] {
             parent.SetLocalScale({1, 1, 1});
         }},
        {"re-parent", [&] { parent.SetParent(&other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both flags are cleared each time; a flag left over from the case before would let a
        // change that marks nothing pass.
        parent.SetHasChanged(false);
        child.SetHasChanged(false);
        const uint64_t before = child.ChainRevision();
        c.change();
        EXPECT_TRUE(parent.HasChanged());
        EXPECT_TRUE(child.HasChanged());
        // The stamp from the child up rises too: the parent's change is the latest of the chain.
        EXPECT_GT(child.ChainRevision(), before);
        EXPECT_EQ(child.ChainRevision(), parent.Revision());
    }
    const uint64_t settled = child.ChainRevision();
    RunFrames(3);
    EXPECT_TRUE(child.HasChanged()) << "the engine never clears it";
    // Frames and a cleared flag leave the stamp as it was.
    child.SetHasChanged(false);
    EXPECT_EQ(child.ChainRevision(), settled);
    // A change below does not reach the parent's stamp.
    child.SetLocalPosition({4, 4, 4});
    EXPECT_EQ(parent.ChainRevision(), settled);
    EXPECT_GT(child.ChainRevision(), settled);
}

// A subtree marked whole is not walked again, until a flag inside it is cleared or an object comes below it
// some other way than moving: both are marked by the next change above them.
TEST_F(TransformTest, AClearedOrNewlyAttachedFlagBelowIsMarkedByTheNextChange) {
    Transform& root = GetEngine().CreateObject("Root").GetTransform();
    Transform& mid = root.GetGameObject().CreateChild("Mid").GetTransform();
    Transform& leaf = mid.GetGameObject().CreateChild("Leaf").GetTransform();
    root.SetLocalPosition({1, 0, 0});
    // The second move finds the subtree marked and returns early, which is the state the following
    // steps have to break.
    root.SetLocalPosition({2, 0, 0});
    // Clearing the leaf drops the marks on leaf, mid and root, so the next move of the root walks
    // all the way down again.
    leaf.SetHasChanged(false);
    root.SetLocalPosition({3, 0, 0});
    EXPECT_TRUE(leaf.HasChanged());

    auto tree = std::make_unique<GameObject>("Built");
    tree->GetTransform().SetHasChanged(false);
    // The attachment itself has to drop the marks of mid and root. If the new object carries no
    // mark, clearing its flag stops at once and does not reach them.
    Transform& built = GetEngine().Instantiate(std::move(tree), &mid).GetTransform();
    built.SetHasChanged(false);
    root.SetLocalPosition({4, 0, 0});
    EXPECT_TRUE(built.HasChanged());

    mid.SetHasChanged(false);
    // Clearing mid leaves the leaf's own mark in place, so this second call is needed to drop it;
    // otherwise the walk from mid would stop at the leaf with its flag still cleared.
    leaf.SetHasChanged(false);
    mid.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(mid.HasChanged());
    EXPECT_TRUE(leaf.HasChanged());
}

TEST_F(TransformTest, SiblingsAndLookupByName) {
    Transform& root = GetEngine().CreateObject("Root").GetTransform();
    for (const char* name : {"A", "B", "C"}) root.GetGameObject().CreateChild(name);
    auto names = [&] {
        std::string out;
        for (size_t i = 0; i < root.ChildCount(); ++i) out += root.GetChild(i).GetGameObject().Name();
        return out;
    };
    root.Find("C")->SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    root.Find("C")->SetAsLastSibling();
    EXPECT_EQ(names(), "ABC");
    // Moves A forwards by one, from ABC to BAC, while the two calls above go through the far ends
    // of the list.
    root.Find("A")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "BAC");
    EXPECT_EQ(root.Find("C")->GetSiblingIndex(), 2u);

    root.Find("A")->GetGameObject().CreateChild("Leaf");
    EXPECT_NE(root.Find("A/Leaf"), nullptr);
    EXPECT_EQ(root.Find("Leaf"), nullptr) << "only direct children by name";
    EXPECT_EQ(root.Find("A/Missing"), nullptr);

    Transform& a = *root.Find("A");
    // The check climbs from Leaf through A and meets the root. Naming the object itself as parent
    // fails on the first step of the same climb.
    EXPECT_THROW(root.SetParent(&a.Find("Leaf")->GetTransform()), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    // The x angles stay away from a quarter turn up or down, where different y and z pairs
    // describe the same rotation and the angles could not be recovered. 350 checks that a small
    // negative tilt reads back within 0 to 360.
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 270}, {20, 40, 60}, {350, 10, 100}};
    for (Vector3 angles : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{angles.x, angles.y, angles.z}));
        ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles);
    }
    // Tilt about x, then turn about y: z first, then x, then y.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3{0, 1, 0}, {0, 0, 1});
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0}, {0, 1, 0});
    // Tilting first takes z to (0, -1, 0), which the turn about y leaves alone. The opposite order
    // would give (1, 0, 0), so this line settles the order.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3{0, 0, 1}, {0, -1, 0});
}

TEST_F(TransformTest, MovingIntoAnInactiveParentDisablesAndBack) {
    // Counts the calls, so that a repeated or missed notification shows as well as a wrong final
    // state.
    struct Probe : Component {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto& hidden = GetEngine().CreateObject("Hidden");
    hidden.SetActive(false);
    auto& object = GetEngine().CreateObject("Object");
    auto& probe = object.AddComponent<Probe>();
    object.GetTransform().SetParent(&hidden.GetTransform());
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(probe.disables, 1);
    object.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(object.ActiveInHierarchy());
    // Two in total: one from being added to an active object, one from coming back out of the
    // inactive parent.
    EXPECT_EQ(probe.enables, 2);
}

}  // namespace
}  // namespace engine
