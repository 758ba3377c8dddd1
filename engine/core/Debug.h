#pragma once
// The engine's log: thread-safe, with sinks that tests and the scripted runner attach.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

class Debug {
public:
    using Sink = std::function<void(LogType, const std::string&)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // An exception that ended a handler or coroutine step; `context` names the object.
    static void LogException(std::string_view what, std::string_view context);

    // Returns an id for RemoveSink. Sinks run on the logging thread, under the log lock.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Echo to standard error (on by default).
    static void SetConsoleEcho(bool on);

    // Editor-only drawing in the original engine; kept so callers compile and can be tested.
    static void DrawRay(const Vector3& start, const Vector3& dir,
                        const Color& color = Color::white(), float duration = 0.0f);
    static void DrawLine(const Vector3& start, const Vector3& end,
                         const Color& color = Color::white(), float duration = 0.0f);
    static int drawCallsRecorded();

private:
    static void Write(LogType type, std::string_view message);
};

const char* LogTypeName(LogType type);

}  // namespace engine
