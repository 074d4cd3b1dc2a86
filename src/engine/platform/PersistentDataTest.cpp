/*
 * Runs the PersistentData file store against a real folder on disk, so results are checked both
 * through its own calls and through std::filesystem. The fixture points the store at a "data"
 * subfolder of a scratch folder, and the tests then write, copy, replace and delete by relative
 * name. Failures come back as a FileStatus whose error field tells the cases apart, and FailNext
 * makes chosen operations fail on demand. The store is process-wide state, so the fixture resets
 * it on both sides of a test.
 */
#include "engine/platform/PersistentData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"

namespace engine {
namespace {

// The scratch folder is a member, so it exists before SetUp and outlives TearDown: the store drops
// its root before the folder object is destroyed.
class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        // The root is one level below the scratch folder, so a name that climbed out with ".."
        // would land where a test can still look for it.
        ASSERT_TRUE(PersistentData::SetRoot(folder.Path() / "data"));
    }
    void TearDown() override { ResetPlatform(); }

    // Uses EXPECT because the ASSERT macros only work in functions returning void. After a failed
    // read the test is marked failed and goes on with whatever data came back.
    std::string Text(const std::string& name) {
        auto read = PersistentData::ReadText(name);
        EXPECT_TRUE(read.status) << read.status.detail;
        return read.data;
    }

    ScratchFolder folder;
};

TEST_F(PersistentDataTest, WriteReadAndTruncate) {
    // Zero bytes at the start and in the middle would cut the data short if it were handled as a C
    // string.
    const std::vector<uint8_t> bytes{0, 1, 2, 255, 0, 7};
    ASSERT_TRUE(PersistentData::Write("us.pbs", bytes));
    EXPECT_TRUE(PersistentData::Exists("us.pbs"));
    auto read = PersistentData::Read("us.pbs");
    ASSERT_TRUE(read.status);
    EXPECT_EQ(read.data, bytes);

    // Two bytes over six: without truncation the old tail 2, 255, 0, 7 would follow "ab".
    ASSERT_TRUE(PersistentData::WriteText("us.pbs", "ab", WriteOptions{.flush = true}));
    EXPECT_EQ(Text("us.pbs"), "ab");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "data" / "us.pbs"));
}

TEST_F(PersistentDataTest, FoldersAreCreatedWithParents) {
    // A write does not make the missing parent folder; it fails and leaves no folder behind.
    // Callers create it first.
    EXPECT_EQ(PersistentData::WriteText("master/mst.pbs", "x").error, FileError::NotFound);
    EXPECT_FALSE(PersistentData::DirectoryExists("master"));
    ASSERT_TRUE(PersistentData::CreateDirectory("master/tables"));
    ASSERT_TRUE(PersistentData::CreateDirectory("master"));  // already there: fine
    EXPECT_TRUE(PersistentData::DirectoryExists("master/tables"));
    EXPECT_FALSE(PersistentData::Exists("master"));  // a folder is not a file
    ASSERT_TRUE(PersistentData::WriteText("master/mst.pbs", "x"));
    EXPECT_EQ(Text("master/mst.pbs"), "x");
}

TEST_F(PersistentDataTest, CopyOverwritesAndReplaceRenames) {
    ASSERT_TRUE(PersistentData::WriteText("dtf", "new"));
    // The target starts longer than its replacement, 14 characters against 3, so an overwrite that
    // kept the old tail would show.
    ASSERT_TRUE(PersistentData::WriteText("us.pbs", "old and longer"));
    ASSERT_TRUE(PersistentData::Copy("dtf", "us.pbs"));
    EXPECT_EQ(Text("us.pbs"), "new");
    EXPECT_TRUE(PersistentData::Exists("dtf"));

    ASSERT_TRUE(PersistentData::WriteText("dtf", "newer"));
    // Unlike Copy, Replace moves the source: afterwards only the target name exists.
    ASSERT_TRUE(PersistentData::Replace("dtf", "us.pbs"));
    EXPECT_EQ(Text("us.pbs"), "newer");
    EXPECT_FALSE(PersistentData::Exists("dtf"));

    // A missing source has to be noticed before the target is touched; the last line checks that
    // the target kept its text.
    EXPECT_EQ(PersistentData::Copy("missing", "us.pbs").error, FileError::NotFound);
    EXPECT_EQ(PersistentData::Replace("missing", "us.pbs").error, FileError::NotFound);
    EXPECT_EQ(Text("us.pbs"), "newer");
}

