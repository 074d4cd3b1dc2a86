#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Tells the log, line by line, what a player would see: each scene the game changes to and each window
// or message that comes up on the global stack, with its texts. The server calls log their own outcomes.
// Kept across scenes by the program; it reads what is on screen once a frame and changes nothing.
class PlayLog final : public engine::Component {
public:
    static constexpr const char* ObjectName = "PlayLog";

    // What the top of the global stack shows, in one line.
    static std::string Describe(engine::Component& top);

protected:
    void LateUpdate() override;

private:
    std::string _scene;
    engine::Ref<engine::Component> _top;
    engine::Ref<engine::Component> _pending;
};
