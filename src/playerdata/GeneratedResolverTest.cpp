#include "playerdata/GeneratedResolver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "playerdata/ItemCount.h"
#include "playerdata/SettingSave.h"

namespace {

using MessagePack::Resolvers::GeneratedResolver;

struct TownSave {
    std::int32_t level = 0;
};

class TownSaveFormatter final : public engine::codec::ArrayRecordFormatter<TownSave> {
public:
    TownSaveFormatter() : ArrayRecordFormatter({engine::codec::Field(&TownSave::level)}) {}
};

TEST(GeneratedResolverTest, HoldsTheSaveRecordsAndLeavesOtherTypesToTheChain) {
    const GeneratedResolver& resolver = *GeneratedResolver::Instance();
    EXPECT_NE(resolver.GetFormatter(typeid(SettingSave)), nullptr);
    EXPECT_NE(resolver.GetFormatter(typeid(ItemCount)), nullptr);
    EXPECT_EQ(resolver.GetFormatter(typeid(std::int32_t)), nullptr);
    EXPECT_EQ(resolver.GetFormatter(typeid(std::vector<SettingSave>)), nullptr);
    EXPECT_EQ(resolver.GetFormatter(typeid(TownSave)), nullptr);
}

TEST(GeneratedResolverTest, ARecordOfAnotherSubsystemRegistersWithOneLine) {
    GeneratedResolver resolver;
    resolver.Add<TownSave, TownSaveFormatter>();
    const auto* formatter = resolver.GetFormatter(typeid(TownSave));
    ASSERT_NE(formatter, nullptr);
    EXPECT_NE(dynamic_cast<const engine::codec::Formatter<TownSave>*>(formatter), nullptr);
    EXPECT_EQ(formatter, resolver.GetFormatter(typeid(TownSave)));
    EXPECT_THROW((resolver.Add<TownSave, TownSaveFormatter>()), std::logic_error);
}

}  // namespace
