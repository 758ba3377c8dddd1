/*
 * Sends every log call through Write, which echoes to standard error and then hands the text to
 * each sink in the order added. One mutex guards the sinks and the echo switch. The draw functions
 * draw nothing and only count their calls.
 */
#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
};

// Built on first use, so logging also works from static initialisers in other files.
LogState& State() {
    static LogState state;
    return state;
}

// Atomic because the draw functions do not take the log mutex.
std::atomic<int> drawCalls{0};

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Log:
            return "Log";
        case LogType::Warning:
            return "Warning";
        case LogType::Error:
            return "Error";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void Debug::LogException(std::string_view what, std::string_view context) {
    std::string text(what);
    // With what "bad index" and context "Door" the text is "Door: bad index"; an empty context
    // adds no prefix.
    if (!context.empty()) {
        text = std::string(context) + ": " + text;
    }
    Write(LogType::Exception, text);
}

int Debug::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids only count up, so a removed id does not come to name a later sink.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Debug::RemoveSink(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Debug::SetConsoleEcho(bool on) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = on;
}

void Debug::DrawRay(const Vector3&, const Vector3&, const Color&, float) {
    ++drawCalls;
}
void Debug::DrawLine(const Vector3&, const Vector3&, const Color&, float) {
    ++drawCalls;
}
int Debug::drawCallsRecorded() {
    return drawCalls.load();
}

void Debug::Write(LogType type, std::string_view message) {
    LogState& state = State();
    // A string_view need not end in a null, which fprintf needs, and sinks take a std::string.
    std::string text(message);
    std::lock_guard lock(state.mutex);
    if (state.echo) {
        if (type == LogType::Log) {
            std::fprintf(stderr, "%s\n", text.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        }
    }
    // The mutex is still held and is not recursive, so a sink must not log or add or remove sinks.
    for (auto& [id, sink] : state.sinks) {
        sink(type, text);
    }
}

}  // namespace engine
