#include "main/DemoPlayer.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/task/TaskScheduler.h"
#include "engine/testing/EngineFixture.h"

namespace {

class DemoResultTest : public engine::testing::EngineFixture {};

TEST_F(DemoResultTest, OnlyAReachedEndWithNothingReportedIsASuccess) {
    struct Case {
        const char* what;
        bool reachedEnd;
        std::string reason;
        std::optional<std::string> failure;
    } const cases[] = {
        {"at home", true, "", std::nullopt},
        {"stopped short", false, "the title was tapped 3 times without reaching home",
         "the demo stopped short of home: the title was tapped 3 times without reaching home"},
        {"stopped from outside", false, "", "the demo stopped short of home: the program was stopped first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DemoResult result{.reachedEnd = c.reachedEnd, .reason = c.reason};
        EXPECT_EQ(result.Failure(), c.failure);
    }
}

TEST_F(DemoResultTest, WhatTheEngineAndTheTasksReportFailsADemoThatReachedHome) {
    auto result = std::make_shared<DemoResult>();
    DemoResult::WatchReports(result);
    engine::Engine::Instance().ReportException(std::make_exception_ptr(std::runtime_error("a broken hook")));
    engine::ReportUnobservedException(std::make_exception_ptr(std::runtime_error("a lost task")));
    result->reachedEnd = true;
    EXPECT_EQ(result->Failure(),
              "the demo reached home, but the engine reported 2 exceptions, the first: unhandled exception: "
              "a broken hook");

    auto single = std::make_shared<DemoResult>(DemoResult{.reachedEnd = true});
    DemoResult::WatchReports(single);
    engine::ReportUnobservedException(std::make_exception_ptr(std::runtime_error("a lost task")));
    EXPECT_EQ(
        single->Failure(),
        "the demo reached home, but the engine reported 1 exception: unobserved task exception: a lost task");
}

}  // namespace
