#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Scene;
}

// The only object of the program's first scene: on its first frame, when the kept objects that
// start-up creates have woken, it loads the title scene in place of itself (a plain load: no fade, no
// overlay). Scene changes after that go through the scene flow.
class EntryScene : public engine::Component {
public:
    static constexpr const char* TitleSceneName = "Title";

    // The entry scene: one object holding an EntryScene.
    static void Build(engine::Scene& scene);

protected:
    void Start() override;
};
