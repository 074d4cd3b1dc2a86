/*
 * Drives AssetBundleDownloader against a test delivery server and checks what it requests,
 * publishes, caches and saves. A typical test builds bundles, serves them, subscribes through
 * Listen, starts a run and pumps frames until one of the three end events arrives. The recorded
 * events are then compared with the server's request log, the bundle cache and the saved state.
 * Faults are scripted on the server by file name ahead of the request they hit, so a test picks
 * exactly which fetch goes wrong. Tests that loop over whole runs replace the events, the
 * subscriptions and the downloader together, since leftovers of one case would count in the next.
 */
#include "assets/AssetBundleDownloader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/dialogs/AsyncConfirm.h"
#include "assets/testing/AssetsFixture.h"
#include "engine/platform/PersistentData.h"
#include "engine/rx/CompositeDisposable.h"
#include "net/NetworkClient.h"
#include "store/LocalData.h"

namespace {

using engine::testing::TestBundle;

// What one run published, in order.
struct Events {
    // Holds the end events only; progress reports go to updates. Comparing the whole list with one
    // entry also proves that no second end event followed.
    std::vector<std::string> order;
    std::vector<AssetDownloadProgress> updates;
    int complete = 0;
    int failedManifest = 0;
    int failedBundle = 0;

    // True from the first end event on, whichever of the three it is, so a wait on it also stops
    // when a run ends differently than the test expects.
    bool Ended() const { return complete + failedManifest + failedBundle > 0; }
};

// Owns one downloader, the subscriptions to it and the record they fill. The first two are held by
// pointer so that a test can drop or replace them in the middle.
class AssetBundleDownloaderTest : public assets_testing::AssetsFixture {
protected:
    // Must come before StartDownlaod: a run over an empty list completes inside that call, and a
    // later subscriber would miss it. The optional callback runs after the report has been
    // recorded.
    void Listen(std::function<void(const AssetDownloadProgress&)> onUpdate = {}) {
        subscriptions->Add(
            downloader->OnUpdate().Subscribe([this, onUpdate](const AssetDownloadProgress& progress) {
                events.updates.push_back(progress);
                if (onUpdate) onUpdate(progress);
            }));
        subscriptions->Add(downloader->OnComplete().Subscribe([this](engine::Unit) {
            ++events.complete;
            events.order.push_back("complete");
        }));
        subscriptions->Add(downloader->OnFailedDownloadManifest().Subscribe([this](engine::Unit) {
            ++events.failedManifest;
            events.order.push_back("failed manifest");
        }));
        subscriptions->Add(downloader->OnFailedDownloadAssetBundle().Subscribe([this](engine::Unit) {
            ++events.failedBundle;
            events.order.push_back("failed bundle");
        }));
    }
    // The ASSERT ends only this helper when the wait fails, so the caller's next lines still run
    // and report their own mismatches.
    void RunToEnd() {
        ASSERT_TRUE(RunUntilServed([&] { return events.Ended(); }));
    }

    // Null unless the dialog on top is an AsyncConfirm, which lets the tests poll it as the
    // condition of a wait.
    static AsyncConfirm* Question() { return dynamic_cast<AsyncConfirm*>(Stack().Top()); }
    // Counts the entries in the saved "ab.pbs", not those in State(), so it tells how much has
    // been written out so far rather than how much has been downloaded.
    static std::size_t SavedDownloads() {
        return Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs").DownloadedAssets().size();
    }

