#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The application's own button and text types for templates; they behave as the engine's.
class UIButton : public engine::Button {};
class UIText : public engine::Text {};
