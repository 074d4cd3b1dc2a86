/*
 * Keeps controllers in one table by name, which fills itself with the built-in ones on first use
 * and at that moment also registers the hook that refills it at engine reset. Lookups hand out
 * shared pointers, so an animator keeps its controller even after the table has dropped or
 * replaced it.
 */
#include "engine/world/AnimatorControllers.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::shared_ptr<const AnimatorController> WindowView() {
    return std::make_shared<AnimatorController>(
        "UI/WindowViewAnimator",
        std::vector<AnimatorState>{{"Idle", 0, false}, {"Show", 0.25f, false}, {"Hide", 0.2f, false}},
        std::vector<AnimatorTransition>{{"", "Show", "Show", {}}, {"", "Hide", "Hide", {}}}, "Idle");
}

std::shared_ptr<const AnimatorController> Button(const std::string& name) {
    std::vector<AnimatorState> states{{"Normal", 0, false},     {"Highlighted", 0, false},
                                      {"Pressed", 0.1f, false}, {"Selected", 0, false},
                                      {"Disabled", 0, false},   {"FlipPressed", 0.1f, false}};
    std::vector<AnimatorTransition> transitions;
    // Each state's name serves as both target and trigger, with an empty source for any state. The
    // loop must run before states is moved into the controller.
    for (const AnimatorState& state : states) transitions.push_back({"", state.name, state.name, {}});
    return std::make_shared<AnimatorController>(name, std::move(states), std::move(transitions), "Normal");
}

using Table = std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>;

void AddBuiltIns(Table& table) {
    for (auto controller : {WindowView(), Button("UI/DefaultButton"), Button("UI/TabButton")}) {
        table[controller->Name()] = controller;
    }
}

Table& Controllers() {
    static Table table = [] {
        Table built;
        AddBuiltIns(built);
        // The hook asks for the table again instead of capturing the local one. It must not run
        // before this initialiser returns, since the static table does not exist until then.
        Engine::Instance().AddResetHook([] {
            Table& current = Controllers();
            current.clear();
            AddBuiltIns(current);
        });
        return built;
    }();
    return table;
}

}  // namespace

void AnimatorControllers::Register(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) return;
    // std::move is only a cast, so the name can still be read on the left; the assignment itself
    // empties the pointer.
    Controllers()[controller->Name()] = std::move(controller);
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Find(const std::string& name) {
    Table& table = Controllers();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace engine
