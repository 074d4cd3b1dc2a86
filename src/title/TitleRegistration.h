#pragma once

// The start-up of this folder: the title scene, the notice server's client, the challenge banner (its
// template, and the notice record's call that starts it), the windows of the title and its services, and
// the web view's trusted sites from the settings. Call once, after the lower folders' registrations and
// before the first scene loads.
class TitleRegistration {
public:
    static void Register();
    // Puts the folder's process-wide state back as at start; for tests.
    static void Reset();
};
