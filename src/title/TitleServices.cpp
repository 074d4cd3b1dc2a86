/*
 * Creates the slot group on first use, before TermsPage joins it.
 */
#include "title/TitleServices.h"

engine::ServiceSlots& TitleServices::Slots() {
    static engine::ServiceSlots slots("title");
    return slots;
}

engine::ServiceSlot<IPageOpener> TitleServices::TermsPage{Slots(), "TitleServices::TermsPage"};
