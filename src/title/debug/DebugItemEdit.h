#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "store/ItemType.h"

// A developer's row for one item: buttons that add or take some of it in the user save (not written to
// its file here), and a stream that says when the count changed.
class DebugItemEdit final : public engine::Component {
public:
    struct Parts {
        ItemType itemType = ItemType::Material;
        int32_t itemId = 0;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Button> plusOne;
        engine::Ref<engine::Button> plusTen;
        engine::Ref<engine::Button> minusOne;
        engine::Ref<engine::Button> minusTen;
        engine::Ref<engine::Button> clear;
    };

    explicit DebugItemEdit(Parts parts) : _parts(std::move(parts)) {}

    // A positive step adds that many; zero or below takes its magnitude away.
    void AddItem(int32_t step);
    engine::Observable<engine::Unit> OnUpdate() const { return _onUpdate.AsObservable(); }

    // The member's name of an item kind; its number for a value that names no member.
    static const char* ItemTypeName(ItemType type);

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Subject<engine::Unit> _onUpdate;
};
