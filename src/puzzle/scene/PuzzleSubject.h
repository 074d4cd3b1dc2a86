#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/rx/Observable.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/Sprite.h"

// One subject slot of the puzzle HUD: the name or the picture of an item to find, with its suggestion
// button. A found item's slot hides through its animator before it shows the next item.
class PuzzleSubject final : public engine::Component {
public:
    static const std::int32_t HideFlag;

    struct Parts {
        engine::Ref<engine::Text> label;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Button> suggestionButton;
        engine::Ref<engine::CanvasGroup> suggestionBase;
        std::int32_t fontSizeSingle = 40;
        std::int32_t fontSizeMultiLine = 32;
    };

    PuzzleSubject() = default;
    explicit PuzzleSubject(Parts parts) : _parts(std::move(parts)) {}

    engine::Observable<engine::Unit> OnClickSuggestion() const;

    void SetIsText(bool isText);
    void SetText(const std::string& text);
    // Shows the picture fitted into the slot's box; none hides the image.
    void SetImage(std::shared_ptr<const engine::Sprite> sprite);
    // Replaces the slot's content once its hide animation has played; a newer replacement cancels this one.
    void ReplaceText(std::string text);
    void ReplaceImage(std::shared_ptr<const engine::Sprite> sprite);
    void Cancel();
    void SetEnableSuggestion(bool enable);
    void HideSuggestion();

    const Parts& GetParts() const { return _parts; }
    engine::Animator* Animator() const { return _animator.Get(); }
    engine::Vector2 PreferredSize() const { return _preferredSize; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> HideAndReplaceText(std::string text, engine::CancellationToken token);
    engine::Task<void> HideAndReplaceImage(std::shared_ptr<const engine::Sprite> sprite,
                                           engine::CancellationToken token);
    engine::Task<void> WaitHidden(engine::CancellationToken token);
    engine::CancellationToken NewReplacement();

    Parts _parts;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    engine::Ref<engine::Animator> _animator;
    engine::Vector2 _preferredSize;
};
