/*
 * Tests the production timers with ticks passed in, so no result depends on a running clock. The
 * plain tests cover how owned counts create and grade records and how remaining time is rounded
 * and clamped. The fixture tests then send records through Write and Read to fix the stored bytes
 * and show what is lost on the way.
 */
#include "playerdata/town/ProductionDecoSave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/time/DateTime.h"
#include "engine/testing/ByteLiterals.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

constexpr int64_t Second = ProductionDecoData::TicksPerSecond;

// Builds an effect row in which the interval is the only value that varies, since
// CalcRemainingTime reads nothing else from it.
DecoProductionEffectMaster Every(int32_t intervalSec) {
    return DecoProductionEffectMaster(1, 1, 1, intervalSec, 0, 1);
}

TEST(ProductionDecoSaveTest, OwnedCountsAddRecordsOnceAndThenSetTheirGrade) {
    ProductionDecoSave save;
    ItemCount::Map owned{{4, 2}, {5, 0}};
    save.SetProductionDeco(owned, 1000);
    EXPECT_TRUE(save.Exist(4));
    EXPECT_FALSE(save.Exist(5));
    EXPECT_EQ(save.Get(4)->Grade, 1);
    EXPECT_EQ(save.Get(4)->LastCollectedTick(), 1000);

    // The same counts a second time: the record for 4 now exists, so its count 2 becomes the
    // grade, while the tick stays at 1000 instead of moving to 5000.
    save.SetProductionDeco(owned, 5000);
    EXPECT_EQ(save.Get(4)->Grade, 2);
    EXPECT_EQ(save.Get(4)->LastCollectedTick(), 1000);

    save.SetProductionDeco(ItemCount::Map{{7, 1}}, 6000);  // 4 is no longer owned and keeps its grade
    EXPECT_EQ(save.Get(4)->Grade, 2);
    EXPECT_EQ(save.Productions().size(), 2u);
    EXPECT_EQ(save.Get(9), nullptr);

    save.AddProduction(4, 9999);
    EXPECT_EQ(save.Get(4)->LastCollectedTick(), 1000);
}

TEST(ProductionDecoSaveTest, TheRemainingTimeIsTruncatedSoTheLastSecondCountsAsFull) {
    const struct {
        int64_t elapsedTicks;
        int32_t remaining;
    } cases[] = {
        {3599 * Second + Second / 2, 0},  // 0.5 s left: full
        {3598 * Second + Second / 2, 1},
        {0, 3600},
        {3600 * Second, 0},
        {3601 * Second + Second / 2, -1},  // past the end by 1.5 s: -1
        {3605 * Second, -5},
    };
    for (const auto& c : cases) {
        // The collection lies at 1000 s rather than 0, so the result has to come from the
        // difference of the two ticks.
        const ProductionDecoData data(3, 10'000'000'000);
        EXPECT_EQ(data.CalcRemainingTime(10'000'000'000 + c.elapsedTicks, Every(3600)), c.remaining)
            << c.elapsedTicks;
    }
    // Seconds beyond int32 are held at its ends rather than converted out of range.
    const ProductionDecoData neverCollected(3, 0);
    // The largest tick is about 922 billion seconds, far past what int32 can hold, so the negative
    // remainder stops at the lower end.
    EXPECT_EQ(neverCollected.CalcRemainingTime(std::numeric_limits<int64_t>::max(), Every(3600)),
              std::numeric_limits<int32_t>::min());
    // The stored tick is exactly one interval below the int64 maximum, so adding the interval
    // reaches that maximum without passing it. Only the conversion to int32 has to clamp.
    const ProductionDecoData farFuture(3, std::numeric_limits<int64_t>::max() - 3600 * Second);
    EXPECT_EQ(farFuture.CalcRemainingTime(0, Every(3600)), std::numeric_limits<int32_t>::max());

    ProductionDecoData collected(3, 0);
    collected.UpdateCollectedTick(50 * Second);
    EXPECT_EQ(collected.CalcRemainingTime(50 * Second, Every(60)), 60);

    // Ticks at the ends of their range.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Here the tick sum itself would overflow, as the interval is added to a difference that is
    // already the int64 maximum. Wrapping would give a large negative time, which reads as full.
    EXPECT_EQ(ProductionDecoData(3, kMax).CalcRemainingTime(0, Every(3600)),
              std::numeric_limits<int32_t>::max());
    // Equal ticks cancel out before the interval is added, so even at the maximum the result is
    // the exact 3600.
    EXPECT_EQ(ProductionDecoData(3, kMax).CalcRemainingTime(kMax, Every(3600)), 3600);
    EXPECT_EQ(ProductionDecoData(3, kMin).CalcRemainingTime(kMax, Every(3600)),
              std::numeric_limits<int32_t>::min());
    // The product of the largest interval and TicksPerSecond still fits in 64 bits, so this result
    // is exact and not clamped.
    EXPECT_EQ(ProductionDecoData(3, 0).CalcRemainingTime(0, Every(std::numeric_limits<int32_t>::max())),
              std::numeric_limits<int32_t>::max());
}

class ProductionDecoSaveFileTest : public playerdata::testing::SaveRecordFixture {};

TEST_F(ProductionDecoSaveFileTest, ARecordReadFromTheSaveIsGradeOneUntilSynchronised) {
    ProductionDecoSave save;
    save.SetProductionDeco(ItemCount::Map{{4, 1}}, 77);
    // Raises the grade to 3 before writing, so the grade of 1 after loading proves that the grade
    // is not stored.
    save.SetProductionDeco(ItemCount::Map{{4, 3}}, 88);
    const auto loaded = Read<ProductionDecoSave>(Write(save));
    EXPECT_EQ(loaded.Get(4)->Grade, 1);
    EXPECT_EQ(loaded.Get(4)->LastCollectedTick(), 77);
}

TEST_F(ProductionDecoSaveFileTest, TheRecordIsAFixedWidthIdAndTickBothWays) {
    using engine::testing::Hex;
    const auto bytes = Hex({0x92, 0xd2, 0, 0, 0, 3, 0xd3, 0x08, 0xdc, 0, 0, 0, 0, 0, 0});
    const auto record = Read<ProductionDecoData>(bytes);
    EXPECT_EQ(record.ProductionId(), 3);
    EXPECT_EQ(record.Grade, 1);
    // The tick gives December 2023 only when taken on DateTime's own scale, which ties the stored
    // number to that calendar.
    const Nimbel::DateTime collectedAt(record.LastCollectedTick(), Nimbel::DateTimeKind::Utc);
    EXPECT_EQ(collectedAt.Year(), 2023);
    EXPECT_EQ(collectedAt.Month(), 12);
    EXPECT_EQ(Write(record), bytes);

    // Small values keep their full width; any integer form reads.
    EXPECT_EQ(Write(ProductionDecoData(1, 2)), Hex({0x92, 0xd2, 0, 0, 0, 1, 0xd3, 0, 0, 0, 0, 0, 0, 0, 2}));
    // The tick is the 16-bit value 0x0100, which is 256, and the id takes a single byte.
    EXPECT_EQ(Read<ProductionDecoData>(Hex({0x92, 0x07, 0xcd, 0x01, 0x00})).LastCollectedTick(), 256);
}

}  // namespace
