#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"

namespace engine::testing {

// Gives each test a fresh engine on a manual clock (1/60 s a frame, device clock at 2024-01-01 00:00 UTC),
// a time zone (UTC unless the test picks one), and a temporary folder removed afterwards.
// An exception that reaches the engine's reporter fails the test; so does a task failure nobody observed.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine& GetEngine() { return Engine::Instance(); }
    ManualClock& Clock() { return *_clock; }
    const std::filesystem::path& TempDir() const { return _tempDir; }
    void UseTimeZone(const std::string& tz);

    void RunFrames(int count);
    // Runs frames until the predicate holds, testing it before each frame; false when it still does not
    // after maxFrames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

    // "Root/Child/Leaf" from the roots of the active scene, then of the kept objects; inactive ones too.
    // Null when missing; a test that fails after a miss prints the path and the tree of the screen.
    GameObject* Find(std::string_view path);
    // Every T on objects of the active scene, then of the kept objects, in hierarchy order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> out;
        for (Scene* scene : Scenes()) {
            for (size_t i = 0; i < scene->RootCount(); ++i) {
                scene->GetRoot(i).GetComponentsInChildren(out, includeInactive);
            }
        }
        return out;
    }

    // Makes a resources folder of this test's own the shipped resources, with a small picture (4 x 4) under
    // each name in its folder `folder`.
    void ShipPictures(const std::string& folder, const std::vector<std::string>& names);

    // Exceptions reported by the engine during this test, when it takes them over with ExpectExceptions.
    void ExpectExceptions() { _expectExceptions = true; }
    const std::vector<std::string>& ReportedExceptions() const { return _reported; }

private:
    std::vector<Scene*> Scenes();

    std::shared_ptr<ManualClock> _clock;
    std::filesystem::path _tempDir;
    std::string _savedTimeZone;
    bool _hadTimeZone = false;
    bool _expectExceptions = false;
    std::vector<std::string> _reported;
    std::string _lastMiss;
};

}  // namespace engine::testing
