/*
 * Opens and closes a tip bubble by tweening its scale. ShowTips sets the text, activates the
 * object and scales up; Hide scales down and deactivates the object once the tween completes.
 * _isPlaying is set only for the closing, so a tip that is still opening can be replaced or
 * hidden.
 */
#include "app/guide/TipsLayer.h"

#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/rx/Subscription.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kScaleSeconds = 0.1f;

}  // namespace

void TipsLayer::Awake() {
    if (_blocker) {
        _blocker->OnClick()
            .Subscribe([this](const engine::Unit&) { Hide(); })
            .AddTo(DestroyCancellationToken());
    }
    if (_tips) _tips->SetLocalScale({0, 0, 0});
}

void TipsLayer::ScaleTo(float scale, std::function<void()> onComplete) {
    if (!_tips) {
        // Without a bubble the callback runs at once, so Hide still gets to deactivate the object.
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<engine::Transform> tips = _tips;
    // An opening tween may still be running, and two tweens would write the same scale.
    engine::Tween::KillAll(tips.Get());
    engine::Tween tween =
        engine::Tween::To<engine::Vector3>([tips] { return tips ? tips->LocalScale() : engine::Vector3(); },
                                           [tips](engine::Vector3 s) {
                                               if (tips) tips->SetLocalScale(s);
                                           },
                                           engine::Vector3(scale, scale, scale), kScaleSeconds)
            .SetTarget(tips.Get());
    if (onComplete) tween.OnComplete(std::move(onComplete));
}

void TipsLayer::ShowTips(const std::string& key) {
    if (_isPlaying) return;
    if (_body) _body->SetText(TextManager::Get(key));
    // Activation comes before the tween: should it be what runs Awake, the reset to scale 0 is
    // done before the bubble starts to grow.
    GetGameObject().SetActive(true);
    ScaleTo(1, nullptr);
}

void TipsLayer::ShowTips(const std::string& key, engine::Vector2) {
    ShowTips(key);
}

void TipsLayer::Hide() {
    if (_isPlaying) return;
    _isPlaying = true;
    engine::Ref<TipsLayer> self(this);
    ScaleTo(0, [self] {
        if (!self) return;
        self->_isPlaying = false;
        self->GetGameObject().SetActive(false);
    });
}
