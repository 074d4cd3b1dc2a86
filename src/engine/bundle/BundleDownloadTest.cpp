/*
 * Runs BundleDownload end to end over real HTTP: a small server on the loopback address hands out
 * a bundle, the client fetches it, and the tests look at the result and at what reached the cache.
 * The server answers on its own threads, while client and download move only when the test polls
 * them, so each test has to drive both until the download ends. The paths of the server differ in
 * how the body is sent, and each test picks the one that provokes the ending it expects.
 */
#include "engine/bundle/BundleDownload.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/bundle/BundleCache.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestBundles.h"

namespace engine::bundle {

// Defined in BundleCacheTest.cpp, so both test files must be linked into one program.
void PrintTo(BundleResult result, std::ostream* out);

namespace {

using namespace std::chrono_literals;
using testing::TestBundle;

// Serves bundle files the ways a delivery network can: whole, slowly, cut off, stalled, or not at all.
class DeliveryStandIn {
public:
    // The handlers capture this object and run on the server's threads, so it must stay in place
    // while the server runs. The port is bound before the thread starts, which makes Url valid at
    // once, and the constructor returns only when the server is running.
    explicit DeliveryStandIn(std::string body) : _body(std::move(body)) {
        _server.Get("/whole", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content(_body, "application/octet-stream");
        });
        // Small pieces with pauses between them spread the transfer over many polls, so that
        // part-way progress can be seen.
        _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            Provide(res, _body.size(), 512, 2ms);
        });
        _server.Get("/cut", [this](const httplib::Request&, httplib::Response& res) {
            Provide(res, _body.size() / 2, 4096, 0ms);
        });
        _server.Get("/stall",
                    [this](const httplib::Request&, httplib::Response& res) { Provide(res, 16, 16, 5s); });
        _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Chunks for as long as the client takes them.
        _server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // A chunked reply states no length, so the client can notice the size cap only by
            // counting what arrives. A failed write, once the client has gone, ends the stream.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string piece(4096, 'e');
                return sink.write(piece.data(), piece.size());
            });
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~DeliveryStandIn() {
        // Set before the stop so that a handler in the middle of a pause gives up at its next 1 ms
        // step. The join must come before the members go, since the thread uses the server and the
        // handlers use the body.
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }

    // Counts requests for "/whole" only. Atomic because a server thread raises it while the test
    // reads it.
    std::atomic<int> hits{0};

private:
    // States the whole length, sends `upTo` bytes in pieces with a pause after each, then closes.
    void Provide(httplib::Response& res, std::size_t upTo, std::size_t piece,
                 std::chrono::milliseconds pause) {
        res.set_content_provider(
            _body.size(), "application/octet-stream",
            [this, upTo, piece, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // Returning false before the stated length is reached breaks the connection off,
                // which the client sees as a body cut short. A full send ends by reaching the
                // length instead.
                if (offset >= upTo) return false;
                const std::size_t n = std::min(piece, upTo - offset);
                sink.write(_body.data() + offset, n);
                // Waiting in 1 ms steps keeps the 5 s pause of "/stall" from holding up the
                // destructor.
                for (auto waited = 0ms; waited < pause && !_stopping; waited += 1ms) {
                    std::this_thread::sleep_for(1ms);
                }
                return !_stopping.load();
            });
    }

    std::string _body;
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _stopping{false};
};

