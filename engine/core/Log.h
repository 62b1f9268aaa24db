// The developer log: information and error lines to the console, and to any
// capture that tests and scenario reports read line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return _lines; }
    bool Contains(std::string_view text, LogLevel level = LogLevel::Error) const;
    int Count(std::string_view text, LogLevel level = LogLevel::Error) const;
    int ErrorCount() const;
    void Clear() { _lines.clear(); }

private:
    friend class Debug;
    std::vector<LogLine> _lines;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogError(std::string_view text);
    // Tests and headless runs keep the console quiet; captures still see every line.
    static void SetConsoleEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
