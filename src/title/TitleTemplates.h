#pragma once

namespace engine {
class TemplateRegistry;
}

// The windows of the title and its services, registered under their slots of the window register: the
// web page window, the support menu, the options window and the three migration dialogs.
class TitleTemplates {
public:
    static constexpr const char* OptionWindow = "OptionWindow";

    static void Register(engine::TemplateRegistry& templates);
};
