#pragma once

// The friend screens on the game's composition up to this folder: the stand-in server with this test's
// account and its cast of other players, a live global canvas with the kept managers, complete master
// data, the player's own profile, and the friend lists and trunk counts of a home load.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/testing/ScreenDriver.h"
#include "assets/IconManager.h"
#include "devserver/DevServer.h"
#include "engine/core/Engine.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"
#include "net/NetworkClient.h"
#include "net/messages/HomeMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/testing/MasterTables.h"
#include "social/profile/PlayerIcon.h"
#include "social/testing/SocialFixture.h"

namespace social_testing {

class FriendFixture : public SocialFixture {
protected:
    void SetUp() override {
        SocialFixture::SetUp();
        engine::GameObject& managers = *GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers);
        GetEngine().DontDestroyOnLoad(managers);
        // The scene starts ask the icon manager for their icons; it has none of the bundles.
        const auto picture = [](const char* name) { return engine::Sprite::Make(name, 8, 8); };
        managers.AddComponent<IconManager>(
            IconManager::Pictures{picture("heart"), picture("ruby"), picture("ticket"), picture("loupe"),
                                  picture("clock"), picture("lantern"), picture("present"),
                                  picture("treasure"), picture("profile"), picture("empty")});
        // The cast's icons, from the pictures shipped for the tutorial, which is not finished.
        SetIconRows({1, 2, 3, 4, 5});
        ShipPictures("Tutorial", {"icon_player_icon_1", "icon_player_icon_2", "icon_player_icon_3",
                              "icon_player_icon_4", "icon_player_icon_5"});
        ProfileSave& profile = *User().Profile;
        profile.Id = userId;
        profile.SetIconAndName(2, "Tamsin");
        profile.AddXp(150);
        RunFrames(1);
        LoadHome();
    }

    // The home reply's friend lists and trunk counts into the user manager, as the home load does.
    void LoadHome() {
        auto client = Tarka::Network::NetworkClient::CreateGet(Tarka::Network::ApiName::HomeGet);
        ASSERT_EQ(Await(client->Send()), Tarka::Network::NetworkClient::RequestResult::Success);
        auto reply = client->DeserializeResponse<Tarka::Response::HomeGet>();
        ASSERT_TRUE(reply);
        UserManager::Instance().UpdateByHomeResponse(*reply);
        Server().ClearRequests();
    }

    // The popup was made from the small popup's template (its object bears the template's last name).
    static bool IsSmallPopup(const engine::Component& popup) {
        const std::string name = Nimbel::UI::UITemplates::CommonPopupSmall;
        return popup.GetGameObject().Name() == name.substr(name.rfind('/') + 1);
    }
    // A tap at the middle of what is on screen: the rows of a list bear the same names, so a path would
    // not tell them apart.
    ::testing::AssertionResult TapOnScreen(const engine::Component& target) {
        if (!target.GetGameObject().ActiveInHierarchy())
            return ::testing::AssertionFailure() << target.GetGameObject().Name() << " is not shown";
        _input.Tap(
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(target.GetGameObject())));
        RunFrames(1);
        return ::testing::AssertionSuccess();
    }
    // The picture a player icon shows.
    static std::string IconOf(const PlayerIcon& icon) {
        return NameOf(icon.GetParts().icon->GetParts().icon->GetSprite());
    }
    static FriendManager& Friends() { return UserManager::Instance().Friend(); }
    static std::vector<std::int32_t> Ids(const std::vector<std::shared_ptr<FriendData>>& list) {
        std::vector<std::int32_t> ids;
        for (const auto& entry : list) ids.push_back(entry ? entry->UserId : 0);
        return ids;
    }
    // The bodies of the requests of one path so far.
    std::vector<std::string> Bodies(std::string_view path) {
        std::vector<std::string> bodies;
        for (const auto& request : Server().RequestsTo(path)) bodies.push_back(request.body);
        return bodies;
    }
};

}  // namespace social_testing
