#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "app/screen/BaseModel.h"
#include "app/screen/BaseView.h"
#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// What window and scene presenters share: the model they own and the view on their object.
// TModel is made by its parameterless constructor when the object wakes; TView is the BaseView on the
// same object.
template <class TModel, class TView>
class PresenterBase : public ScreenComponent {
    static_assert(std::is_base_of_v<BaseModel, TModel>, "a presenter's model implements BaseModel");
    static_assert(std::is_default_constructible_v<TModel>, "a presenter makes its model itself");
    static_assert(std::is_base_of_v<BaseView, TView>, "a presenter's view derives from BaseView");

public:
    // The installed model as a TModel; null when a replacement of another type (a tutorial model) stands
    // in its place.
    TModel* Model() const { return dynamic_cast<TModel*>(_baseModel.get()); }
    TView* View() const { return _view.Get(); }
    bool ModelReplaced() const { return _modelReplaced; }

    // Installs another model in place of the one made at wake. Call it after the object woke and before
    // its first frame; the model installed then is the one that is started, and the other is dropped
    // without a start.
    void ReplaceModel(std::shared_ptr<BaseModel> newModel) {
        _modelReplaced = true;
        _baseModel = std::move(newModel);
    }

protected:
    // Wires the view's events to the model and the model's events to the view.
    virtual void SubscribeEvent() = 0;

    void WakePresenter() {
        _baseModel = std::make_shared<TModel>();
        _view = GetGameObject().template GetComponent<TView>();
        if (!_view)
            throw std::logic_error("a presenter's object carries no view of its kind: " +
                                   GetGameObject().Name());
    }
    // A presenter without its view (reported at wake) starts nothing.
    void StartModel() {
        if (!_view) return;
        SubscribeEvent();
        if (_baseModel) _baseModel->Init();
    }

    // The current model, also when it is a replacement of another type.
    std::shared_ptr<BaseModel> _baseModel;

private:
    engine::Ref<TView> _view;
    bool _modelReplaced = false;
};

// The presenter of a window or dialog inside a scene. When its object wakes it makes the model, finds the
// view and adds the show and hide animation; on the object's first frame it subscribes and starts the model.
// A presenter that is also a StackedGroup (a window) or a StackedDialog (a dialog with an answer) gets
// its animation bound at wake, so that it leaves its stack once it has hidden.
template <class TModel, class TView>
class Presenter : public PresenterBase<TModel, TView> {
public:
    Nimbel::UI::ViewAnimation& ViewAnimation() const { return *_viewAnimation; }

protected:
    void Awake() final {
        this->WakePresenter();
        _viewAnimation = &this->GetGameObject().template AddComponent<Nimbel::UI::ViewAnimation>();
        if (auto* group = dynamic_cast<StackedGroup*>(this)) group->BindViewAnimation(*_viewAnimation);
    }
    void Start() final { this->StartModel(); }

private:
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
};
