/*
 * Checks the residents' walk from the single way point up to the home screen's whole group. The
 * first tests build small graphs of points and watch where residents go and when they stop, either
 * through the engine's frames or by stepping one behaviour by hand. The later fixture adds asset
 * bundles, so that residents are made with real models, counted holds and a start at chosen
 * points. Random outcomes are tested by bounds, by sets of results seen over many draws, or with
 * the stop chance set to 0 or 1.
 */
#include "town/residents/CharacterNav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Quaternion.h"
#include "engine/platform/Random.h"
#include "engine/world/Renderer.h"
#include "town/residents/HomeCharacterGround.h"
#include "town/residents/MapCharacterSetting.h"
#include "town/testing/TownObjectsFixture.h"

namespace {

using town::testing::TownObjectsFixture;

// The object named Navigation carries the way points as children and the nav as a component of its
// own. The tests that use both make the points and their links first and add the nav last, so the
// graph is complete when the nav comes to life.
class CharacterNavTest : public TownObjectsFixture {
protected:
    void SetUp() override {
        TownObjectsFixture::SetUp();
        root = &GetEngine().CreateObject("Navigation");
    }
    CharacterNavPoint& Point(const std::string& name, engine::Vector3 at, CharacterNavPoint::Settings settings = {}) {
        engine::GameObject& object = root->CreateChild(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<CharacterNavPoint>(settings);
    }
    // Links lead one way, so a path that can be walked in both directions takes one entry in each
    // point's list.
    static void Link(CharacterNavPoint& a, CharacterNavPoint& b) {
        a.AddNavigator(b);
        b.AddNavigator(a);
    }
    // A resident without a model, as the walk sees it.
    MapCharacter& Resident(int32_t id) {
        // The container is the one part given. With no animator, Move and Idle do nothing, and
        // without AddCharacter the move speed stays at its default.
        engine::GameObject& object = GetEngine().CreateObject("Resident" + std::to_string(id));
        auto& container = object.CreateChild("Container");
        auto& character = object.AddComponent<MapCharacter>(MapCharacter::Parts{.container = &container.GetTransform()});
        character.CharacterId = id;
        return character;
    }
    CharacterNav& Nav(CharacterNav::Settings settings = {}, std::vector<CharacterNav::MapPosition> positions = {}) {
        return root->AddComponent<CharacterNav>(settings, std::move(positions));
    }

    engine::GameObject* root = nullptr;
};

TEST_F(CharacterNavTest, WayPointsChooseWhereToWalkNext) {
    CharacterNavPoint& lone = Point("Lone", {5, 5, 1});
    CharacterNavPoint& a = Point("A", {0, 0, 0});
    CharacterNavPoint& b = Point("B", {1, 0, 0});
    CharacterNavPoint& c = Point("C", {0, 1, 0});
    CharacterNavPoint& oneWay = Point("OneWay", {2, 2, 0}, {.isOneWay = true});
    CharacterNavPoint& deadEnd = Point("DeadEnd", {3, 3, 0}, {.isOneWay = true});
    CharacterNavPoint& wide = Point("Wide", {10, 10, 4}, {.walkingAreaRadius = 2});
    // The order of these calls fixes the order of a's list: b, c, oneWay, deadEnd. The index
    // checks further down rely on it.
    Link(a, b);
    Link(a, c);
    Link(oneWay, a);
    Link(oneWay, b);
    Link(deadEnd, a);

    EXPECT_EQ(lone.GetLinkedNavigator(&a), &lone);
    EXPECT_EQ(deadEnd.GetLinkedNavigator(&a), &a);  // its only way out is the way back
    // Each pass draws again, so 200 passes make it practically certain that all four links of a
    // turn up in the set, while one wrong draw from the one-way point is enough to fail.
    std::set<CharacterNavPoint*> fromA;
    for (int i = 0; i < 200; ++i) {
        EXPECT_NE(oneWay.GetLinkedNavigator(&a), &a);
        fromA.insert(a.GetLinkedNavigator(&b));
        const engine::Vector3 at = wide.GetRandomWalkingPoint();
        EXPECT_LE(std::hypot(at.x - 10, at.y - 10), 2.0f);
        EXPECT_FLOAT_EQ(at.z, 4);
        EXPECT_EQ(a.GetRandomWalkingPoint(), (engine::Vector3{0, 0, 0}));
    }
    EXPECT_TRUE(fromA.contains(&b));  // a two-way point may lead straight back
    EXPECT_EQ(fromA.size(), 4u);

    // Authoring: no self-link, no double link; removing the point itself unlinks it everywhere.
    a.AddNavigator(a);
    a.AddNavigator(b);
    EXPECT_EQ(a.LinkedLength(), 4u);
    EXPECT_EQ(a.GetLinkedNavigatorAtIndex(0), &b);
    EXPECT_EQ(a.GetLinkedNavigatorAtIndex(4), nullptr);
    // Before this call b links to a and oneWay, c to a alone, and oneWay to a and b. Taking a out
    // of each leaves 1, 0 and 1 links.
    a.RemoveNavigator(a);
    EXPECT_EQ(b.LinkedLength(), 1u);
    EXPECT_EQ(c.LinkedLength(), 0u);
    EXPECT_EQ(oneWay.LinkedLength(), 1u);
}

TEST_F(CharacterNavTest, RadiusZeroWalksExactlyOntoThePointsAndALonePointKeepsItsResidentsNearIt) {
    CharacterNavPoint& a = Point("A", {0, 0, 0});
    CharacterNavPoint& b = Point("B", {3, 0, 0});
    Link(a, b);
    CharacterNavPoint& lone = Point("Lone", {-5, -5, 0}, {.walkingAreaRadius = 1});
    // With both chances at 0 no stop can be drawn, so the frames below are all spent walking and
    // every arrival leads to a new target.
    CharacterNav& nav = Nav({.idleProbabilityBase = 0, .idleProbabilityAdd = 0});
    MapCharacter& walker = Resident(1);
    MapCharacter& stayer = Resident(2);
    nav.Add(walker, a);
    nav.Add(stayer, lone);
    const auto& behavior = *nav.MovingCharacters()[0];
    // Adding a resident places it and gives it a target at once, before any frame has run. With
    // radius 0 both are the points' exact positions.
    EXPECT_EQ(behavior.CurrentPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(behavior.TargetPosition(), (engine::Vector3{3, 0, 0}));
    EXPECT_EQ(walker.MoveSpeed(), MapCharacter::DefaultMoveSpeed);
    for (int frame = 0; frame < 60 * 30; ++frame) {
        RunFrames(1);
        const auto target = nav.MovingCharacters()[0]->TargetPosition();
        EXPECT_TRUE(target == (engine::Vector3{0, 0, 0}) || target == (engine::Vector3{3, 0, 0}));
        const auto near = nav.MovingCharacters()[1]->CurrentPosition();
        // The lone point has no links and so follows itself: start and target both lie in its
        // circle of radius 1. A straight way between two points of a circle stays inside it, and
        // the extra 0.01 allows for rounding.
        EXPECT_LE(std::hypot(near.x + 5, near.y + 5), 1.01f);
    }
    EXPECT_GT(behavior.MoveCount(), 3);
}

// Counts the arrivals of one resident between two points 0.6 apart, and on which arrival it stops.
TEST_F(CharacterNavTest, StopsComeNeverOnTheFirstArrivalThenEverMoreLikely) {
    CharacterNavPoint& a = Point("A", {0, 0, 0});
    CharacterNavPoint& b = Point("B", {0.6f, 0, 0});
    Link(a, b);
    int stopsOnSecond = 0;
    const int runs = 200;
    for (int run = 0; run < runs; ++run) {
        // Seeds 1 to 200 give each run its own draws and make them repeatable, so the share of
        // early stops does not change from one execution to the next.
        engine::Random::InitState(static_cast<uint64_t>(run + 1));
        const CharacterNav::Settings defaults;
        // The behaviour runs without the frame loop here, a frame at a time.
        MapCharacter& resident = Resident(100 + run);
        CharacterNav::Behavior behavior(resident, a, defaults);
        int arrivals = 0;
        // The count is read after construction, which already sets the first target, so that
        // target is not taken for an arrival.
        int lastCount = behavior.MoveCount();
        bool stopped = false;
        for (int frame = 0; frame < 60 * 40 && !stopped; ++frame) {
            behavior.UpdateMove(1.0f / 60);
            if (behavior.IsIdle()) {
                stopped = true;
                // The idle time is 8 seconds give or take a fifth, so 6.4 to 9.6. The lower bound
                // gives way by 0.02 because one frame of 1/60, about 0.017, may already have been
                // taken off.
                EXPECT_GE(behavior.IdleTime(), 6.4f - 0.02f);
                EXPECT_LE(behavior.IdleTime(), 9.6f);
                // A stop sets the count back to 0, so it cannot be told from the count like other
                // arrivals and is added on its own.
                EXPECT_EQ(behavior.MoveCount(), 0);
                ++arrivals;
            } else if (behavior.MoveCount() != lastCount) {
                ++arrivals;
                lastCount = behavior.MoveCount();
                // The chance begins at 0.5 and grows by 0.1 with each further target, so five
                // steps after the first possible stop it reaches 1 and the walk cannot go on.
                EXPECT_LT(lastCount, 8) << "certain from the eighth target on";
            }
        }
        EXPECT_TRUE(stopped);
        EXPECT_GE(arrivals, 2);
        if (arrivals == 2) ++stopsOnSecond;
        GetEngine().Destroy(resident.GetGameObject());
    }
    // The first possible stop has a chance of one half, so about 100 of the 200 runs should end on
    // the second arrival. The bounds accept 71 to 129, wide enough for chance and narrow enough to
    // notice a changed base probability.
    EXPECT_GT(stopsOnSecond, runs * 35 / 100);
    EXPECT_LT(stopsOnSecond, runs * 65 / 100);
}

TEST_F(CharacterNavTest, AfterAStopTheNextComesNoSoonerThanTheThirdArrival) {
    CharacterNavPoint& a = Point("A", {0, 0, 0});
    CharacterNavPoint& b = Point("B", {0.6f, 0, 0});
    Link(a, b);
    // A base chance of 1 makes every permitted stop happen, so the gaps between stops show the
    // target count alone, without any luck.
    const CharacterNav::Settings always{.idleProbabilityBase = 1, .idleProbabilityAdd = 0};
    MapCharacter& resident = Resident(1);
    CharacterNav::Behavior behavior(resident, a, always);
    std::vector<int> arrivalsBetweenStops;
    int arrivals = 0;
    int lastCount = behavior.MoveCount();
    bool wasIdle = false;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        behavior.UpdateMove(1.0f / 60);
        if (behavior.IsIdle() && !wasIdle) {
            // The stop is itself an arrival that the count does not show, hence the 1. On the
            // first round one change of the count is seen and 1 + 1 gives 2; later rounds see two
            // changes and give 3.
            arrivalsBetweenStops.push_back(arrivals + 1);
            arrivals = 0;
            // The count restarts from 0 after a stop. Keeping the old value here could hide a
            // later change that happens to reach the same number.
            lastCount = 0;
        } else if (!behavior.IsIdle() && behavior.MoveCount() != lastCount) {
            ++arrivals;
            lastCount = behavior.MoveCount();
        }
        // The idle state lasts many frames, and comparing with the previous frame records each
        // stop once, on the frame where it begins.
        wasIdle = behavior.IsIdle();
    }
    ASSERT_GE(arrivalsBetweenStops.size(), 3u);
    EXPECT_EQ(arrivalsBetweenStops[0], 2);  // the first stop: the second arrival
    for (size_t i = 1; i < arrivalsBetweenStops.size(); ++i) EXPECT_EQ(arrivalsBetweenStops[i], 3);
}

TEST_F(CharacterNavTest, AnInactiveResidentKeepsItsPlaceAndItsIdleTime) {
    CharacterNavPoint& a = Point("A", {0, 0, 0});
    CharacterNavPoint& b = Point("B", {0.6f, 0, 0});
    Link(a, b);
    CharacterNav& nav = Nav({.idleProbabilityBase = 1, .idleProbabilityAdd = 0});
    MapCharacter& resident = Resident(1);
    nav.Add(resident, a);
    // The behaviour is held by a unique_ptr, so this reference stays good for the whole test even
    // if the list of residents were to grow.
    const auto& behavior = *nav.MovingCharacters()[0];
    RunFrames(30);
    resident.GetGameObject().SetActive(false);
    const auto at = behavior.CurrentPosition();
    RunFrames(120);
    EXPECT_EQ(behavior.CurrentPosition(), at);
    resident.GetGameObject().SetActive(true);
    // With a chance of 1 the stop is sure to come, so the wait ends well before the limit. The
    // idle time read next must then stay the same through 120 inactive frames.
    RunUntil([&] { return behavior.IsIdle(); }, 600);
    ASSERT_TRUE(behavior.IsIdle());
    const float idle = behavior.IdleTime();
    resident.GetGameObject().SetActive(false);
    RunFrames(120);
    EXPECT_FLOAT_EQ(behavior.IdleTime(), idle);
}

class HomeCharacterGroundTest : public CharacterNavTest {
protected:
    // Bundle 1 has a complete model with its own settings and bundle 2 a model without any. Bundle
    // 3 names a component type that is not known, bundle 5 holds a template under another name,
    // and there is no bundle 4, so each of these three fails at a different step.
    void SetUp() override {
        CharacterNavTest::SetUp();
        using engine::testing::TestBundle;
        AddBundle(TestBundle("base_material").Sprite("shade"));
        AddBundle(TestBundle("map_character_1").Template("1", R"({"name": "1", "components": [
            {"type": "SpriteRenderer", "sprite": "shade"}, {"type": "Animator"},
            {"type": "MapCharacterSetting", "move_speed": 1.5, "animation_speed": 2, "shadow_size": 0.5}]})"));
        AddBundle(TestBundle("map_character_2").Template("2", R"({"name": "2", "components": [
            {"type": "Animator"}]})"));
        AddBundle(TestBundle("map_character_3").Template("3", R"({"name": "3", "components": [
            {"type": "Rocket"}]})"));
        AddBundle(TestBundle("map_character_5").Template("other", R"({"name": "other"})"));
    }
    HomeCharacterGround& Ground(CharacterNav& nav) {
        engine::GameObject& object = GetEngine().CreateObject("Ground");
        return object.AddComponent<HomeCharacterGround>(
            HomeCharacterGround::Parts{.charaGround = &object.GetTransform(), .navigation = &nav});
    }
    // The holds of the residents, beside the cache's own.
    static int32_t Held(const std::string& bundle) {
        return Nimbel::AssetBundleCache::Instance().RetainCount(bundle) - 1;
    }
};

