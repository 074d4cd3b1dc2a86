#pragma once

#include <string>
#include <string_view>

#include "engine/core/ServiceSlot.h"

// A page in the in-app web view, with its title text key.
class IPageOpener {
public:
    virtual ~IPageOpener() = default;
    virtual void OpenPage(std::string_view titleKey, const std::string& url) = 0;
};

// This folder's service slots: the terms of use dialog opens its page in the web view window, which the
// dialog does not know; the folder's registration fills the slot (tests fill it with a recorder).
class TitleServices {
public:
    // Empty: the terms button still makes Agree possible.
    static engine::ServiceSlot<IPageOpener> TermsPage;

    static engine::ServiceSlots& Slots();
};
