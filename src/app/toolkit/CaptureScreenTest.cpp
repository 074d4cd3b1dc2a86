/*
 * Runs captures with the engine's readback switched between unsupported, delayed and failing, and
 * checks the callback count, the texture and that no temporary render target is left over. The
 * screen size is set before the component is created, and the performance settings are reset after
 * each test because they are static.
 */
#include "app/toolkit/CaptureScreen.h"

#include <gtest/gtest.h>

#include "app/device/PerformanceSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/AsyncGPUReadback.h"

namespace Nimbel::Common {
namespace {

class CaptureScreenTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(64, 36);
        capture = &GetEngine().CreateObject("Capture").AddComponent<CaptureScreen>();
    }
    void TearDown() override {
        PerformanceSettings::Reset();
        EngineFixture::TearDown();
    }

    // The screen is opaque black: blue, green and red 0, alpha 255 in every pixel.
    static bool OpaqueBlack(const engine::Texture2D& texture) {
        const auto& p = texture.Pixels();
        for (size_t i = 0; i < p.size(); ++i) {
            // Pixels are four bytes in the order blue, green, red, alpha, so each fourth byte is
            // the alpha.
            if (p[i] != (i % 4 == 3 ? 255 : 0)) return false;
        }
        return true;
    }

    CaptureScreen* capture = nullptr;
};

TEST_F(CaptureScreenTest, WithoutAsynchronousReadbackTheCaptureEndsAtOnce) {
    engine::AsyncGPUReadback::SetSupported(false);
    int done = 0;
    capture->CaptureScreenShot([&] { ++done; });
    // No frame has been run, so the callback must have come from within the call.
    EXPECT_EQ(done, 1);
    auto texture = capture->Texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 36);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::BGRA32);
    EXPECT_FALSE(texture->MipChain());
    EXPECT_EQ(texture->ApplyCount(), 1);
    EXPECT_TRUE(OpaqueBlack(*texture));
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 0u);
    EXPECT_EQ(engine::RenderTexture::Active(), nullptr);

    capture->CaptureScreenShot(nullptr);
    EXPECT_EQ(capture->Texture(), texture);  // later captures reuse the texture
    EXPECT_EQ(texture->ApplyCount(), 2);
}

TEST_F(CaptureScreenTest, AnAsynchronousCaptureArrivesLaterAndDropsRequestsMeanwhile) {
    engine::AsyncGPUReadback::SetFramesToComplete(2);
    int first = 0, second = 0;
    capture->CaptureScreenShot([&] { ++first; });
    capture->CaptureScreenShot([&] { ++second; });
    EXPECT_TRUE(capture->IsCapturing());
    EXPECT_EQ(first, 0);
    ASSERT_TRUE(RunUntil([&] { return first == 1; }, 10));
    // The extra frames would expose a callback that ran twice or a second request that was queued
    // instead of dropped.
    RunFrames(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(capture->IsCapturing());
    EXPECT_EQ(capture->Texture()->ApplyCount(), 1);
    EXPECT_TRUE(OpaqueBlack(*capture->Texture()));
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 0u);
}

TEST_F(CaptureScreenTest, AFailedOrCancelledCaptureEndsWithoutItsCallback) {
    engine::AsyncGPUReadback::SetFailRequests(true);
    int done = 0;
    capture->CaptureScreenShot([&] { ++done; });
    RunFrames(4);
    EXPECT_EQ(done, 0);
    // The busy flag has to clear after a failure too, or the next capture in this test would be
    // dropped.
    EXPECT_FALSE(capture->IsCapturing());
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 0u);

    engine::AsyncGPUReadback::SetFailRequests(false);
    capture->CaptureScreenShot([&] { ++done; });
    RunFrames(4);
    EXPECT_EQ(done, 1);

    engine::AsyncGPUReadback::SetFramesToComplete(5);
    capture->CaptureScreenShot([&] { ++done; });
    // Two frames are fewer than the five the readback needs, so the object is destroyed while the
    // capture is pending. The count stays at 1 from the earlier success.
    RunFrames(2);
    GetEngine().Destroy(capture->GetGameObject());
    RunFrames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::RenderTexture::TemporaryCount(), 0u);
}

TEST_F(CaptureScreenTest, TheTextureHasTheSizeStartUpCappedTheScreenTo) {
    for (bool asynchronous : {false, true}) {
        SCOPED_TRACE(asynchronous);
        engine::AsyncGPUReadback::SetSupported(asynchronous);
        engine::Screen::SetSize(2340, 1080);
        PerformanceSettings::SetResolution(1920, PerformanceSettings::ResolutionType::Width);
        // A new component for each pass, since the texture keeps the size it got at its first
        // capture.
        auto& fresh = GetEngine().CreateObject("Capped").AddComponent<CaptureScreen>();
        int done = 0;
        fresh.CaptureScreenShot([&] { ++done; });
        ASSERT_TRUE(RunUntil([&] { return done == 1; }, 10));
        ASSERT_NE(fresh.Texture(), nullptr);
        EXPECT_EQ(fresh.Texture()->Width(), 1920);
        // Scaling 1080 by 1920 / 2340 gives about 886.15, and the expected height is the next
        // whole number.
        EXPECT_EQ(fresh.Texture()->Height(), 887);
        EXPECT_TRUE(OpaqueBlack(*fresh.Texture()));
        GetEngine().Destroy(fresh.GetGameObject());
        PerformanceSettings::Reset();
    }
}

}  // namespace
}  // namespace Nimbel::Common
