#pragma once

// The app's log: three levels, any number of sinks. Messages go to stderr by default; the app adds a
// file sink in its data directory, and tests capture what was logged to assert exact texts.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Talvorn::Base {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogRecord {
    LogLevel level;
    std::string message;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);

void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
// The stderr sink is on by default; the headless tools and tests may silence it.
void SetStderrEnabled(bool enabled);
} // namespace Log

// Appends each line to a file, flushed per line so that a crash keeps what was logged before it. The file
// is created 0600, like the save files beside it, and never opened through a link: a link at the path
// leaves the sink closed (IsOpen() false) instead of appending the log to whatever it points at.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;

    bool IsOpen() const { return m_File != nullptr; }
    void Write(const LogRecord& record) override;

private:
    std::mutex m_Mutex;
    std::FILE* m_File = nullptr;
};

// Keeps every record in memory.
class CapturingLogSink : public LogSink {
public:
    void Write(const LogRecord& record) override;

    std::vector<LogRecord> Records() const;
    std::vector<std::string> Messages(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view message) const;
    bool ContainsPrefix(LogLevel level, std::string_view prefix) const;
    void Clear();

private:
    mutable std::mutex m_Mutex;
    std::vector<LogRecord> m_Records;
};

// Captures everything logged while it lives.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CapturingLogSink& sink() { return *m_Sink; }
    std::vector<LogRecord> Records() const { return m_Sink->Records(); }
    std::vector<std::string> Messages(LogLevel level) const { return m_Sink->Messages(level); }
    bool Contains(LogLevel level, std::string_view message) const { return m_Sink->Contains(level, message); }
    bool ContainsPrefix(LogLevel level, std::string_view prefix) const {
        return m_Sink->ContainsPrefix(level, prefix);
    }
    void Clear() { m_Sink->Clear(); }

private:
    std::shared_ptr<CapturingLogSink> m_Sink;
};

} // namespace Talvorn::Base
