#pragma once

#include "app/text/Language.h"
#include "engine/core/Component.h"

// Shows its object only in one language, decided once when the object wakes: the saved language when a
// user save exists (as the kit's player state tells), else the device's default.
class LocalizeFilter : public engine::Component {
public:
    explicit LocalizeFilter(Tarka::DataType::Language::Type type = Tarka::DataType::Language::Type::Japanese)
        : _type(type) {}

protected:
    void Awake() override;

private:
    Tarka::DataType::Language::Type _type;
};
