#include "engine/core/ComponentList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

struct StepSeen {
    std::string name;
    FramePhase phase;
    float delta;
};

std::vector<StepSeen>& Seen() {
    static std::vector<StepSeen> seen;
    return seen;
}

// Joins its kind's stepped list while enabled, the way the engine's animated components do.
class Stepped final : public Component {
public:
    ~Stepped() override { List().Remove(*this); }

    static ComponentList<Stepped>& List() {
        static auto& list = ComponentList<Stepped>::Create(FramePhase::LateUpdate, [](Stepped& s,
                                                                                      const Time& t) {
            Seen().push_back({s.GetGameObject().Name(), Engine::Instance().CurrentPhase(), t.DeltaTime()});
        });
        return list;
    }

protected:
    void OnEnable() override { List().Add(*this); }
    void OnDisable() override { List().Remove(*this); }
};

class ComponentListTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Seen().clear();
    }
    std::vector<std::string> SeenNames() const {
        std::vector<std::string> names;
        for (const StepSeen& s : Seen()) names.push_back(s.name);
        return names;
    }
};

TEST_F(ComponentListTest, MembersStepInTheirPhaseInTheOrderTheyWereEnabled) {
    Engine& engine = GetEngine();
    Stepped& a = engine.CreateObject("A").AddComponent<Stepped>();
    engine.CreateObject("B").AddComponent<Stepped>();
    Stepped& c = engine.CreateObject("C").AddComponent<Stepped>();
    RunFrames(1);
    ASSERT_EQ(SeenNames(), (std::vector<std::string>{"A", "B", "C"}));
    for (const StepSeen& s : Seen()) {
        EXPECT_EQ(s.phase, FramePhase::LateUpdate);
        EXPECT_FLOAT_EQ(s.delta, 1.0f / 60);
    }

    // A disabled member is left out; enabled again, it steps after those that stayed.
    Seen().clear();
    a.SetEnabled(false);
    c.GetGameObject().SetActive(false);
    RunFrames(1);
    EXPECT_EQ(SeenNames(), (std::vector<std::string>{"B"}));
    Seen().clear();
    a.SetEnabled(true);
    c.GetGameObject().SetActive(true);
    RunFrames(1);
    EXPECT_EQ(SeenNames(), (std::vector<std::string>{"B", "A", "C"}));

    // Destroyed members are gone for good; the phase goes on stepping the list across resets.
    engine.Destroy(a.GetGameObject());
    RunFrames(1);
    Seen().clear();
    RunFrames(1);
    EXPECT_EQ(SeenNames(), (std::vector<std::string>{"B", "C"}));
    engine.Reset();
    EXPECT_TRUE(Stepped::List().Members().empty());
    engine.CreateObject("D").AddComponent<Stepped>();
    Seen().clear();
    engine.Frame();
    EXPECT_EQ(SeenNames(), (std::vector<std::string>{"D"}));
}

// The engine frees objects that are still live at exit, after the statics made later than it are gone;
// their components must still be able to leave their lists then.
TEST(ComponentListDeathTest, MembersLiveAtExitLeaveSafely) {
    EXPECT_EXIT(
        {
            Engine::Instance().CreateObject("LiveAtExit").AddComponent<Stepped>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace engine
