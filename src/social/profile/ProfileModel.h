#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "net/messages/ProfileMessages.h"
#include "playerdata/social/ProfileSave.h"

// The profile window's state: the player's profile record, the two dialogs that change its name and icon,
// and the change itself, which the server decides: its reply, not the input, is what is stored. A
// change is counted and saved before it is sent, whatever the reply. The request runs on when the window
// closes; only the window's redraw waits for the model.
class ProfileModel : public BaseModel {
public:
    // The profile to draw: at the start and after every change the server took. Valid during the call.
    engine::Observable<const ProfileSave*> OnUpdateProfile() const {
        return _onUpdateProfile->AsObservable();
    }

    // Draws the stored profile.
    void Init() override;
    // The name dialog with the stored name; a different answer is sent.
    void OpenChangeName();
    // The icon picker at the stored icon; a different icon is sent.
    void OpenChangeIcon();
    // The user id on the clipboard, and the message that says so.
    void CopyId();
    void RequestUpdateName(const std::string& name);
    void RequestUpdateIcon(std::int32_t icon);
    // Sends the change and stores the server's name and icon on success; a name the server refuses is
    // told with its own message.
    static engine::Task<void> RequestProfileUpdate(
        std::shared_ptr<Tarka::Request::ProfileUpdate> request,
        std::shared_ptr<engine::Subject<const ProfileSave*>> redraw, engine::CancellationToken windowGone);

private:
    // Counts the change of that kind, saves, and sends the request.
    void Send(std::shared_ptr<Tarka::Request::ProfileUpdate> request, std::int32_t kind);

    std::shared_ptr<engine::Subject<const ProfileSave*>> _onUpdateProfile =
        std::make_shared<engine::Subject<const ProfileSave*>>();
};
