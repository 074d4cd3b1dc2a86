/*
 * Sends each message to standard error, unless echo is off, and then to the registered sinks in
 * the order they were added. One mutex guards the sinks and settings and stays held while the
 * sinks run, so concurrent writers cannot interleave their lines. LogCapture is such a sink: it
 * appends to a list with its own mutex, which its readers lock without touching the log's.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<uint64_t, Log::Sink>> sinks;
    // Reset leaves this counter alone, so an id handed out before a Reset can never match a sink
    // added after it.
    uint64_t nextId = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // A string_view need not end in a null character, so the precision bounds what is printed.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    for (auto& [id, sink] : s.sinks) sink(level, message);
}

std::string Log::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the `< 0x20` test,
        // so UTF-8 text would be escaped too.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            escaped += "\\x";
            // High half first: a line feed, 0x0a, gives digits 0 and a, hence "\x0a".
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0f];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

uint64_t Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    uint64_t id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(uint64_t id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown id removes nothing. Since Write holds the same lock, the sink is not running once
    // this returns.
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStandardError(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.clear();
    s.echo = true;
}

struct LogCapture::Shared {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : _shared(std::make_shared<Shared>()) {
    // The sink owns the lines too, so a Reset that drops it leaves this capture readable.
    _sink = Log::AddSink([shared = _shared](LogLevel level, std::string_view message) {
        std::lock_guard lock(shared->mutex);
        shared->lines.push_back(LogLine{level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    // Harmless after a Log::Reset, as the id then matches no entry.
    Log::RemoveSink(_sink);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->lines;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_shared->mutex);
    return std::any_of(_shared->lines.begin(), _shared->lines.end(), [&](const LogLine& line) {
        // An empty `text` is found in every message, so it asks only whether a line of that level
        // exists.
        return line.level == level && line.message.find(text) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(_shared->mutex);
    _shared->lines.clear();
}

}  // namespace engine