    std::unique_ptr<AssetBundleDownloader> downloader = std::make_unique<AssetBundleDownloader>();
    std::unique_ptr<engine::CompositeDisposable> subscriptions =
        std::make_unique<engine::CompositeDisposable>();
    Events events;
};

// Plain successful run over three bundles. It pins the order of requests, the record on the device
// and the shape of the progress reports.
TEST_F(AssetBundleDownloaderTest, FetchesEachBundleAfterTheLastOneAndRecordsIt) {
    // A session cookie in the server client's jar, which the delivery network must never see.
    auto registration = Tarka::Network::NetworkClient::CreatePost(Tarka::Network::ApiName::AccountRegister);
    ASSERT_EQ(Await(registration->Send()), Tarka::Network::NetworkClient::RequestResult::Success);

    Serve({Bundle(TestBundle("deco").Sprite("deco_1")), Bundle(TestBundle("shop").Sprite("shop_1")),
           Bundle(TestBundle("spot").Sprite("spot_1"))});
    Listen();
    // The empty second argument is a default token, so nothing cancels this run.
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    RunToEnd();
    EXPECT_EQ(events.order, std::vector<std::string>{"complete"});
    // Each manifest is requested directly before its own bundle, and the next pair follows only
    // then. Fetching all three manifests first would give the same six names in another order and
    // fail here.
    EXPECT_EQ(DeliveryLog(), (std::vector<std::string>{served[0].ListFileName(), served[0].FileName(),
                                                       served[1].ListFileName(), served[1].FileName(),
                                                       served[2].ListFileName(), served[2].FileName()}));
    for (const auto& request : server->DeliveryRequests()) EXPECT_EQ(request.Header("Cookie"), nullptr);
    EXPECT_FALSE(State().NeedDownloadAssetBundle(true));
    for (const auto& bundle : served)
        EXPECT_TRUE(engine::bundle::BundleCache::IsCached({bundle.name, bundle.hash}));
    // Read from the save, so the entries must have been written by the time the run reports that
    // it is complete.
    EXPECT_EQ(SavedDownloads(), 3u);

    // Each entry starts at 0 and ends at 1, under its own index.
    ASSERT_GE(events.updates.size(), 6u);
    // The lower bound of 6 is 3 entries times 2 reports, the one at 0 and the one at 1. Reports in
    // between depend on how the bytes arrive, so their number isn't fixed.
    EXPECT_EQ(events.updates.front().TotalAsset, 3);
    EXPECT_EQ(events.updates.front().ProgressOfCurrent, 0);
    EXPECT_EQ(events.updates.back().CurrentIndex, 2);
    EXPECT_EQ(events.updates.back().ProgressOfCurrent, 1);
}

// No frame is run between the start and the checks: completion has to be published inside
// StartDownlaod itself. The save is written even though there was nothing to record.
TEST_F(AssetBundleDownloaderTest, AnEmptyListSavesAndCompletesAtOnce) {
    Listen();
    downloader->StartDownlaod({}, {});
    EXPECT_EQ(events.complete, 1);
    EXPECT_TRUE(events.updates.empty());
    EXPECT_TRUE(engine::PersistentData::Exists("ab.pbs"));
}

TEST_F(AssetBundleDownloaderTest, TheSavedStateIsWrittenOncePastEachThreeMebibytesAndAtTheEnd) {
    constexpr std::size_t MiB = 1 << 20;
    // The first size lands exactly on the threshold, to tell "more than" from "at least". The
    // other two are each below it, so only the running total can trigger a save.
    Serve({Sized("deco", AssetBundleDownloader::SaveThreashold), Sized("shop", 2 * MiB),
           Sized("spot", 2 * MiB)});
    // What "ab.pbs" holds as each bundle ends: at the last report of each entry.
    std::vector<std::size_t> savedAtEachEnd(3);
    Listen([&](const AssetDownloadProgress& progress) {
        // Reading the save inside the callback catches its state at that moment. The expected 2
        // for the second bundle therefore also requires that a bundle is recorded and saved before
        // its last report goes out.
        if (progress.ProgressOfCurrent == 1) savedAtEachEnd.at(progress.CurrentIndex) = SavedDownloads();
    });
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    RunToEnd();
    ASSERT_EQ(events.complete, 1);
    // Exactly 3 MiB is not more than the threshold; 5 MiB is, and the count starts again; the end saves.
    EXPECT_EQ(savedAtEachEnd, (std::vector<std::size_t>{0, 2, 2}));
    // The third bundle's 2 MiB stay under the threshold after the restart of the count, so only
    // the save at the end can raise the number from 2 to 3.
    EXPECT_EQ(SavedDownloads(), 3u);
}

TEST_F(AssetBundleDownloaderTest,
       TheDependencyPassListsWhatStillNeedsADownloadAndGivesUpAtItsTwelfthFailure) {
    // Of the four dependency names, "spot_puzzleitems_0" drops out because it is downloaded below,
    // and "unlisted" because no served bundle has that name. That leaves "spot_puzzleitems_1",
    // once for each of the two bundles that need it.
    Serve({Bundle(TestBundle("spot_background_1").Sprite("bg"), {"spot_puzzleitems_0", "spot_puzzleitems_1"}),
           Bundle(TestBundle("spot_levellayout_1").Sprite("l"), {"spot_puzzleitems_1", "unlisted"}),
           Bundle(TestBundle("spot_puzzleitems_0").Sprite("a")),
           Bundle(TestBundle("spot_puzzleitems_1").Sprite("b"))});
    Downloaded("spot_puzzleitems_0");
    const auto required = State().GetSpotAssetListNeedToDownload(1);
    ASSERT_EQ(required.size(), 2u);
    // The pass requests the manifests under these names, so the faults are scripted on them.
    const std::string background = required[0].FileName;
    const std::string level = required[1].FileName;

    // The limit counts failures over the whole pass, not per manifest: 6 + 6 ends it just as 12 of
    // one file do. With 11 failures the same manifest is asked for again, and its twelfth request
    // succeeds.
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, int>> notFound;
        bool result;
    } cases[] = {
        {"no failure", {}, true},
        {"eleven failures of one manifest", {{background, 11}}, true},
        {"twelve failures of one manifest", {{background, 12}}, false},
        {"twelve failures over two manifests", {{background, 6}, {level, 6}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case uses up all the faults it scripts, either because a good answer follows the
        // eleventh or because the pass ends at the twelfth. None is left over for the next case.
        for (const auto& [file, times] : c.notFound)
            server->ScriptDelivery(file, devserver::DeliveryFault::NotFound(), times);
        server->ClearDeliveryRequests();
        // A new downloader for each case starts with no failures counted and no dependencies
        // listed.
        AssetBundleDownloader pass;
        EXPECT_EQ(Await(pass.GetDependency(required, {})), c.result);
        if (c.result) {
            // Only what needs a download, and a dependency of two bundles twice.
            std::vector<std::string> names;
            for (const auto& entry : pass.Dependencies()) names.push_back(entry.AssetBundleName);
            EXPECT_EQ(names, (std::vector<std::string>{"spot_puzzleitems_1", "spot_puzzleitems_1"}));
        }
    }
}

// Two kinds of unusable manifest are told apart here. The text null ends the pass at once, while
// an object without "dependency" costs one failure and is not asked for again.
TEST_F(AssetBundleDownloaderTest,
       ANullManifestEndsThePassAndAManifestWithoutADependencyListCountsAsAFailure) {
    engine::ScratchFolder folder;
    const auto a = Bundle(TestBundle("a").Sprite("x"));
    const auto b = Bundle(TestBundle("b").Sprite("y"));
    bundler::WriteDelivery({a, b}, folder.Path(), 1);
    // Both manifests are overwritten after WriteDelivery has written proper ones, and before the
    // server is given the folder.
    std::ofstream(folder.Path() / a.ListFileName()) << "null";
    std::ofstream(folder.Path() / b.ListFileName())
        << R"({"name": "b", "asset_hash": ")" << b.hash.ToString() << R"(", "crc": 1})";
    ASSERT_TRUE(server->ServeDelivery(folder.Path()));
    State().UpdateManifestFromApiResponse(ServedList());
    // The list is put together by hand, as this test hands its folder to the server without going
    // through Serve.
    State().UpdateManifestFromApiResponse([&] {
        Tarka::Definition::Asset list;
        list.values = {a.ListFileName(), b.ListFileName()};
        list.updated_at = 2;
        return list;
    }());
    AssetBundleDownloader pass;
    // A single entry is enough for false, far from the twelve failures the other kind needs.
    EXPECT_FALSE(Await(pass.GetDependency({*State().NewManifests().get("a")}, {})));
    server->ClearDeliveryRequests();
    // Eleven entries of b: each counts one failure and the pass goes on to the next.
    const std::vector<AssetBundleManifestInfo> elevenTimes(11, *State().NewManifests().get("b"));
    EXPECT_TRUE(Await(pass.GetDependency(elevenTimes, {})));
    // Eleven requests for eleven entries show that this failure isn't retried. A retry of the same
    // entry would raise the number.
    EXPECT_EQ(server->DeliveryRequests().size(), 11u);
    // One more entry brings the twelfth failure, which ends the pass.
    const std::vector<AssetBundleManifestInfo> twelveTimes(12, *State().NewManifests().get("b"));
    EXPECT_FALSE(Await(pass.GetDependency(twelveTimes, {})));
}

// A connection dropped in the middle of the bundle pauses the run on a dialog. The run has not
// ended while the dialog is open, and Ok resumes it at the entry that failed.
TEST_F(AssetBundleDownloaderTest, ALostConnectionAsksAndOkStartsTheSameBundleAgain) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1", 64, 64)), Bundle(TestBundle("shop").Sprite("s"))});
    const auto& deco = Served("deco");
    // The fault hits one request only, so the second try receives the whole file.
    server->ScriptDelivery(deco.FileName(), devserver::DeliveryFault::DropMidFile());
    Listen();
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    ASSERT_TRUE(RunUntilServed([] { return Question() != nullptr; }));
    const auto& parts = Question()->GetParts();
    EXPECT_EQ(parts.body->GetText(), "");
    EXPECT_EQ(parts.ok->GetText(), "ok");
    EXPECT_EQ(parts.cancel->GetText(), "cancel");
    EXPECT_FALSE(events.Ended());

    // An older version cached meanwhile goes again before the new try.
    const engine::bundle::CachedBundle older{"deco", *engine::bundle::Hash128::Parse(std::string(32, '1'))};
    // Stored with the checksum that belongs to these bytes, so that the cache accepts it.
    ASSERT_EQ(engine::bundle::BundleCache::Store(older, deco.crc, deco.bytes),
              engine::bundle::BundleResult::Success);
    // Remembers where the reports of the second try begin. The entry at this index must be a fresh
    // start at 0, not a continuation of the broken download.
    const std::size_t updatesBefore = events.updates.size();
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("AsyncConfirmDialog", "Ok")));
    RunToEnd();
    EXPECT_EQ(events.order, std::vector<std::string>{"complete"});
    EXPECT_EQ(events.updates[updatesBefore].CurrentIndex, 0);
    EXPECT_EQ(events.updates[updatesBefore].ProgressOfCurrent, 0);
    // The second try fetches the manifest again as well as the bundle, so both "deco" names appear
    // twice before "shop" is reached.
    EXPECT_EQ(DeliveryLog(), (std::vector<std::string>{
                                 deco.ListFileName(), deco.FileName(), deco.ListFileName(), deco.FileName(),
                                 Served("shop").ListFileName(), Served("shop").FileName()}));
    // Comparing the full list of versions shows both that the new one is stored and that the older
    // one was removed.
    EXPECT_EQ(engine::bundle::BundleCache::CachedVersions("deco"),
              std::vector<engine::bundle::Hash128>{deco.hash});
}

