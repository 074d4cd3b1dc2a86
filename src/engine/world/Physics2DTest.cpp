/*
 * Checks layer names and masks, then point queries against box, circle and polygon colliders, and
 * last a box's world bounds. The fixture builds objects in the engine with MakeCollider and turns
 * hits into names, so that a failed comparison shows which objects were found and in what order.
 * Colliders take part in queries from the moment they are enabled, so most tests query without
 * running a frame first.
 */
#include "engine/world/Physics2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/PolygonCollider2D.h"

namespace engine {
namespace {

class Physics2DTest : public testing::EngineFixture {
protected:
    // The collider keeps its default shape and is enabled as soon as it is added to the live
    // object, so the order of these calls is the order in which queries list hits of equal depth.
    template <class T>
    T& MakeCollider(const std::string& name, Vector3 position, int32_t layer = 0) {
        GameObject& object = GetEngine().CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object.AddComponent<T>();
    }

    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> names;
        for (Collider2D* hit : hits) names.push_back(hit->GetGameObject().Name());
        return names;
    }
};

// Needs no engine, hence a plain TEST. The two game layers are looked up by name and compared with
// each other, so their numbers may change without breaking the test.
TEST(LayersTest, NamesNumbersAndMasks) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    int32_t hidden = Layers::NameToLayer("HiddenObject");
    int32_t clickable = Layers::NameToLayer("MapClickable");
    ASSERT_GE(hidden, 0);
    ASSERT_GE(clickable, 0);
    EXPECT_NE(hidden, clickable);
    EXPECT_EQ(Layers::LayerToName(clickable), "MapClickable");
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(32), "");

    // The unknown name adds no bit. Were its -1 used as a shift count, the result would be
    // undefined; only the bits of MapClickable and of Default, layer 0, are set.
    LayerMask mask = LayerMask::GetMask({"MapClickable", "NoSuchLayer", "Default"});
    EXPECT_EQ(mask.value, (1 << clickable) | 1);
    EXPECT_TRUE(mask.Contains(clickable));
    EXPECT_FALSE(mask.Contains(hidden));
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_TRUE(LayerMask::Everything().Contains(31));
    EXPECT_FALSE(LayerMask::Nothing().Contains(0));
}

TEST_F(Physics2DTest, ObjectLayerIsRangeChecked) {
    GameObject& object = GetEngine().CreateObject("Object");
    object.SetLayer(31);
    EXPECT_EQ(object.Layer(), 31);
    // A rejected layer must leave the old one in place, which the last check confirms with 31.
    EXPECT_THROW(object.SetLayer(32), std::out_of_range);
    EXPECT_THROW(object.SetLayer(-1), std::out_of_range);
    EXPECT_EQ(object.Layer(), 31);
}

TEST_F(Physics2DTest, ShapesFollowPositionRotationAndScale) {
    // A 2 x 1 box at (10, 0), scaled 2 on x and turned 90 degrees: it covers x 9.5..10.5, y -2..2.
    auto& box = MakeCollider<BoxCollider2D>("Box", {10, 0, 0});
    box.SetSize({2, 1});
    box.GetTransform().SetLocalScale({2, 1, 1});
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});

    // A circle of radius 1 offset by (1, 0), scaled (0.5, 3): radius 3 about (-19.5, 0).
    auto& circle = MakeCollider<CircleCollider2D>("Circle", {-20, 0, 0});
    circle.SetRadius(1);
    circle.SetOffset({1, 0});
    // A circle stays a circle under uneven scale: the radius takes the larger factor, 1 * 3 = 3,
    // while the offset is scaled by axis, 1 * 0.5, which puts the centre at -20 + 0.5.
    circle.GetTransform().SetLocalScale({0.5f, 3, 1});

    // An unturned box: its edges and corners belong to it.
    auto& plain = MakeCollider<BoxCollider2D>("Plain", {0, -10, 0});
    plain.SetSize({2, 2});

    // A concave L under a moved parent: the notch (1..2, 1..2) is outside.
    GameObject& parent = GetEngine().CreateObject("Parent");
    parent.GetTransform().SetPosition({0, 20, 0});
    GameObject& lShape = parent.CreateChild("L");
    auto& polygon = lShape.AddComponent<PolygonCollider2D>();
    polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

    // A null expected collider means that the point must miss everything. The shapes lie apart
    // from one another, so no point has two candidates and depth plays no part.
    struct Case {
        Vector2 point;
        const Collider2D* expected;
    };
    // Points are in world space, mostly just inside or just outside an edge. The circle ends at x
    // = -19.5 - 3 = -22.5, so -22.4 hits and -22.6 misses. The parent lifts the L by 20, which
    // puts its notch at y 21..22: (1.5, 21.5) misses, while (1, 21.5) on the notch's edge and the
    // corner (2, 20) still hit.
    const Case cases[] = {
        {{10, 1.9f}, &box},        {{10.4f, -1.9f}, &box},    {{10.49f, 1.99f}, &box},
        {{11, 0}, nullptr},        {{10, 2.1f}, nullptr},     {{-19.5f, 2.9f}, &circle},
        {{-22.4f, 0}, &circle},    {{-22.6f, 0}, nullptr},    {{-19.5f, 3.1f}, nullptr},
        {{0.5f, 21.5f}, &polygon}, {{1.5f, 20.5f}, &polygon}, {{1.5f, 21.5f}, nullptr},
        {{1, 21.5f}, &polygon},    {{2, 20}, &polygon},       {{-0.1f, 20.5f}, nullptr},
        {{1, -10}, &plain},        {{-1, -11}, &plain},       {{1.01f, -10}, nullptr},
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        EXPECT_EQ(hit, c.expected) << "at (" << c.point.x << ", " << c.point.y << ")";
    }
}

