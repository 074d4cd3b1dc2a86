/*
 * Declares the pane as a set of references to widgets built elsewhere, handed over once at
 * construction and then filled again for each chosen resident. The pane owns the sprite loader but
 * not the widgets.
 */
#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/collection/CollectionCellData.h"

// The detail pane of a resident: name, profile once unlocked, friendship level, standing picture, and the
// button to the friendship dialog.
class CollectionCharacter final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Text> level;
        engine::Ref<engine::Image> stand;
        engine::Ref<engine::Button> infoButton;
    };

    explicit CollectionCharacter(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const CollectionCellData::Character& data);
    // The button is used without a check, so it must be set and alive when this is called.
    engine::Observable<engine::Unit> OnClickInfo() const { return _parts.infoButton->OnClick(); }

protected:
    // Disposing here ties what the loader holds to the life of the pane.
    void OnDestroy() override { _spriteLoader.Dispose(); }

private:
    Parts _parts;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
