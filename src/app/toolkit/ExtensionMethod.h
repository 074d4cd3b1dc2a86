#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/platform/Random.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/QuestMaster.h"
#include "store/ItemData.h"

namespace engine {
class GameObject;
class NavMeshAgent;
class Text;
class Transform;
}  // namespace engine

namespace Nimbel::UI {
class TouchBlocker;
}

namespace Nimbel {

// Small operations the whole game shares: items from master rows, random picks, a dialog's blocker,
// number labels and vector turns.
class ExtensionMethod {
public:
    // The row's item with the count; ItemData::Empty for no row.
    static ItemData ToItemData(const std::shared_ptr<const ItemMaster>& row, int32_t count);
    // The items a quest asks for, looked up in the master item table; an id without a row gives the
    // empty item. No quest gives an empty list.
    static std::vector<ItemData> CreateRequiredItemList(const std::shared_ptr<const QuestMaster>& quest);

    // The first touch blocker on the object or its active children, switched to one shot; null when none.
    static Nimbel::UI::TouchBlocker* GetTouchBlocker(engine::GameObject& object);
    // The agent has planned its path, reached its stopping distance and its path was complete.
    static bool IsArrivedAtDestination(const engine::NavMeshAgent& agent);
    static void DestroyAllChildren(engine::Transform& transform);
    // Thousands grouped by ",": 1234567 shows 1,234,567.
    static void SetNumber(engine::Text& label, int32_t number);
    // Turned by delta radians counter-clockwise.
    static engine::Vector2 Rotate(engine::Vector2 vector, float delta);

    // The elements in a uniformly random order, drawn afresh at every call.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Shuffle(const R& source) {
        std::vector<std::ranges::range_value_t<R>> out(std::ranges::begin(source), std::ranges::end(source));
        for (size_t i = out.size(); i > 1; --i) {
            auto j = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(i)));
            std::swap(out[i - 1], out[j]);
        }
        return out;
    }
    // count elements in random order; all of them, shuffled, when the source is shorter.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> TakeRandom(const R& source, int32_t count) {
        auto out = Shuffle(source);
        if (count < 0) count = 0;
        if (out.size() > static_cast<size_t>(count)) out.resize(static_cast<size_t>(count));
        return out;
    }
    // One random element; the type's default (0, null) for an empty source, drawing nothing then.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> Random(const R& source) {
        if (std::ranges::empty(source)) return {};
        auto one = TakeRandom(source, 1);
        return one.front();
    }
    // The elements that are not null, in order.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> NotNull(const R& source) {
        std::vector<std::ranges::range_value_t<R>> out;
        for (const auto& element : source) {
            if (element != nullptr) out.push_back(element);
        }
        return out;
    }
};

}  // namespace Nimbel