TEST_F(Physics2DTest, QueryReturnsOnlyTheRequestedLayersNearestFirst) {
    int32_t hidden = Layers::NameToLayer("HiddenObject");
    int32_t clickable = Layers::NameToLayer("MapClickable");
    // Added from the farthest to the nearest, so a query that merely kept the enabling order would
    // return the names reversed and fail.
    MakeCollider<BoxCollider2D>("Ground", {0, 0, 5}, 0);
    MakeCollider<CircleCollider2D>("Item", {0, 0, 3}, hidden);
    MakeCollider<BoxCollider2D>("HouseBack", {0, 0, 2}, clickable);
    MakeCollider<BoxCollider2D>("HouseFront", {0, 0, -1}, clickable);
    MakeCollider<BoxCollider2D>("FarHouse", {5, 0, 0}, clickable);

    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0.1f}, LayerMask::GetMask({"MapClickable"}))),
              (std::vector<std::string>{"HouseFront", "HouseBack"}));
    EXPECT_EQ(
        Names(Physics2D::OverlapPointAll({0.1f, 0.1f}, LayerMask::GetMask({"HiddenObject", "Default"}))),
        (std::vector<std::string>{"Item", "Ground"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.1f, 0.1f})),
              (std::vector<std::string>{"HouseFront", "HouseBack", "Item", "Ground"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.1f, 0.1f}, LayerMask::Nothing()).empty());
    EXPECT_EQ(
        Physics2D::OverlapPoint({0.1f, 0.1f}, LayerMask::GetMask({"HiddenObject"}))->GetGameObject().Name(),
        "Item");
    // FarHouse does cover this point, but its layer is not in the mask, so the answer is null.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, LayerMask::GetMask({"HiddenObject"})), nullptr);

    // The caller's buffer is cleared and refilled.
    std::vector<Collider2D*> results{nullptr, nullptr, nullptr};
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, results, LayerMask::GetMask({"MapClickable"})), 1u);
    EXPECT_EQ(Names(results), (std::vector<std::string>{"FarHouse"}));
}

TEST_F(Physics2DTest, OnlyEnabledCollidersOfActiveObjectsAreFound) {
    auto& a = MakeCollider<BoxCollider2D>("A", {0, 0, 0});
    auto& b = MakeCollider<BoxCollider2D>("B", {0, 0, 0});
    // Held as a Ref to the object because it is destroyed below. All three colliders share one
    // depth, which leaves the enabling order to decide.
    Ref<GameObject> c = &MakeCollider<BoxCollider2D>("C", {0, 0, 0}).GetGameObject();
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"A", "B", "C"}));

    // Three ways out of the queries: the component disabled, its object deactivated, and its
    // object destroyed. The frame lets the destruction take effect before the check.
    a.SetEnabled(false);
    b.GetGameObject().SetActive(false);
    GetEngine().Destroy(*c);
    RunFrames(1);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    // An empty result could also come from filtering; the count shows that the colliders have left
    // the registry itself.
    EXPECT_EQ(Physics2D::ColliderCount(), 0u);

    // Enabling again queues behind the colliders enabled before.
    b.GetGameObject().SetActive(true);
    a.SetEnabled(true);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"B", "A"}));
}

// A component on a detached tree is not enabled yet, so it is not registered. Instantiating the
// tree enables it, with no frame needed in between.
TEST_F(Physics2DTest, AColliderOnADetachedTreeIsFoundOnceInstantiated) {
    auto tree = std::make_unique<GameObject>("Template");
    tree->AddComponent<CircleCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    GetEngine().Instantiate(std::move(tree));
    ASSERT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(Physics2DTest, ABoxsWorldBoundsFollowItsObject) {
    auto& box = MakeCollider<BoxCollider2D>("Box", {10, 5, 2});
    box.SetSize({4, 2});
    box.SetOffset({1, 0});
    // The centre is the position plus the offset, (11, 5). Half the size, 2 and 1, gives x 9..13
    // and y 4..6, and the box is flat at the object's z.
    Bounds plain = box.WorldBounds();
    EXPECT_EQ(plain.Min(), Vector3(9, 4, 2));
    EXPECT_EQ(plain.Max(), Vector3(13, 6, 2));

    // Turned a quarter and doubled, the box stands upright and twice as large.
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});
    box.GetTransform().SetLocalScale({2, 2, 1});
    // The offset turns and scales with the object, from (1, 0) to (0, 2), so the centre moves to
    // (10, 7). The size becomes 4 wide and 8 tall: x 8..12, y 3..11.
    Bounds turned = box.WorldBounds();
    EXPECT_NEAR(turned.Min().x, 8, 1e-4f);
    EXPECT_NEAR(turned.Max().x, 12, 1e-4f);
    EXPECT_NEAR(turned.Min().y, 3, 1e-4f);
    EXPECT_NEAR(turned.Max().y, 11, 1e-4f);
}

}  // namespace
}  // namespace engine
