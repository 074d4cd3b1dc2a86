/*
 * Adds slots to their folder's list, empties them together and limits the error for an empty slot.
 */
#include "engine/core/ServiceSlot.h"

#include <string>

#include "engine/platform/Log.h"

namespace engine {

void ServiceSlots::Reset() {
    for (ServiceSlotBase* slot : _slots) slot->Reset();
}

ServiceSlotBase::ServiceSlotBase(ServiceSlots& folder, std::string_view name) : _name(name) {
    // The list holds plain pointers and owns no slot.
    folder._slots.push_back(this);
}

void ServiceSlotBase::ReportEmpty() const {
    if (_reported) return;
    _reported = true;
    Log::Error("the service slot " + std::string(_name) + " is used but nothing fills it");
}

}  // namespace engine
