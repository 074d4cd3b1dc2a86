/*
 * Checks that the resolver returns null for types it does not hold and one lasting formatter for a
 * type added later.
 */
#include "playerdata/GeneratedResolver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "store/ItemCount.h"
#include "store/SettingSave.h"

namespace {

using MessagePack::Resolvers::GeneratedResolver;

struct TownSave {
    std::int32_t level = 0;
};

class TownSaveFormatter final : public engine::codec::ArrayRecordFormatter<TownSave> {
public:
    TownSaveFormatter() : ArrayRecordFormatter({engine::codec::Field(&TownSave::level)}) {}
};

TEST(GeneratedResolverTest, LeavesTypesItDoesNotHoldToTheChain) {
    const GeneratedResolver& resolver = *GeneratedResolver::Instance();
    // The store's own records are served ahead of this resolver, by the store.
    EXPECT_EQ(resolver.GetFormatter(typeid(SettingSave)), nullptr);
    EXPECT_EQ(resolver.GetFormatter(typeid(ItemCount)), nullptr);
    EXPECT_EQ(resolver.GetFormatter(typeid(std::int32_t)), nullptr);
    EXPECT_EQ(resolver.GetFormatter(typeid(TownSave)), nullptr);
}

TEST(GeneratedResolverTest, ARecordOfAnotherSubsystemRegistersWithOneLine) {
    // A resolver of its own keeps TownSave out of the process-wide instance, where the test above
    // expects no entry for it.
    GeneratedResolver resolver;
    resolver.Add<TownSave, TownSaveFormatter>();
    const auto* formatter = resolver.GetFormatter(typeid(TownSave));
    ASSERT_NE(formatter, nullptr);
    // The lookup returns the untyped base, so the cast confirms that the formatter is one for
    // TownSave.
    EXPECT_NE(dynamic_cast<const engine::codec::Formatter<TownSave>*>(formatter), nullptr);
    EXPECT_EQ(formatter, resolver.GetFormatter(typeid(TownSave)));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_THROW((resolver.Add<TownSave, TownSaveFormatter>()), std::logic_error);
}

}  // namespace
