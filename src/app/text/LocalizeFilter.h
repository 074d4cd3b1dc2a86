#pragma once

#include <functional>

#include "app/text/Language.h"
#include "engine/core/Component.h"

// Shows its object only in one language, decided once when the object wakes: the saved language when a
// user save exists, else the device's default.
class LocalizeFilter : public engine::Component {
public:
    explicit LocalizeFilter(Tarka::DataType::Language::Type type = Tarka::DataType::Language::Type::Japanese)
        : _type(type) {}

    // Whether a user save exists; the user manager installs it at start-up. Without it, none does.
    static void SetUserExistQuery(std::function<bool()> query);

protected:
    void Awake() override;

private:
    Tarka::DataType::Language::Type _type;
};
