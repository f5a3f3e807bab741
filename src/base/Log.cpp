/*
 * Passes a log record to stderr, when that is enabled, and then to the registered sinks, all on
 * the caller's thread. The sink list and the stderr switch share one process-wide state: a mutex
 * guards the list, the switch is atomic. Both sink kinds here lock their own file or records,
 * since several threads may write to them at once. ScopedLogCapture registers a storing sink for
 * its own lifetime, and its records can be queried by level and text.
 */
#include "base/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Talvorn::Base {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return "?";
}

namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::atomic<bool> stderrEnabled{true};
};

LogState& State() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState state;
    return state;
}

} // namespace

namespace Log {

void Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    LogRecord record{level, std::string(message)};
    if (state.stderrEnabled.load()) {
        std::string line;
        // The longest frame, "[warning] " and the newline, takes 11 characters, so the appends
        // need no second allocation.
        line.reserve(record.message.size() + 12);
        line.append("[").append(LogLevelName(level)).append("] ").append(record.message).append("\n");
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Sinks run from a copy, outside the lock, so that a sink may itself log or change the list
    // without a deadlock. The copied pointers keep a sink alive if it is removed meanwhile; it may
    // still get this record.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
    }
    for (const auto& sink : sinks) {
        sink->Write(record);
    }
}

void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& sinks = State().sinks;
    // Compares pointers, not contents, and drops every entry of a sink that was added more than
    // once; an unknown sink changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetStderrEnabled(bool enabled) {
    State().stderrEnabled.store(enabled);
}

} // namespace Log

namespace {

std::FILE* OpenLogFile(const std::string& path) {
    int fd;
    do {
        // Appends to an existing file, creates a missing one for its owner only, and fails if the
        // last part of the path is a symbolic link. An open interrupted by a signal is tried
        // again.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose closes both; on failure it must be
    // closed separately.
    std::FILE* file = ::fdopen(fd, "a");
    if (file == nullptr) {
        ::close(fd);
    }
    return file;
}

} // namespace

// A file that can't be opened leaves m_File null, and Write then drops its records silently.
FileLogSink::FileLogSink(const std::string& path) : m_File(OpenLogFile(path)) {}

FileLogSink::~FileLogSink() {
    if (m_File != nullptr) {
        std::fclose(m_File);
    }
}

void FileLogSink::Write(const LogRecord& record) {
    std::lock_guard lock(m_Mutex);
    if (m_File == nullptr) {
        return;
    }
    // The level name is a string_view, which need not end in a null, so its length is passed
    // along.
    std::fprintf(m_File, "[%.*s] %s\n", static_cast<int>(LogLevelName(record.level).size()),
                 LogLevelName(record.level).data(), record.message.c_str());
    // Flushed per record, so that lines already written survive a crash of the process.
    std::fflush(m_File);
}

void CapturingLogSink::Write(const LogRecord& record) {
    std::lock_guard lock(m_Mutex);
    m_Records.push_back(record);
}

std::vector<LogRecord> CapturingLogSink::Records() const {
    std::lock_guard lock(m_Mutex);
    return m_Records;
}

std::vector<std::string> CapturingLogSink::Messages(LogLevel level) const {
    std::lock_guard lock(m_Mutex);
    std::vector<std::string> out;
    for (const auto& r : m_Records) {
        if (r.level == level) {
            out.push_back(r.message);
        }
    }
    return out;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view message) const {
    std::lock_guard lock(m_Mutex);
    return std::any_of(m_Records.begin(), m_Records.end(),
                       [&](const LogRecord& r) { return r.level == level && r.message == message; });
}

bool CapturingLogSink::ContainsPrefix(LogLevel level, std::string_view prefix) const {
    std::lock_guard lock(m_Mutex);
    // A message shorter than the prefix doesn't match: "ab" against "abc" is false. An empty
    // prefix matches any record of the level.
    return std::any_of(m_Records.begin(), m_Records.end(), [&](const LogRecord& r) {
        return r.level == level && std::string_view(r.message).substr(0, prefix.size()) == prefix;
    });
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(m_Mutex);
    m_Records.clear();
}

// Other sinks and stderr still get the records while the capture lives.
ScopedLogCapture::ScopedLogCapture() : m_Sink(std::make_shared<CapturingLogSink>()) {
    Log::AddSink(m_Sink);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(m_Sink);
}

} // namespace Talvorn::Base
