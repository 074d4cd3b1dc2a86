/*
 * Implements shared helpers that keep no state of their own but reach into the engine, the master
 * data and the objects handed to them. CreateRequiredItemList builds on ToItemData, which turns a
 * failed lookup into the empty item.
 */
#include "app/toolkit/ExtensionMethod.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/stack/TouchBlocker.h"
#include "app/text/NumberFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/world/NavMeshAgent.h"
#include "masterdata/MasterData.h"

namespace Nimbel {

ItemData ExtensionMethod::ToItemData(const std::shared_ptr<const ItemMaster>& row, int32_t count) {
    if (!row) return ItemData::Empty;
    return ItemData(static_cast<ItemType>(row->item_type), row->item_number, count);
}

std::vector<ItemData> ExtensionMethod::CreateRequiredItemList(
    const std::shared_ptr<const QuestMaster>& quest) {
    std::vector<ItemData> items;
    if (!quest) return items;
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Item;
    size_t n = std::min(quest->requested_ids.size(), quest->requested_amounts.size());
    items.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // Without an item table each id counts as not found, so the list keeps its length and its
        // order.
        std::shared_ptr<const ItemMaster> row = table ? table->ByID(quest->requested_ids[i]) : nullptr;
        items.push_back(ToItemData(row, quest->requested_amounts[i]));
    }
    return items;
}

Nimbel::UI::TouchBlocker* ExtensionMethod::GetTouchBlocker(engine::GameObject& object) {
    auto* blocker = object.GetComponentInChildren<Nimbel::UI::TouchBlocker>();
    if (blocker) blocker->OneShot = true;
    return blocker;
}

bool ExtensionMethod::IsArrivedAtDestination(const engine::NavMeshAgent& agent) {
    if (agent.PathPending()) return false;
    float remaining = agent.RemainingDistance();
    // An infinite distance would never match the stopping distance, so it is answered here.
    if (std::isinf(remaining)) return false;
    // Only zero lies below the smallest denormal, so the two distances must be exactly equal.
    return std::fabs(remaining - agent.StoppingDistance()) < std::numeric_limits<float>::denorm_min() &&
           agent.PathStatus() == engine::NavMeshPathStatus::PathComplete;
}

void ExtensionMethod::DestroyAllChildren(engine::Transform& transform) {
    engine::Engine& engine = engine::Engine::Instance();
    // The rising index needs Destroy to leave the child list unchanged during the loop; if
    // children dropped out at once, every second one would be skipped.
    for (size_t i = 0; i < transform.ChildCount(); ++i) engine.Destroy(transform.GetChild(i).GetGameObject());
}

void ExtensionMethod::SetNumber(engine::Text& label, int32_t number) {
    label.SetText(NumberFormat::Grouped(number));
}

engine::Vector2 ExtensionMethod::Rotate(engine::Vector2 vector, float delta) {
    // (0, 120) turned by a quarter of pi gives about (-84.85, 84.85).
    float c = std::cos(delta);
    float s = std::sin(delta);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

}  // namespace Nimbel
