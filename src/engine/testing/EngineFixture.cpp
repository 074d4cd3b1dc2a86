/*
 * Prepares the engine singleton for a test and puts the surroundings back afterwards. SetUp resets
 * the engine, then installs a manual clock, an exception handler and a temporary folder; TearDown
 * undoes this and, after a failure, first prints the screen if a lookup had missed. Exceptions
 * take one path: unobserved task failures are passed to the engine, whose handler records them and
 * fails the test unless they were expected. Time moves only when a test runs frames.
 */
#include "engine/testing/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "engine/audio/AudioRecorder.h"
#include "engine/bundle/PngImage.h"
#include "engine/core/TimeZone.h"
#include "engine/core/Transform.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/task/TaskScheduler.h"
#include "engine/testing/DescribeTree.h"
#include "engine/world/Animator.h"

namespace engine::testing {

namespace {

// 2024-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kDefaultUtcNow{1704067200};

// mkdtemp writes the unique name over the X characters in place, so it needs a writable string.
std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

}  // namespace

void EngineFixture::SetUp() {
    // getenv gives null for an unset variable, which a string cannot be built from, so that case
    // is kept as a flag and an empty text.
    const char* tz = std::getenv("TZ");
    _hadTimeZone = tz != nullptr;
    _savedTimeZone = tz ? tz : "";
    TimeZone::Set("UTC");

    Engine& engine = Engine::Instance();
    engine.Reset();
    ResetPlatform();
    AudioRecorder::Listen(true);
    Animator::KeepTriggerLogs(true);
    // The clock is shared with the engine, so changing it through Clock() changes the time the
    // engine reads.
    _clock = std::make_shared<ManualClock>(1.0 / 60.0, SystemTime(kDefaultUtcNow));
    engine.GetTime().SetClock(_clock);
    engine.SetExceptionHandler([this](std::exception_ptr error) {
        // Stays as it is when the thrown object does not derive from std::exception.
        std::string what = "exception of unknown type";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // Recorded whether expected or not. The flag is read at the time of the report, so
        // ExpectExceptions must be called before the exception arrives.
        _reported.push_back(what);
        if (!_expectExceptions) ADD_FAILURE() << "engine reported an exception: " << what;
    });
    // A task failure nobody awaited fails the test like any other exception that reaches the engine.
    SetUnobservedExceptionReporter(
        [](std::exception_ptr error) { Engine::Instance().ReportException(error); });
    _tempDir = MakeTempDir();
    if (!PersistentData::SetRoot(_tempDir))
        throw std::runtime_error("cannot root the persistent data folder");
}

void EngineFixture::TearDown() {
    // Has to run before the reset below, while the objects of the test still exist.
    if (HasFailure() && !_lastMiss.empty()) {
        std::cout << "Find(\"" << _lastMiss << "\") found nothing; the screen at the end of the test:\n"
                  << DescribeScreen();
    }
    Engine::Instance().Reset();
    ResetPlatform();
    // With an error code, remove_all reports a failed deletion there instead of throwing a
    // filesystem error out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(_tempDir, ignored);
    if (_hadTimeZone) {
        TimeZone::Set(_savedTimeZone);
    } else {
        TimeZone::Set("");
    }
}

void EngineFixture::UseTimeZone(const std::string& tz) {
    TimeZone::Set(tz);
}

void EngineFixture::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Engine::Instance().Frame();
}

// The predicate is tested once more after the last frame, so it can be called maxFrames + 1 times;
// with 0 it is tested once and no frame runs.
bool EngineFixture::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Engine::Instance().Frame();
    }
    return predicate();
}

std::vector<Scene*> EngineFixture::Scenes() {
    auto& scenes = Engine::Instance().GetScenes();
    return {&scenes.ActiveScene(), &scenes.KeptScene()};
}

GameObject* EngineFixture::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : Scenes()) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            GameObject& root = scene->GetRoot(i);
            // Several roots may share a name: when one lacks the rest of the path, the search goes
            // on to the next.
            if (root.Name() != rootName) continue;
            if (slash == std::string_view::npos) return &root;
            if (Transform* found = root.GetTransform().Find(path.substr(slash + 1)))
                return &found->GetGameObject();
        }
    }
    // Only the latest miss is kept, including one the test wanted.
    _lastMiss = path;
    return nullptr;
}

void EngineFixture::ShipPictures(const std::string& folder, const std::vector<std::string>& names) {
    const std::filesystem::path pictures = TempDir() / "resources" / folder;
    std::filesystem::create_directories(pictures);
    // Encoded once; each name gets the same bytes.
    const auto png = bundle::PngImage::Encode(bundle::PngImage::Filled(4, 4, 9, 9, 9));
    for (const std::string& name : names) {
        std::ofstream(pictures / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    Resources::SetRoot(TempDir() / "resources");
}

}  // namespace engine::testing
