#pragma once

#include <string_view>
#include <vector>

namespace engine {

class ServiceSlotBase;

// The service slots of one folder, in the order they were declared. The folder's reset empties them all,
// and the program's composition test reads them to tell which are filled.
class ServiceSlots {
public:
    explicit ServiceSlots(std::string_view folder) : _folder(folder) {}
    ServiceSlots(const ServiceSlots&) = delete;
    ServiceSlots& operator=(const ServiceSlots&) = delete;

    std::string_view Folder() const { return _folder; }
    std::vector<ServiceSlotBase*>::const_iterator begin() const { return _slots.begin(); }
    std::vector<ServiceSlotBase*>::const_iterator end() const { return _slots.end(); }
    void Reset();

private:
    friend class ServiceSlotBase;

    std::string_view _folder;
    std::vector<ServiceSlotBase*> _slots;
};

// What every slot offers its folder's list, whatever service it holds.
class ServiceSlotBase {
public:
    ServiceSlotBase(const ServiceSlotBase&) = delete;
    ServiceSlotBase& operator=(const ServiceSlotBase&) = delete;

    std::string_view Name() const { return _name; }
    virtual bool IsSet() const = 0;
    virtual void Reset() = 0;

protected:
    // Joins the folder's list; `name` must outlive the slot (a literal).
    ServiceSlotBase(ServiceSlots& folder, std::string_view name);
    // Slots live for the whole program and are never deleted through this base; a trivial destructor
    // lets a component that goes at exit still let go of its slot.
    ~ServiceSlotBase() = default;

    // Logs an error the first time the slot is used while empty; again only after it was filled.
    void ReportEmpty() const;
    void Rearm() const { _reported = false; }

private:
    std::string_view _name;
    mutable bool _reported = false;
};

// The one way a lower folder reaches a higher one: a slot for a service of interface I that the higher
// folder fills in its registration (or a component fills when it wakes). The slot does not own the
// service, which must outlive its place in the slot. Main thread only.
//
// An empty slot is a fault of the composition: Get gives null and logs an error at its first use, and
// the caller carries on without the service. Where a Part names what happens without the service, the
// caller passes that default to GetOr instead, and nothing is logged.
template <class I>
class ServiceSlot final : public ServiceSlotBase {
public:
    ServiceSlot(ServiceSlots& folder, std::string_view name) : ServiceSlotBase(folder, name) {}

    void Set(I& service) {
        _service = &service;
        Rearm();
    }
    I* Get() const {
        if (!_service) ReportEmpty();
        return _service;
    }
    I& GetOr(I& fallback) const { return _service ? *_service : fallback; }
    bool IsSet() const override { return _service != nullptr; }
    void Reset() override {
        _service = nullptr;
        Rearm();
    }
    // Empties the slot only while it holds this service: a component that goes lets go of its own
    // registration, never of a newer one.
    void Reset(const I& service) {
        if (_service == &service) Reset();
    }

private:
    I* _service = nullptr;
};

}  // namespace engine