TEST_F(HomeCharacterGroundTest, AResidentWhoseModelDoesNotComeIsLeftOutAndHoldsNothing) {
    CharacterNavPoint& a = Point("A", {0, 0, 0});
    CharacterNav& nav = Nav();
    HomeCharacterGround& ground = Ground(nav);
    for (int32_t id : {1, 2, 3, 4, 5}) ground.AddCharacter(id);  // 3: unknown type, 4: no bundle, 5: no "5"
    // The copies made for the failed residents have been handed to Destroy, and one frame passes
    // before the children are counted.
    RunFrames(1);
    ASSERT_EQ(ground.Characters().size(), 2u);
    EXPECT_EQ(ground.GetGameObject().GetTransform().ChildCount(), 2u);
    for (const char* bundle : {"map_character_3", "map_character_5"}) EXPECT_EQ(Held(bundle), 0) << bundle;
    EXPECT_EQ(Held("map_character_1"), 1);
    // Each of the two residents left holds the shared bundle once, while its own bundle is held by
    // that resident alone.
    EXPECT_EQ(Held("base_material"), 2);

    MapCharacter& tuned = *ground.Characters()[0];
    MapCharacter& plain = *ground.Characters()[1];
    EXPECT_FLOAT_EQ(tuned.MoveSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(tuned.ModelAnimator()->Speed(), 2);
    EXPECT_FLOAT_EQ(tuned.GetParts().shadow->GetGameObject().GetTransform().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(plain.MoveSpeed(), 0.5f);
    EXPECT_FLOAT_EQ(plain.ModelAnimator()->Speed(), 1);
    EXPECT_FLOAT_EQ(plain.GetParts().shadow->GetGameObject().GetTransform().LocalScale().x, 1);
    std::vector<engine::Renderer*> renderers;
    tuned.GetGameObject().GetComponentsInChildren(renderers, true);
    bool lit = false;
    for (engine::Renderer* renderer : renderers) {
        // The search starts at the resident's root and so also finds the shadow, which lies
        // outside the model and does not get the light values. The flag makes the test fail if no
        // other renderer was found.
        if (renderer == tuned.GetParts().shadow.Get()) continue;
        EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_Ambient"), 0.9f);
        EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetVector("_LightDir").w, 0);
        lit = true;
    }
    EXPECT_TRUE(lit);

    nav.Add(tuned, a);
    EXPECT_EQ(tuned.ModelAnimator()->TriggerLog().back(), "Walk");
    GetEngine().Destroy(tuned.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(Held("map_character_1"), 0);
}

TEST_F(HomeCharacterGroundTest, OneOrTwoResidentsStartAtThePlayedLocationsPointsAndTheRestAtRandomOnes) {
    for (int32_t id = 6; id <= 9; ++id) {
        AddBundle(engine::testing::TestBundle("map_character_" + std::to_string(id))
                      .Template(std::to_string(id), R"({"name": "model"})"));
    }
    std::set<size_t> startedMapped;
    // Location 0 stands for none and 7 has no points, so both must start everyone at random ones.
    // The eight rounds at 3 are there to let both group sizes, one and two, come up.
    for (int32_t spotFrom : {0, 3, 3, 3, 3, 3, 3, 3, 3, 7}) {
        root = &GetEngine().CreateObject("Nav");
        CharacterNavPoint& a = Point("A", {0, 0, 0});
        CharacterNavPoint& b = Point("B", {4, 0, 0});
        // Left out of the random starts, this point can only be a starting place through the
        // location, so a resident standing at exactly (8, 8, 0) was sent there by it.
        CharacterNavPoint& mapped = Point("Mapped", {8, 8, 0}, {.excludeFromInitial = true});
        Link(a, b);
        Link(b, mapped);
        CharacterNav& nav = Nav({}, {{.spotId = 3, .navigator = &mapped}});
        EXPECT_EQ(nav.NavPoints().size(), 2u);
        HomeCharacterGround& ground = Ground(nav);
        for (int32_t id = 6; id <= 9; ++id) ground.AddCharacter(id);
        ground.StartNavigation(spotFrom);
        ASSERT_EQ(nav.MovingCharacters().size(), 4u);
        size_t atMapped = 0;
        for (const auto& behavior : nav.MovingCharacters()) {
            if (behavior->CurrentPosition() == (engine::Vector3{8, 8, 0})) ++atMapped;
        }
        if (spotFrom == 3) {
            EXPECT_GE(atMapped, 1u);
            EXPECT_LE(atMapped, 2u);
            startedMapped.insert(atMapped);
        } else {
            EXPECT_EQ(atMapped, 0u) << spotFrom;  // no played location, or one without points
        }
        ground.StartNavigation(spotFrom);  // a second start adds no one again
        EXPECT_EQ(nav.MovingCharacters().size(), 4u);
        // The residents hang under the ground object and the points under the nav's, so destroying
        // the two clears the round before the next one builds its own.
        GetEngine().Destroy(ground.GetGameObject());
        GetEngine().Destroy(nav.GetGameObject());
        RunFrames(1);
    }
    EXPECT_EQ(startedMapped, (std::set<size_t>{1, 2}));
}

TEST_F(CharacterNavTest, RotateTiltsBackThenTurnsTowardsTheDirection) {
    MapCharacter& resident = Resident(1);
    const struct {
        engine::Vector3 direction;
        // The expected angle is 90 minus the direction's angle: (1, 0) lies at 0 degrees and gives
        // 90, (0, -1) lies at -90 and gives 180.
        float heading;
    } cases[] = {{{1, 0, 0}, 90}, {{0, 1, 0}, 0}, {{-1, 0, 0}, -90}, {{0, -1, 0}, 180}};
    for (const auto& c : cases) {
        resident.Rotate(c.direction);
        const auto expected = engine::Quaternion::Euler(-25, 0, 0) * engine::Quaternion::AngleAxis(c.heading, {0, 1, 0});
        const auto actual = resident.GetParts().container->LocalRotation();
        // The turned forward vectors are compared and not the quaternions, since a quaternion and
        // its negative are the same rotation with different numbers.
        const engine::Vector3 forward = actual * engine::Vector3{0, 0, 1};
        const engine::Vector3 wanted = expected * engine::Vector3{0, 0, 1};
        EXPECT_NEAR(forward.x, wanted.x, 1e-4f) << c.heading;
        EXPECT_NEAR(forward.y, wanted.y, 1e-4f) << c.heading;
        EXPECT_NEAR(forward.z, wanted.z, 1e-4f) << c.heading;
    }
}

}  // namespace
