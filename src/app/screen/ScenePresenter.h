#pragma once

#include <memory>

#include "app/audio/AudioManager.h"
#include "app/screen/Presenter.h"
#include "app/screen/SceneLoadingHold.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/CancellationToken.h"
#include "engine/task/Task.h"

// The scene services every scene start prepares, shared by all scene presenters.
class SceneStart {
public:
    // The icon bundles of a scene start, loaded one after another in this order.
    static const char* const ExtraIconBundles[6];
    static const char* const DecoProductionBundle;

    // Points the global stack's canvas at the scene camera, stacks the tap camera on it, drops the icons
    // of the scene before and, with a save and the tutorial finished, loads the icons the scene asks for.
    // The icon loads are the kept icon manager's: the token ends the wait for them, not the loads.
    static engine::Task<void> PrepareServices(bool enableTapEffect, bool loadExtraIcon, bool loadDeco,
                                              engine::CancellationToken token);
};

// The presenter that drives a game scene (title, home, puzzle, friend). When its object wakes it makes
// the model, finds the view and runs OnAwake; on the first frame it starts the scene as a task it owns:
// the scene services (SceneStart), then SubscribeEvent, the model's Init, OnStart and the scene's music.
// Other components of the scene may run their first frames before that task reaches SubscribeEvent.
// A scene that loads more after its start keeps the scene change's overlay up with HoldLoading until it
// calls ReleaseLoading; a start that fails, or the presenter's destroy, releases it too.
template <class TModel, class TView>
class ScenePresenter : public PresenterBase<TModel, TView> {
public:
    // The scene's music, set on the scene object; none keeps the music that plays.
    void SetBgmClip(std::shared_ptr<const engine::AudioClip> clip) { _bgmClip = std::move(clip); }
    const std::shared_ptr<const engine::AudioClip>& BgmClip() const { return _bgmClip; }
    // True once the start has run through OnPlayBGM.
    bool IsStarted() const { return _started; }

protected:
    virtual void OnPlayBGM() {
        if (!_bgmClip) return;
        if (auto* audio = Nimbel::AudioManager::Instance()) audio->ChangeBgm(_bgmClip);
    }
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual bool LoadExtraIcon() const { return true; }
    virtual bool LoadDeco() const { return false; }
    virtual bool EnableTapEffect() const { return true; }

    void Awake() final {
        this->WakePresenter();
        OnAwake();
    }
    void Start() final {
        // A presenter without its view was reported at wake and starts nothing.
        if (this->View()) this->Run(StartScene());
    }

    // Keeps the scene change's overlay up (see SceneLoadingHold); a second call keeps the one hold.
    void HoldLoading() {
        if (!_loading.Holds()) _loading = SceneLoadingHold::Take();
    }
    void ReleaseLoading() { _loading.Release(); }

    std::shared_ptr<const engine::AudioClip> _bgmClip;

private:
    engine::Task<void> StartScene() {
        // Read on the way out of a failure, when the presenter may be gone already.
        const engine::CancellationToken destroyed = this->DestroyCancellationToken();
        try {
            co_await SceneStart::PrepareServices(EnableTapEffect(), LoadExtraIcon(), LoadDeco(),
                                                 this->DestroyCancellationToken());
            this->StartModel();
            OnStart();
            OnPlayBGM();
            _started = true;
        } catch (...) {
            // The failure goes on to the task's reporter; the overlay must not wait for a load that never
            // comes. A presenter that is gone let its hold go with it, and nothing of it may be touched.
            if (!destroyed.IsCancellationRequested()) ReleaseLoading();
            throw;
        }
    }

    SceneLoadingHold _loading;
    bool _started = false;
};
