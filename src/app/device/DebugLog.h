#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace Nimbel::Common {

// Lines for the engine's log. Never pass a secret (a key, a password, a token) or a player's account.
class DebugLog {
public:
    static void Log(std::string_view message);
    // The format's "{0}", "{1}", ... are replaced by the arguments, each written as by operator<<.
    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        Log(std::string_view(Format(format, {ToText(args)...})));
    }
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // The format with "{i}" replaced by the i-th argument; a placeholder without an argument stays.
    static std::string Format(std::string_view format, std::initializer_list<std::string> args);

    DebugLog() = delete;

private:
    template <class T>
    static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

}  // namespace Nimbel::Common
