#pragma once

#include <memory>
#include <string>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"

// The title's state and its road to the home scene. A tap starts the login routine (after the terms of
// use, once): register or log in, the first profile upload, the load routine, the news check, the daily
// status event and the unloading of what nothing holds, then the store page when the app must be
// updated or else the home scene. While the routine owns the screen taps are ignored; only maintenance,
// the update message and a download window closed on the title hand the screen back, every other end
// waits for a dialog that reloads the title.
class TitleModel : public BaseModel, public std::enable_shared_from_this<TitleModel> {
public:
    struct TitleData {
        // The profile's id in decimal when a user save exists, else empty.
        std::string UserId;
        std::string Version;
    };

    static constexpr const char* QuitConfirmKey = "ui_quit_confirm";
    static constexpr const char* RequireUpdateKey = "sys_require_update_app";
    static constexpr const char* CensoredNameKey = "ui_api_censored_name_body";

    engine::Observable<TitleData> OnInit() const { return _onInit.AsObservable(); }
    bool IsLoading() const { return _isLoading; }

    // Publishes the screen's data once and completes the stream.
    void Init() override;
    // Nothing while the routine runs; else the terms of use when not yet agreed, then the routine.
    void OnTouchScreen();
    // Asks whether to quit; Ok quits.
    void OnBackKey();
    void OpenSupport();

private:
    // Started and not awaited; the model lives until it ends.
    engine::Task<void> LoginRoutine();
    // Uploads the profile once per account; false ends the routine (a dialog returns to the title).
    static engine::Task<bool> UploadFirstProfile();
    void StartLoginRoutine();

    engine::Subject<TitleData> _onInit;
    bool _isLoading = false;
};