// Same dropped connection as above, answered the other way: the run ends as a bundle failure and
// nothing is recorded as downloaded.
TEST_F(AssetBundleDownloaderTest, CancelOnTheQuestionFailsTheRun) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1", 64, 64))});
    server->ScriptDelivery(Served("deco").FileName(), devserver::DeliveryFault::DropMidFile());
    Listen();
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    ASSERT_TRUE(RunUntilServed([] { return Question() != nullptr; }));
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("AsyncConfirmDialog", "Cancel")));
    RunToEnd();
    EXPECT_EQ(events.order, std::vector<std::string>{"failed bundle"});
    EXPECT_TRUE(State().DownloadedAssets().empty());
}

// Only a lost connection is worth asking about. A wrong checksum or a missing file ends the run
// directly, and the event tells whether the bundle or its manifest was at fault.
TEST_F(AssetBundleDownloaderTest, OtherFailuresEndTheRunWithoutAQuestion) {
    engine::ScratchFolder unsafe;
    const auto deco = Bundle(TestBundle("deco").Sprite("deco_1"));
    struct Case {
        std::string name;
        std::string file;  // the file that fails: the bundle's or its manifest
        devserver::DeliveryFault fault;
        std::string event;
    } cases[] = {
        {"a checksum mismatch", deco.FileName(), devserver::DeliveryFault::WrongBytes(), "failed bundle"},
        {"a missing bundle file", deco.FileName(), devserver::DeliveryFault::NotFound(), "failed bundle"},
        {"a missing manifest", deco.ListFileName(), devserver::DeliveryFault::NotFound(), "failed manifest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Serve({deco});
        server->ScriptDelivery(c.file, c.fault);
        // A finished run's counts would make Ended() true at once, so the record is emptied before
        // the next downloader starts.
        events = {};
        subscriptions = std::make_unique<engine::CompositeDisposable>();
        downloader = std::make_unique<AssetBundleDownloader>();
        Listen();
        downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
        RunToEnd();
        // Runs on past the end event, so that a late dialog or a second event would still be
        // caught by the checks below.
        RunFrames(5);
        EXPECT_EQ(events.order, std::vector<std::string>{c.event});
        EXPECT_TRUE(Stack().Empty());
        EXPECT_FALSE(engine::bundle::BundleCache::IsCached({deco.name, deco.hash}));
        EXPECT_TRUE(State().DownloadedAssets().empty());
    }
}

// The bundle has 65536 bytes and the cap is 16384, so the download is refused for its size. This
// counts as a bundle failure without a dialog, and neither the cache nor the record keeps
// anything.
TEST_F(AssetBundleDownloaderTest, ABundleFileOverTheCapFailsWithoutAQuestion) {
    Serve({Sized("deco", 64 * 1024)});
    // A copy of the options in force, so that only the cap differs. Configure builds a new HTTP
    // client, which is why it is called before the run starts.
    Nimbel::AssetDelivery::Options options = Nimbel::AssetDelivery::CurrentOptions();
    options.maxBundleBytes = 16 * 1024;
    Nimbel::AssetDelivery::Configure(options);
    Listen();
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    RunToEnd();
    RunFrames(5);
    EXPECT_EQ(events.order, std::vector<std::string>{"failed bundle"});
    EXPECT_TRUE(Stack().Empty());
    EXPECT_TRUE(State().DownloadedAssets().empty());
    EXPECT_TRUE(engine::bundle::BundleCache::CachedVersions("deco").empty());
}

// The manifest must match the entry in both name and hash. The two cases break one of these each,
// and the run has to stop before it asks for a bundle or changes anything on the device.
TEST_F(AssetBundleDownloaderTest, AManifestOfAnotherBundleOrVersionFailsItsEntryAndTouchesNothing) {
    const auto deco = Bundle(TestBundle("deco").Sprite("deco_1"));
    const auto shop = Bundle(TestBundle("shop").Sprite("shop_1"));
    const auto otherVersion = *engine::bundle::Hash128::Parse(std::string(32, '7'));
    const struct {
        std::string name;
        std::string manifestName;
        engine::bundle::Hash128 manifestHash;
        uint32_t manifestCrc;
    } cases[] = {
        {"the manifest of another bundle", "shop", shop.hash, shop.crc},
        {"the manifest of another version", "deco", otherVersion, deco.crc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left bundles in the cache and in the record. Both are cleared so that
        // each case starts from the same device state.
        engine::bundle::BundleCache::Clear();
        UserManager::Instance().DeleteAssetBundleSave();
        engine::ScratchFolder folder;
        bundler::WriteDelivery({deco, shop}, folder.Path(), 1);
        // Replaces the proper manifest of "deco" with the one of this case. The JSON is otherwise
        // complete, with an empty dependency list, so only the name or the hash can make it fail.
        std::ofstream(folder.Path() / deco.ListFileName())
            << R"({"name": ")" << c.manifestName << R"(", "asset_hash": ")" << c.manifestHash.ToString()
            << R"(", "crc": )" << c.manifestCrc << R"(, "dependency": []})";
        ASSERT_TRUE(server->ServeDelivery(folder.Path()));
        server->ClearDeliveryRequests();
        served = {deco, shop};
        State().UpdateManifestFromApiResponse(ServedList());
        // On the device already: the shop's current version and an older one of the deco.
        Downloaded("shop");
        const engine::bundle::CachedBundle olderDeco{"deco",
                                                     *engine::bundle::Hash128::Parse(std::string(32, '1'))};
        ASSERT_EQ(engine::bundle::BundleCache::Store(olderDeco, deco.crc, deco.bytes),
                  engine::bundle::BundleResult::Success);

        events = {};
        subscriptions = std::make_unique<engine::CompositeDisposable>();
        downloader = std::make_unique<AssetBundleDownloader>();
        Listen();
        downloader->StartDownlaod({*State().NewManifests().get("deco")}, {});
        RunToEnd();
        EXPECT_EQ(events.order, std::vector<std::string>{"failed manifest"});
        EXPECT_TRUE(Stack().Empty());
        // The log ends at the manifest, so the comparison takes place before the bundle is
        // requested.
        EXPECT_EQ(DeliveryLog(), std::vector<std::string>{deco.ListFileName()});
        EXPECT_EQ(engine::bundle::BundleCache::CachedVersions("shop"), std::vector{shop.hash});
        // The older version survives because the removal of old versions comes only after a
        // manifest has been accepted.
        EXPECT_EQ(engine::bundle::BundleCache::CachedVersions("deco"), std::vector{olderDeco.hash});
        std::vector<std::string> recorded;
        // Joins the key with the name stored under it. A foreign manifest recorded under the wrong
        // entry would show up as "deco:shop".
        for (const auto& [name, info] : State().DownloadedAssets())
            recorded.push_back(name + ":" + *info->name);
        EXPECT_EQ(recorded, std::vector<std::string>{"shop:shop"});
    }
}

