/*
 * Passes lines on to the engine's log and fills numbered placeholders in a single pass from left
 * to right, so braces inside an inserted argument are not expanded again.
 */
#include "app/device/DebugLog.h"

#include <charconv>
#include <vector>

#include "engine/platform/Log.h"

namespace Nimbel::Common {

void DebugLog::Log(std::string_view message) {
    engine::Log::Info(message);
}

void DebugLog::Warning(std::string_view message) {
    engine::Log::Warning(message);
}

void DebugLog::Error(std::string_view message) {
    engine::Log::Error(message);
}

std::string DebugLog::Format(std::string_view format, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(format.size());
    size_t i = 0;
    while (i < format.size()) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos) {
                size_t index = 0;
                const char* first = format.data() + i + 1;
                const char* last = format.data() + close;
                auto [end, error] = std::from_chars(first, last, index);
                // The whole text between the braces must be a number, so "{}" and "{1x}" stay as
                // written.
                if (error == std::errc() && end == last && first != last && index < values.size()) {
                    out += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // A brace that opens no valid placeholder is copied alone and the scan resumes right after
        // it: "{{0}" with the argument 7 gives "{7".
        out.push_back(format[i++]);
    }
    return out;
}

}  // namespace Nimbel::Common
