#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// The attribution SDK: an instance per key that is connected and sends events by name, or by name and
// value. Headless, it records every call in order.
class Attribution {
public:
    enum class CallKind { Connect, Event };
    struct Call {
        CallKind kind = CallKind::Connect;
        std::string key;
        std::string name;                  // events only
        std::optional<std::string> value;  // events sent with a value only
        bool operator==(const Call&) const = default;
    };

    // The SDK's instance for the key; the same one for the same key.
    static Attribution& GetInstance(const std::string& key);

    void Connect();
    void SendEvent(const std::string& name);
    void SendEvent(const std::string& name, const std::string& value);
    const std::string& Key() const { return _key; }

    static const std::vector<Call>& Calls();
    static int ConnectCount();
    static void Reset();

private:
    explicit Attribution(std::string key) : _key(std::move(key)) {}

    std::string _key;
};

}  // namespace engine
