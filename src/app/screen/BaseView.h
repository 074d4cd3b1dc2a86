#pragma once

#include "app/screen/ScreenComponent.h"

// The base of every screen's view: the component that holds the screen's widgets, shows what its
// presenter gives it and forwards the player's input as streams. It decides nothing.
//
// A view reaches the parts of its template through a `Parts` struct of weak handles, which the template's
// builder fills and hands to the view's constructor (see UIBuilder); `GetParts()` gives them to tests.
class BaseView : public ScreenComponent {};
