/*
 * Checks when an empty slot logs an error, which registration a reset removes and how a folder's
 * list follows its slots. Each test makes its own list and slots on the stack, so no filled slot
 * or spent error report carries over from one test to another.
 */
#include "engine/core/ServiceSlot.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Log.h"

namespace {

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() = 0;
};

struct Greeter final : IGreeter {
    explicit Greeter(int value) : value(value) {}
    int Greet() override { return value; }
    int value;
};

// Adds each comparison as 0 or 1, so lines of other levels do not disturb the expected counts.
size_t Errors(const engine::LogCapture& log) {
    size_t count = 0;
    for (const auto& line : log.Lines()) count += line.level == engine::LogLevel::Error;
    return count;
}

TEST(ServiceSlotTest, AnEmptySlotIsAnErrorAtItsFirstUseAndTheFallbackOnlyWhereAsked) {
    engine::ServiceSlots slots("test");
    engine::ServiceSlot<IGreeter> greeter(slots, "Test::Greeter");
    // Made before the first Get, so that the one report falls within the capture.
    engine::LogCapture log;

    EXPECT_EQ(greeter.Get(), nullptr);
    EXPECT_EQ(greeter.Get(), nullptr);
    EXPECT_EQ(Errors(log), 1u) << "one error for a slot used empty, not one a use";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Test::Greeter"));

    Greeter fallback(0);
    EXPECT_EQ(&greeter.GetOr(fallback), &fallback);
    EXPECT_EQ(Errors(log), 1u) << "a named default is no fault";

    Greeter registered(7);
    greeter.Set(registered);
    EXPECT_EQ(greeter.Get(), &registered);
    EXPECT_EQ(&greeter.GetOr(fallback), &registered);

    // Emptied again, its next use is reported again.
    greeter.Reset();
    EXPECT_EQ(greeter.Get(), nullptr);
    // Set and Reset both rearm the report, so this use adds a second error to the first.
    EXPECT_EQ(Errors(log), 2u);
}

TEST(ServiceSlotTest, AComponentLetsGoOfItsOwnRegistrationOnly) {
    engine::ServiceSlots slots("test");
    engine::ServiceSlot<IGreeter> greeter(slots, "Test::Greeter");
    Greeter older(1);
    Greeter newer(2);
    greeter.Set(older);
    greeter.Set(newer);
    // The slot already points at `newer`, so the addresses differ and this reset changes nothing.
    greeter.Reset(older);
    EXPECT_EQ(greeter.Get(), &newer) << "the older one went after the newer had taken its place";
    greeter.Reset(newer);
    EXPECT_FALSE(greeter.IsSet());
}

TEST(ServiceSlotTest, TheFoldersListHoldsItsSlotsInOrderAndItsResetEmptiesThemAll) {
    engine::ServiceSlots slots("test");
    engine::ServiceSlot<IGreeter> first(slots, "Test::First");
    engine::ServiceSlot<IGreeter> second(slots, "Test::Second");
    Greeter greeter(3);
    first.Set(greeter);
    second.Set(greeter);

    std::vector<std::string_view> names;
    for (const engine::ServiceSlotBase* slot : slots) names.push_back(slot->Name());
    // Each slot appends itself as it is constructed, so the order of the declarations is the order
    // of the list.
    EXPECT_EQ(names, (std::vector<std::string_view>{"Test::First", "Test::Second"}));

    slots.Reset();
    EXPECT_FALSE(first.IsSet());
    EXPECT_FALSE(second.IsSet());
}

}  // namespace
