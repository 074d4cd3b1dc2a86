#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to standard error and to every added sink; any thread may write.
// Never pass secrets (settings values, passphrases, keys, tokens) to it.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // Text from outside (an address, a name a server sent) as a log line may carry it: each control
    // character becomes "\xNN" and the backslash "\\", so that a CR or LF cannot end the line and start
    // a forged one.
    static std::string Escape(std::string_view text);

    // Returns an id for RemoveSink. Sinks run under the log's lock and must not write to the log.
    static uint64_t AddSink(Sink sink);
    static void RemoveSink(uint64_t id);
    static void SetEchoToStandardError(bool echo);

    // Removes every sink and echoes to standard error again.
    static void Reset();
};

struct LogLine {
    LogLevel level;
    std::string message;
    bool operator==(const LogLine&) const = default;
};

// Records the log's lines while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when a recorded line of that level contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear();

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
    uint64_t _sink;
};

}  // namespace engine