// The hash and the checksum are the right ones for the served bundle, so the name alone makes the
// entry fail. No bundle request may follow the manifest.
TEST_F(AssetBundleDownloaderTest, AManifestNamingNoSafeBundleIsNeverFollowed) {
    engine::ScratchFolder folder;
    const auto deco = Bundle(TestBundle("deco").Sprite("deco_1"));
    bundler::WriteDelivery({deco}, folder.Path(), 1);
    std::ofstream(folder.Path() / deco.ListFileName())
        << R"({"name": "../../us.pbs", "asset_hash": ")" << deco.hash.ToString() << R"(", "crc": )"
        << deco.crc << R"(, "dependency": []})";
    ASSERT_TRUE(server->ServeDelivery(folder.Path()));
    served = {deco};
    State().UpdateManifestFromApiResponse(ServedList());
    Listen();
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    RunToEnd();
    EXPECT_EQ(events.order, std::vector<std::string>{"failed manifest"});
    EXPECT_EQ(DeliveryLog(), std::vector<std::string>{deco.ListFileName()});
}

TEST_F(AssetBundleDownloaderTest, ACancelledRunPublishesNothing) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1", 128, 128))});
    // Slows the bundle down so that the run is still in the middle of it when the token is
    // cancelled.
    server->ScriptDelivery(Served("deco").FileName(),
                           devserver::DeliveryFault::Slow(64, std::chrono::milliseconds(20)));
    engine::CancellationSource cancel;
    Listen();
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), cancel.Token());
    // Two requests mean that the manifest is done and the bundle is under way.
    ASSERT_TRUE(
        RunUntilServed([&] { return !events.updates.empty() && server->DeliveryRequests().size() == 2; }));
    cancel.Cancel();
    // Taken after the cancellation, so any report during the next 30 frames would break the
    // comparison.
    const std::size_t updates = events.updates.size();
    RunFrames(30);
    EXPECT_FALSE(events.Ended());
    EXPECT_EQ(events.updates.size(), updates);
    EXPECT_TRUE(State().DownloadedAssets().empty());

    // Dropping the downloader mid-run ends the run the same way.
    Serve({Bundle(TestBundle("shop").Sprite("s", 128, 128))});
    server->ScriptDelivery(Served("shop").FileName(),
                           devserver::DeliveryFault::Slow(64, std::chrono::milliseconds(20)));
    events = {};
    Listen();
    // The same downloader starts again after its cancelled run; the wait below needs reports from
    // this second one.
    downloader->StartDownlaod(State().GetAssetListNeedToDownload(), {});
    ASSERT_TRUE(RunUntilServed([&] { return !events.updates.empty(); }));
    subscriptions = std::make_unique<engine::CompositeDisposable>();
    // Frames go on after the downloader is gone. Work still waiting from the run has to cope with
    // that; no values are compared afterwards.
    downloader.reset();
    RunFrames(30);
}

// The table maps a bundle's hash text to the size of its file in bytes.
TEST_F(AssetBundleDownloaderTest, TheSizeTableComesFromTheDeliveryNetwork) {
    ServeDemo();
    AssetBundleDownloader sizes;
    auto table = Await(sizes.GetAssetInfo());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), served.size());
    EXPECT_EQ(*table->get(Served("deco").hash.ToString()), static_cast<int32_t>(Served("deco").bytes.size()));
    // The second call on the same object has to go to the network again. An answer kept from the
    // first call would hide the missing file.
    server->ScriptDelivery("asset_info.json", devserver::DeliveryFault::NotFound());
    EXPECT_FALSE(Await(sizes.GetAssetInfo()));
}

}  // namespace