TEST_F(PersistentDataTest, DeleteRemovesFilesOnly) {
    ASSERT_TRUE(PersistentData::WriteText("ab.pbs", "x"));
    ASSERT_TRUE(PersistentData::Delete("ab.pbs"));
    EXPECT_FALSE(PersistentData::Exists("ab.pbs"));
    EXPECT_TRUE(PersistentData::Delete("ab.pbs"));  // already absent
    ASSERT_TRUE(PersistentData::CreateDirectory("master"));
    // Delete succeeds on an absent file but refuses a folder, even an empty one.
    EXPECT_FALSE(PersistentData::Delete("master"));
    EXPECT_TRUE(PersistentData::DirectoryExists("master"));
    EXPECT_EQ(PersistentData::Read("ab.pbs").status.error, FileError::NotFound);
}

TEST_F(PersistentDataTest, InjectedFailuresAreReportedAndTouchNothing) {
    // Each case pairs the operation to break with a call that uses it. The call runs three times:
    // twice failing, once for real.
    struct Case {
        FileOperation operation;
        std::function<FileStatus()> run;
    };
    const Case cases[] = {
        {FileOperation::Write, [] { return PersistentData::WriteText("us.pbs", "changed"); }},
        {FileOperation::Copy, [] { return PersistentData::Copy("dtf", "us.pbs"); }},
        {FileOperation::Replace, [] { return PersistentData::Replace("dtf", "us.pbs"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation));
        // Both files are rewritten for each case, since the previous one changed "us.pbs" and
        // Replace uses up "dtf". This must come before FailNext, or in the Write case these set-up
        // writes would take the injected failures.
        ASSERT_TRUE(PersistentData::WriteText("us.pbs", "original"));
        ASSERT_TRUE(PersistentData::WriteText("dtf", "changed"));
        PersistentData::FailNext(c.operation, 2);
        EXPECT_EQ(c.run().error, FileError::Injected);
        EXPECT_EQ(c.run().error, FileError::Injected);
        EXPECT_EQ(Text("us.pbs"), "original");
        EXPECT_TRUE(PersistentData::Exists("dtf"));
        EXPECT_TRUE(c.run());  // the injection is used up
        EXPECT_EQ(Text("us.pbs"), "changed");
    }
}

TEST_F(PersistentDataTest, AFailedFolderFlushAfterTheRenameSaysTheNewFileIsInPlace) {
    ASSERT_TRUE(PersistentData::WriteText("us.pbs", "original"));
    ASSERT_TRUE(PersistentData::WriteText("dtf", "changed"));
    // Breaks only the step after the rename. The result is then neither a success nor a plain
    // failure: Ok is false, yet Applied is true, so a caller can tell that the old content is
    // already gone.
    PersistentData::FailNext(FileOperation::FlushFolder);
    const FileStatus status = PersistentData::Replace("dtf", "us.pbs");
    EXPECT_EQ(status.error, FileError::NotFlushed) << status.detail;
    EXPECT_FALSE(status.Ok());
    EXPECT_TRUE(status.Applied());
    EXPECT_EQ(Text("us.pbs"), "changed");
    EXPECT_FALSE(PersistentData::Exists("dtf"));
    // A refused rename changed nothing, and says so.
    EXPECT_FALSE(PersistentData::Replace("dtf", "us.pbs").Applied());
}

TEST_F(PersistentDataTest, AFileAboveTheReadCapIsRefusedBeforeAnythingIsRead) {
    ASSERT_TRUE(PersistentData::WriteText("us.pbs", "12345"));
    EXPECT_EQ(Text("us.pbs"), "12345");
    // The cap is inclusive: 5 bytes pass with a cap of 5 and are refused with a cap of 4, with no
    // partial data returned.
    auto exact = PersistentData::Read("us.pbs", {.maxBytes = 5});
    ASSERT_TRUE(exact.status) << exact.status.detail;
    EXPECT_EQ(exact.data.size(), 5u);
    auto over = PersistentData::ReadText("us.pbs", {.maxBytes = 4});
    EXPECT_EQ(over.status.error, FileError::TooLarge);
    EXPECT_TRUE(over.data.empty());

    // Sparse: 4 TiB as the file system reports it, nothing on the disk; refused from its size alone.
    std::filesystem::resize_file(folder.Path() / "data" / "us.pbs", std::uintmax_t{1} << 42);
    // The cap here is 1 MiB. Code that sized its buffer from the file before checking the cap
    // would ask for 4 TiB.
    auto huge = PersistentData::Read("us.pbs", {.maxBytes = 1 << 20});
    EXPECT_EQ(huge.status.error, FileError::TooLarge) << huge.status.detail;
    EXPECT_TRUE(huge.data.empty());
}

TEST_F(PersistentDataTest, NamesLeavingTheFolderAreRefused) {
    ASSERT_TRUE(PersistentData::WriteText("us.pbs", "keep"));
    // "master/.." and "master/../us.pbs" would resolve inside the root, yet are refused as well: a
    // ".." part is judged by its presence, not by where it leads. The explicit length 7 keeps the
    // embedded zero byte; without it the string would end at "us" and be a valid name.
    const std::string names[] = {"",          "/etc/passwd",      "../escape", "master/../../escape",
                                 "master/..", "master/../us.pbs", ".",         std::string("us\0.pbs", 7)};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PersistentData::WriteText(name, "x").error, FileError::InvalidName);
        EXPECT_EQ(PersistentData::Read(name).status.error, FileError::InvalidName);
        // The other name is a file that exists, so the bad name alone explains the error, whether
        // it stands as source or as target.
        EXPECT_EQ(PersistentData::Copy("us.pbs", name).error, FileError::InvalidName);
        EXPECT_EQ(PersistentData::Copy(name, "us.pbs").error, FileError::InvalidName);
        EXPECT_EQ(PersistentData::Replace("us.pbs", name).error, FileError::InvalidName);
        EXPECT_EQ(PersistentData::Delete(name).error, FileError::InvalidName);
        EXPECT_EQ(PersistentData::CreateDirectory(name).error, FileError::InvalidName);
        // These two return no status, so a refused name shows up as false and as an empty result.
        EXPECT_FALSE(PersistentData::Exists(name));
        EXPECT_FALSE(PersistentData::FullPath(name));
    }
    EXPECT_EQ(Text("us.pbs"), "keep");
    // From the "data" root, both "../escape" and "master/../../escape" would have ended up here.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape"));
    // "." parts and doubled slashes stay inside and are fine.
    ASSERT_TRUE(PersistentData::CreateDirectory("master"));
    EXPECT_TRUE(PersistentData::WriteText("./master//mst.pbs", "ok"));
    EXPECT_EQ(Text("master/mst.pbs"), "ok");
}

