/*
 * Follows the texts through the local store: built-in copy, download, save, adoption and reload.
 * Each test drives the TextManager singleton and then looks both at the texts in memory and at the
 * files on disk, since the two may differ for the language that is not current. Failures are
 * provoked with damaged files, bad JSON and injected file errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/text/TextManager.h"
#include "engine/codec/CodecError.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ScratchFolder.h"
#include "masterdata/RemoteMasterData.h"
#include "store/StoreFixture.h"

namespace {

// The master-data payload as far as the texts go.
struct Payload {
    // UpdateFromApiResponse is a template that reads just these two members, so this small struct
    // can stand in for the full payload.
    std::optional<std::string> text_ja;
    std::optional<std::string> text_en;
};

// These paths must match the folder and file name that TextManager puts together, or the checks on
// disk would look at other files.
constexpr const char* kJapaneseFile = "master/text_ja.ls";
constexpr const char* kEnglishFile = "master/text_en.ls";

class TextStoreTest : public store_testing::StoreFixture {
protected:
    // No language is loaded here; a test that needs one loads it itself.
    void SetUp() override {
        StoreFixture::SetUp();
        engine::Resources::SetRoot(GAME_TESTDATA_DIR);
    }
    static TextManager& Texts() { return TextManager::Instance(); }
};

TEST_F(TextStoreTest, BuiltInCopyUntilADownloadedFileExists) {
    Texts().LoadFromFile("en");
    EXPECT_EQ(TextManager::Get("item_ruby"), "Ruby");

    // The current language is given as "ja", so the English text goes to disk without being
    // adopted. What is found after the reload therefore comes from the file.
    ASSERT_TRUE(Texts().SaveAndUpdate(R"({"item_ruby": "Red gem"})", "en", "ja"));
    ASSERT_TRUE(engine::PersistentData::Exists(kEnglishFile));

    // A built-in copy that would not even parse proves it is not read any more.
    engine::ScratchFolder resources;
    // The resource name "Master/text_en" is backed by a .json file below the root.
    std::filesystem::create_directories(resources.Path() / "Master");
    std::ofstream(resources.Path() / "Master" / "text_en.json") << "{ not json";
    engine::Resources::SetRoot(resources.Path());

    Texts().LoadFromFile("en");
    EXPECT_EQ(TextManager::Get("item_ruby"), "Red gem");
    // The stored file has a single key, and the built-in texts are not merged into it.
    EXPECT_FALSE(TextManager::HasKey("item_heart"));
}

TEST_F(TextStoreTest, UnreadableFileGivesNoTexts) {
    const char* contents[] = {"", "short", "0123456789abcdef0123456789abcdef0123456789abcdef"};
    for (const char* bytes : contents) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(engine::PersistentData::CreateDirectory("master"));
        // Written as raw bytes, past LocalData, so that loading meets content it did not produce.
        ASSERT_TRUE(engine::PersistentData::WriteText(kJapaneseFile, bytes));
        // Loading English first fills the dictionary, so finding it empty afterwards proves that
        // the failed load cleared it.
        Texts().LoadFromFile("en");
        ASSERT_TRUE(TextManager::HasKey("item_ruby"));
        Texts().LoadFromFile("ja");
        EXPECT_TRUE(Texts().Data().empty());
        EXPECT_EQ(TextManager::Get("ui_minute"), "ui_minute");
    }
    // A file that decrypts but holds something other than texts.
    ASSERT_TRUE(Nimbel::LocalData::Save(std::vector<int32_t>{1, 2}, "text_ja.ls", "master"));
    // Filled again for the same reason: the dictionary is already empty after the loop.
    Texts().LoadFromFile("en");
    Texts().LoadFromFile("ja");
    EXPECT_TRUE(Texts().Data().empty());
}

TEST_F(TextStoreTest, AStoredNilFallsBackToTheBuiltInCopyAsAMissingFileDoes) {
    ASSERT_TRUE(Nimbel::LocalData::Save(std::optional<TextManager::Dictionary>{}, "text_ja.ls", "master"));
    // Shows that the file is there, so the fallback below is due to its content and not to its
    // absence.
    ASSERT_TRUE(engine::PersistentData::Exists(kJapaneseFile));
    Texts().LoadFromFile("ja");
    EXPECT_EQ(TextManager::Get("ui_minute"), "分");

    // An empty dictionary is a real download, not nothing: it is kept.
    ASSERT_TRUE(Nimbel::LocalData::Save(TextManager::Dictionary{}, "text_ja.ls", "master"));
    // Without the difference between empty and nil, this load would bring the built-in texts back.
    Texts().LoadFromFile("ja");
    EXPECT_TRUE(Texts().Data().empty());
}

TEST_F(TextStoreTest, SavingOneLanguageAdoptsItOnlyWhenCurrent) {
    Texts().LoadFromFile("ja");
    ASSERT_TRUE(Texts().SaveAndUpdate(R"({"item_ruby": "Red gem"})", "en", "ja"));
    // Still the Japanese text, since the English save touched only the disk.
    EXPECT_EQ(TextManager::Get("spot_3"), "灯台");
    EXPECT_FALSE(TextManager::HasKey("item_ruby"));

    ASSERT_TRUE(Texts().SaveAndUpdate(R"({"item_ruby": "ルビー"})", "ja", "ja"));
    EXPECT_EQ(TextManager::Get("item_ruby"), "ルビー");
    EXPECT_FALSE(TextManager::HasKey("spot_3"));  // replaced whole, not merged

    // Reads back the English file saved at the start, which the Japanese save left alone.
    Texts().LoadFromFile("en");
    EXPECT_EQ(TextManager::Get("item_ruby"), "Red gem");
}

TEST_F(TextStoreTest, PayloadStoresBothLanguages) {
    const Payload payload{R"({"greeting": "こんにちは"})", R"({"greeting": "Hello"})"};
    // Both files are written, but only the English texts become current; the Japanese ones show up
    // after the load below.
    ASSERT_TRUE(Texts().UpdateFromApiResponse(payload, "en"));
    EXPECT_EQ(TextManager::Get("greeting"), "Hello");
    Texts().LoadFromFile("ja");
    EXPECT_EQ(TextManager::Get("greeting"), "こんにちは");
}

// Uses the real payload type, to prove that its members fit the template. The English text is left
// unset, so no English file may appear.
TEST_F(TextStoreTest, TextsOfTheMasterDataPayload) {
    RemoteMasterData payload;
    payload.text_ja = R"({"greeting": "こんにちは"})";
    ASSERT_TRUE(Texts().UpdateFromApiResponse(payload, "ja"));
    EXPECT_EQ(TextManager::Get("greeting"), "こんにちは");
    EXPECT_FALSE(engine::PersistentData::Exists(kEnglishFile));
}

TEST_F(TextStoreTest, MissingOrEmptyTextsChangeNothing) {
    ASSERT_TRUE(Texts().UpdateFromApiResponse(Payload{R"({"a": "ja"})", R"({"a": "en"})"}, "ja"));
    // The file contents are kept for comparison, because an unwanted save of an empty dictionary
    // would not show in memory for the other language.
    const auto japaneseBefore = ReadFile(kJapaneseFile);
    const auto englishBefore = ReadFile(kEnglishFile);

    // No value and the empty string are dropped before parsing, while the JSON null parses to no
    // dictionary. All of them end in a successful status.
    const Payload nothing[] = {{std::nullopt, std::nullopt}, {"", ""}, {"null", "null"}, {std::nullopt, ""}};
    for (const auto& payload : nothing) {
        ASSERT_TRUE(Texts().UpdateFromApiResponse(payload, "ja"));
        EXPECT_EQ(TextManager::Get("a"), "ja");
        EXPECT_EQ(ReadFile(kJapaneseFile), japaneseBefore);
        EXPECT_EQ(ReadFile(kEnglishFile), englishBefore);
    }
}

TEST_F(TextStoreTest, FailedSaveIsReportedAndNotAdopted) {
    ASSERT_TRUE(Texts().UpdateFromApiResponse(Payload{R"({"a": "old ja"})", R"({"a": "old en"})"}, "ja"));
    const auto englishBefore = ReadFile(kEnglishFile);

    // The injected failure hits the next replace operation, which belongs to the Japanese save
    // because that one runs first.
    engine::PersistentData::FailNext(engine::FileOperation::Replace);
    const Nimbel::SaveStatus status =
        Texts().UpdateFromApiResponse(Payload{R"({"a": "new ja"})", R"({"a": "new en"})"}, "ja");
    EXPECT_EQ(status.error, Nimbel::SaveError::Replace);
    EXPECT_EQ(TextManager::Get("a"), "old ja");
    // The English texts were not attempted after the Japanese failure.
    EXPECT_EQ(ReadFile(kEnglishFile), englishBefore);
    // The reload shows that the old file survived on disk, not just the old texts in memory.
    Texts().LoadFromFile("ja");
    EXPECT_EQ(TextManager::Get("a"), "old ja");
}

TEST_F(TextStoreTest, TextsWhoseFileIsInPlaceDespiteAFailedFolderFlushAreAdopted) {
    ASSERT_TRUE(Texts().UpdateFromApiResponse(Payload{R"({"a": "old ja"})", R"({"a": "old en"})"}, "ja"));
    // The flush comes after the file has been replaced, so the status reports an error although
    // the new content is already there.
    engine::PersistentData::FailNext(engine::FileOperation::FlushFolder);
    const Nimbel::SaveStatus status = Texts().SaveAndUpdate(R"({"a": "new ja"})", "ja", "ja");
    EXPECT_EQ(status.error, Nimbel::SaveError::FlushFolder);
    EXPECT_EQ(TextManager::Get("a"), "new ja");
    // Memory and file agree, which is why such texts are adopted in spite of the error.
    Texts().LoadFromFile("ja");
    EXPECT_EQ(TextManager::Get("a"), "new ja");
}

TEST_F(TextStoreTest, TextsThatAreNotAnObjectOfStringsReachTheCaller) {
    Texts().LoadFromFile("en");
    // Broken syntax, a value that is no string, and an array in place of an object.
    for (const char* json : {"{ broken", R"({"a": 1})", R"(["a"])"}) {
        // The cast to void quiets the nodiscard status, which is never returned here because the
        // call throws.
        EXPECT_THROW((void)Texts().SaveAndUpdate(json, "en", "en"), engine::codec::DecodeError) << json;
        EXPECT_FALSE(engine::PersistentData::Exists(kEnglishFile));
        EXPECT_EQ(TextManager::Get("item_ruby"), "Ruby");
    }

    // In a payload, a bad English text keeps the good Japanese one from being stored or adopted.
    EXPECT_THROW((void)Texts().UpdateFromApiResponse(Payload{R"({"item_ruby": "new"})", "{ broken"}, "ja"),
                 engine::codec::DecodeError);
    // Both languages are parsed before the first one is saved, so the error in the second comes
    // early enough.
    EXPECT_FALSE(engine::PersistentData::Exists(kJapaneseFile));
    EXPECT_EQ(TextManager::Get("item_ruby"), "Ruby");
}

}  // namespace
