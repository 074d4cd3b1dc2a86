#pragma once

// The start-up of this folder: the windows of the title and its services, and the web view's trusted
// sites from the settings. Call once, after the UI kit's registration.
class TitleRegistration {
public:
    static void Register();
    // Forgets the trusted sites; for tests.
    static void Reset();
};
