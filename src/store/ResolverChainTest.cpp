/*
 * Checks the order in which the default chain asks its members, and how late joins, unknown types
 * and Reset behave. The test resolvers know some of the same types, and their formatters write the
 * resolver's name instead of the value, so the serialized bytes tell which member answered. Where
 * the store's or a built-in formatter answers, the real MessagePack bytes are compared instead.
 * The chain's state is shared by the process, so the fixture resets it after each test.
 */
#include "store/ResolverChain.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/SerializerOptions.h"
#include "engine/codec/TableResolver.h"
#include "engine/testing/ByteLiterals.h"
#include "store/SettingSave.h"
#include "store/StoreResolver.h"

namespace {

using engine::codec::FormatterNotFoundError;
using engine::codec::MessagePackWriter;
using engine::codec::Serializer;
using engine::codec::SerializerOptions;
using engine::testing::Hex;
using Nimbel::ResolverChain;

struct SaveRecord {};
struct MasterRow {};
struct Message {};
struct Unknown {};

// Writes the name of the resolver that served it, so a test sees which member of the chain won.
template <class T>
class TaggedFormatter final : public engine::codec::Formatter<T> {
public:
    explicit TaggedFormatter(std::string tag) : _tag(std::move(tag)) {}
    void Serialize(MessagePackWriter& writer, const T&, const SerializerOptions&) const override {
        writer.WriteString(_tag);
    }
    T Deserialize(engine::codec::MessagePackReader& reader, const SerializerOptions&) const override {
        reader.Skip();
        return T{};
    }

private:
    std::string _tag;
};

std::shared_ptr<engine::codec::TableResolver> Saves() {
    auto saves = std::make_shared<engine::codec::TableResolver>();
    saves->Add<SettingSave, TaggedFormatter<SettingSave>>("saves");
    saves->Add<SaveRecord, TaggedFormatter<SaveRecord>>("saves");
    saves->Add<Message, TaggedFormatter<Message>>("saves");
    return saves;
}

std::shared_ptr<engine::codec::TableResolver> Masters() {
    auto masters = std::make_shared<engine::codec::TableResolver>();
    masters->Add<SettingSave, TaggedFormatter<SettingSave>>("masters");
    masters->Add<MasterRow, TaggedFormatter<MasterRow>>("masters");
    return masters;
}

// Shares MasterRow with Masters() and std::string with the codec's built-in formatters, one before
// it in the chain and one after.
std::shared_ptr<engine::codec::TableResolver> Messages() {
    auto messages = std::make_shared<engine::codec::TableResolver>();
    messages->Add<MasterRow, TaggedFormatter<MasterRow>>("messages");
    messages->Add<Message, TaggedFormatter<Message>>("messages");
    messages->Add<std::string, TaggedFormatter<std::string>>("messages");
    return messages;
}

class ResolverChainTest : public ::testing::Test {
protected:
    // The slots outlive a test; without the reset the next test's Join could find its slot taken.
    void TearDown() override { ResolverChain::Reset(); }
};

TEST_F(ResolverChainTest, StoreThenSavesThenMastersThenMessagesThenBuiltInsAndTheFirstThatKnowsATypeWins) {
    // Joined in the reverse of the lookup order, so the results show that the slot decides, not
    // the time of joining.
    ResolverChain::Join(ResolverChain::Slot::ServerMessages, Messages());
    ResolverChain::Join(ResolverChain::Slot::MasterRows, Masters());
    ResolverChain::Join(ResolverChain::Slot::SaveRecords, Saves());
    ResolverChain::InstallDefaultOptions();

    EXPECT_EQ(Serializer::Serialize(SaveRecord{}), MessagePackWriter::EncodeString("saves"));
    EXPECT_EQ(Serializer::Serialize(Message{}), MessagePackWriter::EncodeString("saves"));
    // Starts again without the save records, which would otherwise answer for Message and hide the
    // server messages.
    ResolverChain::Reset();
    ResolverChain::Join(ResolverChain::Slot::ServerMessages, Messages());
    ResolverChain::Join(ResolverChain::Slot::MasterRows, Masters());
    ResolverChain::InstallDefaultOptions();

    // Masters() knows SettingSave too, but the store comes first: 0x92 opens an array of two and
    // each 0x64 is a volume of 100.
    EXPECT_EQ(Serializer::Serialize(SettingSave{}), Hex({0x92, 0x64, 0x64}));
    EXPECT_EQ(Serializer::Serialize(MasterRow{}), MessagePackWriter::EncodeString("masters"));
    EXPECT_EQ(Serializer::Serialize(Message{}), MessagePackWriter::EncodeString("messages"));
    // The built-in string formatter comes last, so the joined one wins; the integer below reaches
    // the built-ins because no joined resolver knows it.
    EXPECT_EQ(Serializer::Serialize(std::string("text")), MessagePackWriter::EncodeString("messages"));
    EXPECT_EQ(Serializer::Serialize(std::int64_t{1}), Hex({0x01}));
    // Elements of built-in lists come from the same chain.
    EXPECT_EQ(Serializer::Serialize(std::vector<SettingSave>(1)), Hex({0x91, 0x92, 0x64, 0x64}));
}

TEST_F(ResolverChainTest, EveryRequestForATypeGetsTheSameFormatterObject) {
    ResolverChain::InstallDefaultOptions();
    const auto options = SerializerOptions::Default();
    const auto* first = &engine::codec::GetFormatter<SettingSave>(*options);
    EXPECT_EQ(first, &engine::codec::GetFormatter<SettingSave>(*SerializerOptions::Default()));
    EXPECT_EQ(first, MessagePack::Resolvers::StoreResolver::Instance()->GetFormatter(typeid(SettingSave)));
}

TEST_F(ResolverChainTest, ATypeNoResolverKnowsIsAnErrorNamingIt) {
    ResolverChain::Join(ResolverChain::Slot::MasterRows, Masters());
    ResolverChain::InstallDefaultOptions();
    try {
        Serializer::Serialize(Unknown{});
        FAIL() << "served";
    } catch (const FormatterNotFoundError& e) {
        EXPECT_NE(std::string(e.what()).find("Unknown"), std::string::npos) << e.what();
    }
    // Saves() and Messages() know Message, but with only the master rows joined nothing serves it.
    EXPECT_THROW(Serializer::Serialize(Message{}), FormatterNotFoundError);
}

TEST_F(ResolverChainTest, AResolverThatJoinsAfterInstallationTakesItsPlace) {
    ResolverChain::InstallDefaultOptions();
    ResolverChain::Join(ResolverChain::Slot::ServerMessages, Messages());
    EXPECT_EQ(Serializer::Serialize(MasterRow{}), MessagePackWriter::EncodeString("messages"));
    // Joins later but stands earlier in the chain, so MasterRow moves from messages to masters.
    ResolverChain::Join(ResolverChain::Slot::MasterRows, Masters());
    EXPECT_EQ(Serializer::Serialize(MasterRow{}), MessagePackWriter::EncodeString("masters"));
    EXPECT_EQ(Serializer::Serialize(SettingSave{}), Hex({0x92, 0x64, 0x64}));

    EXPECT_THROW(ResolverChain::Join(ResolverChain::Slot::MasterRows, Masters()), std::logic_error);
    // The slot is taken here as well, but the null check comes first, so the error is
    // invalid_argument.
    EXPECT_THROW(ResolverChain::Join(ResolverChain::Slot::MasterRows, nullptr), std::invalid_argument);

    ResolverChain::Reset();
    // The codec's own default does not include the store's records, so even SettingSave has no
    // formatter.
    EXPECT_THROW(Serializer::Serialize(SettingSave{}), FormatterNotFoundError);
}

}  // namespace
