#pragma once

#include "app/screen/ScenePresenter.h"
#include "title/screen/TitleModel.h"
#include "title/screen/TitleView.h"

namespace engine {
class SceneManager;
}

// The title scene's presenter: it shows the model's data, passes every tap of the tap area (after its
// sound) and of the support button to the model, and gives the scene's back key to the model. The title
// loads no icon bundles at its start.
class TitlePresenter final : public ScenePresenter<TitleModel, TitleView> {
public:
    static constexpr const char* StartSeName = "se_title_start";
    static constexpr const char* BgmName = "bgm_title";

    // Registers the title scene in place of any other of its name.
    static void RegisterScene(engine::SceneManager& scenes);

protected:
    void SubscribeEvent() override;
    void OnStart() override;
    void OnDestroy() override;
    bool LoadExtraIcon() const override { return false; }
};
