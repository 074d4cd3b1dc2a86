#pragma once

// The start-up of this folder: the server messages join the serializer chain, and the server's
// addresses and the request client's key and limits are read from the application settings. Call once,
// after the settings are loaded. Throws engine::AppSettingsError for a missing or malformed setting and
// std::logic_error when the messages have joined already.
class NetRegistration {
public:
    static void Register();
    // Drops the request client (calls in flight never complete), the session state and the installed
    // client hooks; for tests.
    static void Reset();
};
