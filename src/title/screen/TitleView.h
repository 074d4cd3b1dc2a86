/*
 * Wraps ready-made title widgets: the constructor takes them in one bundle, and the view then
 * hands out their click streams and fills in the two text lines. It subscribes to nothing itself,
 * so the code that listens to a stream decides what the click does.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/screen/BaseView.h"
#include "app/stack/TouchBlocker.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The title scene's view: the full-screen tap area (every tap plays the start sound), the support
// button and the id and version lines.
class TitleView : public BaseView {
public:
    // The click and text methods dereference these widgets without a check, so each must be set
    // before its method is called.
    struct Parts {
        engine::Ref<Nimbel::UI::TouchBlocker> tapScreen;
        engine::Ref<engine::Button> clearCache;
        engine::Ref<engine::Text> userId;
        engine::Ref<engine::Text> version;
        std::shared_ptr<const engine::AudioClip> startSe;
    };

    explicit TitleView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnTapScreen() const { return _parts.tapScreen->OnClick(); }
    engine::Observable<engine::Unit> OnClearCache() const { return _parts.clearCache->OnClick(); }

    // Replaces the whole line, prefix included: "42" shows as "ID:42".
    void ShowUserId(const std::string& userId) { _parts.userId->SetText("ID:" + userId); }
    void ShowVersion(const std::string& version) { _parts.version->SetText("Ver." + version); }
    void PlayStartSe() const;

private:
    Parts _parts;
};