std::string AsText(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

class BundleDownloadTest : public testing::EngineFixture {
protected:
    // Polls client and download as the frame loop does until the download ends.
    void Finish(BundleDownload& download, std::vector<float>* progress = nullptr) {
        // With at least 1 ms of sleep a round, a download gets 5 seconds or more before the test
        // fails. Progress is noted only when it changes and only while the download is unfinished,
        // so the list has no neighbouring repeats.
        for (int frame = 0; frame < 5000; ++frame) {
            client.Poll();
            if (download.IsDone()) return;
            if (progress && (progress->empty() || progress->back() != download.Progress())) {
                progress->push_back(download.Progress());
            }
            std::this_thread::sleep_for(1ms);
        }
        FAIL() << "the download did not end";
    }

    // The order of these members matters: the server's body is taken from the bundle, so the
    // bundle comes first, and the client is destroyed before the server it talks to.
    TestBundle deco = TestBundle("deco").Sprite("deco_1", 64, 64).Sprite("deco_2", 64, 64);
    CachedBundle key{"deco", *Hash128::Parse("00112233445566778899aabbccddeeff")};
    DeliveryStandIn delivery{AsText(deco.Bytes())};
    // The local server speaks plain HTTP, so the client has to be told to allow it.
    http::HttpClient client{{.allowPlainHttp = true}};
};

TEST_F(BundleDownloadTest, StoresTheFileInTheCacheAndReportsItsProgress) {
    auto download = BundleDownload::Start(client, delivery.Url("/slow"), key, deco.Crc());
    std::vector<float> progress;
    Finish(*download, &progress);
    ASSERT_EQ(download->Result(), BundleResult::Success) << download->Error();
    EXPECT_EQ(download->Progress(), 1.0f);
    EXPECT_EQ(download->DownloadedBytes(), deco.Bytes().size());
    EXPECT_TRUE(BundleCache::IsCached(key));
    // Part-way values came in rising order before the end.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The first value may be 0 and the last may be 1, which Progress gives while the file is being
    // stored. With three or more rising values the middle one is neither, for example index 1 of
    // 3.
    EXPECT_GT(progress[progress.size() / 2], 0.0f);
    EXPECT_LT(progress[progress.size() / 2], 1.0f);
}

TEST_F(BundleDownloadTest, AFailedDownloadStoresNothingAndSaysWhy) {
    // The cases fail at different stages. A wrong checksum is found only after a complete
    // transfer, when the file is about to be stored. "/stall" sends 16 bytes and then pauses for 5
    // s, well under 1000 bytes a second for 1 s. "/endless" passes its cap of 65,536 bytes after
    // sixteen pieces of 4096.
    struct Case {
        std::string name;
        std::string path;
        uint32_t crc;
        DownloadOptions options;
        BundleResult result;
    } cases[] = {
        {"not found", "/missing", deco.Crc(), {}, BundleResult::HttpError},
        {"cut off mid-file", "/cut", deco.Crc(), {}, BundleResult::ConnectionError},
        {"checksum mismatch", "/whole", deco.Crc() + 1, {}, BundleResult::CrcMismatch},
        {"stalled below the lowest speed",
         "/stall",
         deco.Crc(),
         {.lowSpeedBytesPerSecond = 1000, .lowSpeedSeconds = 1},
         BundleResult::ConnectionError},
        // The same file would fail the same way again: no lost connection to retry.
        {"a stated length over the size cap",
         "/whole",
         deco.Crc(),
         {.maxBytes = 100},
         BundleResult::DataProcessingError},
        {"an endless body past the size cap",
         "/endless",
         deco.Crc(),
         {.maxBytes = 64 * 1024},
         BundleResult::DataProcessingError},
        {"no server",
         "http://127.0.0.1:1/none",
         deco.Crc(),
         {.connectTimeoutSeconds = 2},
         BundleResult::ConnectionError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A path that does not start with a slash is a complete URL, which lets the "no server"
        // case point away from the local server.
        const std::string url = c.path.starts_with("/") ? delivery.Url(c.path) : c.path;
        auto download = BundleDownload::Start(client, url, key, c.crc, c.options);
        Finish(*download);
        EXPECT_EQ(download->Result(), c.result) << download->Error();
        EXPECT_FALSE(download->Error().empty());
        EXPECT_FALSE(BundleCache::IsCached(key));
        // Looks for any version of the name, so a file stored under a wrong version would be
        // caught too.
        EXPECT_TRUE(BundleCache::CachedVersions("deco").empty());
    }
}

TEST_F(BundleDownloadTest, CancellingEndsItAsCancelled) {
    CancellationSource cancel;
    auto download =
        BundleDownload::Start(client, delivery.Url("/stall"), key, deco.Crc(), {}, cancel.Token());
    // Polls once before cancelling, so the client has had a turn with the request and the cancel
    // does not simply precede it.
    client.Poll();
    cancel.Cancel();
    Finish(*download);
    EXPECT_EQ(download->Result(), BundleResult::Cancelled);
    EXPECT_FALSE(BundleCache::IsCached(key));
}

TEST_F(BundleDownloadTest, AnUnsafeNameSendsNoRequest) {
    // The URL is "/whole" because that is the path whose requests are counted; with another one
    // the check of hits below would prove nothing.
    auto download = BundleDownload::Start(client, delivery.Url("/whole"), {"../deco", key.hash}, deco.Crc());
    // Done before any poll: the name is refused inside Start.
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Result(), BundleResult::InvalidName);
    client.Poll();
    EXPECT_EQ(delivery.hits, 0);
}

}  // namespace
}  // namespace engine::bundle
