#include "engine/host/ScriptDriver.h"

#include "base/Log.h"
#include "base/NumberText.h"
#include "engine/host/HeadlessHost.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace Talvorn::Engine {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

bool ParseNumber(std::string_view word, double& value) {
    return Base::NumberText::ParseDouble(word, value);
}

bool ParseNumbers(const std::vector<std::string_view>& words, std::size_t count, std::vector<double>& values,
                  std::string& error) {
    if (words.size() != count + 1) {
        error = fmt::format("'{}' takes {} number{}", words[0], count, count == 1 ? "" : "s");
        return false;
    }
    values.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!ParseNumber(words[i + 1], values[i])) {
            error = fmt::format("'{}' is not a number", words[i + 1]);
            return false;
        }
    }
    return true;
}

Vector2 Point(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

ScriptDriver::ScriptDriver(HeadlessHost& host, std::string outputDirectory)
    : m_Host(host), m_OutputDirectory(std::move(outputDirectory)) {}

bool ScriptDriver::RunLine(std::string_view line, std::string& error) {
    const auto words = Words(line);
    const std::string_view command = words[0];
    // The rest of the line after the command and one separator, as typed (spaces kept, so that
    // `type` can end a text with a space).
    const std::string_view rest =
        line.size() > command.size() ? line.substr(command.size() + 1) : std::string_view{};
    std::vector<double> n;
    if (command == "tap" || command == "longpress") {
        if (!ParseNumbers(words, 2, n, error)) {
            return false;
        }
        command == "tap" ? m_Host.Tap(Point(n[0], n[1])) : m_Host.LongPress(Point(n[0], n[1]));
    } else if (command == "drag") {
        if (!ParseNumbers(words, 5, n, error)) {
            return false;
        }
        if (n[4] < 0) {
            error = "a drag cannot take negative time";
            return false;
        }
        m_Host.Drag(Point(n[0], n[1]), Point(n[2], n[3]), n[4]);
    } else if (command == "type") {
        m_Host.Type(rest);
    } else if (command == "compose") {
        m_Host.Compose(rest);
    } else if (command == "key") {
        if (words.size() != 2) {
            error = "'key' takes one key name";
            return false;
        }
        if (!m_Host.Key(words[1])) {
            error = fmt::format("unknown key '{}'", words[1]);
            return false;
        }
    } else if (command == "wait") {
        if (!ParseNumbers(words, 1, n, error)) {
            return false;
        }
        if (n[0] < 0) {
            error = "cannot wait a negative time";
            return false;
        }
        m_Host.Wait(n[0]);
    } else if (command == "frames") {
        if (!ParseNumbers(words, 1, n, error)) {
            return false;
        }
        if (n[0] < 0 || n[0] != std::floor(n[0])) {
            error = "'frames' takes a whole number of frames";
            return false;
        }
        // A count beyond int has no conversion (undefined behaviour, a wrapped count in practice).
        if (n[0] > std::numeric_limits<int>::max()) {
            error = fmt::format("'frames' takes at most {} frames", std::numeric_limits<int>::max());
            return false;
        }
        m_Host.Frames(static_cast<int>(n[0]));
    } else if (command == "shot") {
        if (words.size() != 2) {
            error = "'shot' takes one file name";
            return false;
        }
        const std::string name(words[1]);
        // Shots stay inside the output folder.
        if (name.find('/') != std::string::npos || name == "." || name == ".." || !name.ends_with(".png")) {
            error = fmt::format("'{}' is not a plain file name ending in .png", name);
            return false;
        }
        std::error_code ec;
        std::filesystem::create_directories(m_OutputDirectory, ec);
        const std::string path = (std::filesystem::path(m_OutputDirectory) / name).string();
        if (!m_Host.Shot(path)) {
            error = fmt::format("cannot write {}", path);
            return false;
        }
        ++m_Shots;
        Base::Log::Info(fmt::format("Screenshot written: {}", path));
    } else if (command == "pause" || command == "resume") {
        if (words.size() != 1) {
            error = fmt::format("'{}' takes nothing", command);
            return false;
        }
        command == "pause" ? m_Host.Pause() : m_Host.Resume();
    } else {
        error = fmt::format("unknown command '{}'", command);
        return false;
    }
    return true;
}

ScriptDriver::Result ScriptDriver::Run(std::string_view script) {
    Result result;
    int number = 0;
    std::size_t start = 0;
    while (start <= script.size()) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        std::string_view line = script.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
        ++number;
        start = end + 1;
        if (Trim(line).empty() || line.front() == '#') {
            continue;
        }
        std::string error;
        if (!RunLine(line, error)) {
            result.ok = false;
            result.line = number;
            result.message = fmt::format("script line {}: {}", number, error);
            Base::Log::Error(result.message);
            break;
        }
    }
    result.shots = m_Shots;
    return result;
}

ScriptDriver::Result ScriptDriver::RunFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Result result;
        result.ok = false;
        result.message = fmt::format("cannot read the script {}", path);
        Base::Log::Error(result.message);
        return result;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Run(text.str());
}

} // namespace Talvorn::Engine