TEST_F(PersistentDataTest, WithoutARootNothingTouchesTheDisk) {
    // Takes away the root that SetUp gave.
    PersistentData::Reset();
    LogCapture log;
    EXPECT_FALSE(PersistentData::Root());
    EXPECT_EQ(PersistentData::WriteText("us.pbs", "x").error, FileError::NoRoot);
    EXPECT_EQ(PersistentData::Read("us.pbs").status.error, FileError::NoRoot);
    // Neither file exists, so NoRoot rather than NotFound shows that the root is checked first.
    EXPECT_EQ(PersistentData::Copy("a", "b").error, FileError::NoRoot);
    EXPECT_EQ(PersistentData::Replace("a", "b").error, FileError::NoRoot);
    EXPECT_EQ(PersistentData::Delete("us.pbs").error, FileError::NoRoot);
    EXPECT_EQ(PersistentData::CreateDirectory("master").error, FileError::NoRoot);
    EXPECT_FALSE(PersistentData::Exists("us.pbs"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no persistent data folder"));
    // A relative path looks in the working directory, where a write would land if a missing root
    // were treated as an empty prefix.
    EXPECT_FALSE(std::filesystem::exists("us.pbs"));
}

TEST_F(PersistentDataTest, SetRootCreatesTheFolder) {
    // Neither level exists yet. The call also replaces the root from SetUp, and FullPath must
    // follow the new one.
    auto nested = folder.Path() / "x" / "y";
    ASSERT_TRUE(PersistentData::SetRoot(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(PersistentData::FullPath("us.pbs"), nested / "us.pbs");
}

}  // namespace
}  // namespace engine
