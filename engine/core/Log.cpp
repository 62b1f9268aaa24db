#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/core/PrintableText.h"

namespace engine {
namespace {

// A capture hears the thread it was made on, so runs on other threads stay out of its lines.
std::vector<LogCapture*>& Captures() {
    thread_local std::vector<LogCapture*> captures;
    return captures;
}

std::atomic<bool>& ConsoleEcho() {
    static std::atomic<bool> echo{true};
    return echo;
}

}  // namespace

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    auto& list = Captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return Count(text, level) > 0;
}

// Compares the whole line at the given level, so "disk" does not match "disk full".
int LogCapture::Count(std::string_view text, LogLevel level) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text == text;
    }));
}

int LogCapture::ErrorCount() const {
    return static_cast<int>(std::count_if(
        _lines.begin(), _lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}
void Debug::SetConsoleEcho(bool echo) {
    ConsoleEcho() = echo;
}

void Debug::Write(LogLevel level, std::string_view text) {
    if (ConsoleEcho()) {
        std::FILE* out = level == LogLevel::Error ? stderr : stdout;
        // A NUL or a terminal escape from outside must neither cut nor steer the line.
        const std::string shown = Printable(text, "\n\t");
        std::fprintf(out, "%s%s\n", level == LogLevel::Error ? "[error] " : "", shown.c_str());
        std::fflush(out);
    }
    for (LogCapture* capture : Captures()) capture->_lines.push_back({level, std::string(text)});
}

}  // namespace engine
