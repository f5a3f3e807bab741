/*
 * Runs a text script against a HeadlessHost, one command per line, and stops at the first line
 * that fails. Run splits the text and hands each line that is neither blank nor a comment to
 * RunLine, which checks the arguments before it acts. Commands that look for a node or a text
 * build a new NodeQuery each time, because the frames run by earlier commands make an old one
 * stale. Errors travel up as a message without a line number, which Run adds.
 */
#include "engine/host/ScriptDriver.h"

#include "base/Log.h"
#include "base/NumberText.h"
#include "engine/IMotionSource.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/NodeQuery.h"
#include "engine/input/HitTest.h"
#include "engine/render/ScrollView.h"
#include "engine/tween/TweenRunner.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace Talvorn::Engine {

namespace {

// The result is a view into `text`, and so are the pieces from Words: the script line must outlive
// them.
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
    // words[0] is the command itself, so "tap 100 200" has 3 words for a count of 2. Extra words
    // fail as well as missing ones.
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

std::string Quoted(std::string_view text) {
    return fmt::format("\"{}\"", text);
}

std::string ListOfTexts(const std::vector<std::string>& texts) {
    if (texts.empty()) {
        return "no text is visible";
    }
    std::string list = "visible texts:";
    for (const std::string& text : texts) {
        list += fmt::format(" \"{}\"", text);
    }
    return list;
}

std::string ListOfNodes(const std::vector<const NodeQuery::Node*>& nodes) {
    std::string list;
    for (const NodeQuery::Node* node : nodes) {
        list += fmt::format("\n  {}", node->path);
        if (node->hasText) {
            list += fmt::format(" \"{}\"", node->text);
        }
        if (!node->interactable) {
            list += " (not interactable)";
        }
    }
    return list;
}

// Covers more than scroll views: a node that reports motion through IMotionSource counts too. An
// inactive or destroyed node ends the search below it, so motion there does not hold up wait-idle.
bool AnyScrollViewMoving(const ScreenObject& object) {
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return false;
    }
    if (const auto* view = dynamic_cast<const ScrollView*>(&object); view != nullptr && view->IsMoving()) {
        return true;
    }
    if (const auto* source = dynamic_cast<const IMotionSource*>(&object);
        source != nullptr && source->IsInMotion()) {
        return true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (AnyScrollViewMoving(object.ChildAt(i))) {
            return true;
        }
    }
    return false;
}

// What still moves on its own, or empty when the screen is at rest.
std::string Busy(Runtime& runtime) {
    // The checks stop at the first thing found, so the text names one cause even when several are
    // at work.
    if (runtime.HasPendingSceneLoads()) {
        return "a scene load";
    }
    if (const auto* tweens = runtime.FindSubsystem<TweenRunner>();
        tweens != nullptr && tweens->EndingCount() > 0) {
        return "a tween";
    }
    for (ScreenObject* root : HitTest::RootsOf(runtime)) {
        if (root != nullptr && AnyScrollViewMoving(*root)) {
            return "a scroll view or wheel";
        }
    }
    return {};
}

} // namespace

ScriptDriver::ScriptDriver(HeadlessHost& host, std::string outputDirectory)
    : m_Host(host), m_OutputDirectory(std::move(outputDirectory)) {}

// The line must hold at least one word, since words[0] is read unchecked; Run skips blank lines
// before calling. Numbers and names are checked before the host is made to act, so a badly written
// line runs no frame.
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
        // For "type OK " the text is "OK " with its last space; "type" alone sends an empty text
        // and still runs its frame.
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
        // Refuses fractions such as 2.5; infinity would pass this test, being equal to its own
        // floor, and is stopped by the limit below.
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
        std::string path;
        if (!OutputPath(words[1], ".png", path, error)) {
            return false;
        }
        if (!m_Host.Shot(path)) {
            error = fmt::format("cannot write {}", path);
            return false;
        }
        // Counted only after the write succeeded, so a failed shot does not raise the number.
        ++m_Shots;
        Base::Log::Info(fmt::format("Screenshot written: {}", path));
    } else if (command == "dump") {
        if (words.size() != 2) {
            error = "'dump' takes one file name";
            return false;
        }
        std::string path;
        if (!OutputPath(words[1], ".json", path, error)) {
            return false;
        }
        const std::string json = NodeQuery(m_Host.GetRuntime(), m_Host.CanvasSize()).ToJson();
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << json;
        // Closing flushes the buffer, so the check after it also sees a write that failed late,
        // for instance on a full disk.
        file.close();
        if (!file) {
            error = fmt::format("cannot write {}", path);
            return false;
        }
        Base::Log::Info(fmt::format("Node dump written: {}", path));
    } else if (command == "tap-text" || command == "longpress-text" || command == "tap-name") {
        if (Trim(rest).empty()) {
            error = fmt::format("'{}' takes {}", command, command == "tap-name" ? "a name" : "a text");
            return false;
        }
        // Only the ends are trimmed; spaces inside a text or name still have to match exactly.
        return TapFound(command, Trim(rest), error);
    } else if (command == "expect-text" || command == "expect-no-text") {
        const std::string_view text = Trim(rest);
        if (text.empty()) {
            error = fmt::format("'{}' takes a text", command);
            return false;
        }
        // Looks at the screen as it is and runs no frame, so a text still on its way needs a
        // wait-idle or wait line first.
        const NodeQuery query(m_Host.GetRuntime(), m_Host.CanvasSize());
        const bool shown = !query.WithText(text).empty();
        if (shown != (command == "expect-text")) {
            error = fmt::format("{} is {}; {}", Quoted(text), shown ? "visible" : "not visible",
                                ListOfTexts(query.VisibleTexts()));
            return false;
        }
    } else if (command == "wait-idle") {
        double limit = kDefaultIdleLimit;
        if (words.size() > 2) {
            error = "'wait-idle' takes at most one number";
            return false;
        }
        if (words.size() == 2) {
            if (!ParseNumber(words[1], limit)) {
                error = fmt::format("'{}' is not a number", words[1]);
                return false;
            }
            if (limit < 0) {
                error = "cannot wait a negative time";
                return false;
            }
        }
        return WaitIdle(limit, error);
    } else if (command == "pause" || command == "resume") {
        if (words.size() != 1) {
            error = fmt::format("'{}' takes nothing", command);
            return false;
        }
        command == "pause" ? m_Host.Pause() : m_Host.Resume();
    } else if (command == "close") {
        if (words.size() != 1) {
            error = "'close' takes nothing";
            return false;
        }
        // The window's close button: a screen with unsaved changes may ask first.
        m_Host.GetRuntime().RequestClose();
        m_Host.Frames(1);
    } else {
        error = fmt::format("unknown command '{}'", command);
        return false;
    }
    return true;
}

bool ScriptDriver::OutputPath(std::string_view name, std::string_view ending, std::string& path,
                              std::string& error) {
    // Output stays inside the output folder.
    if (name.find('/') != std::string_view::npos || name == "." || name == ".." || !name.ends_with(ending)) {
        error = fmt::format("'{}' is not a plain file name ending in {}", name, ending);
        return false;
    }
    std::error_code ec;
    // An error here is not reported on its own; without the folder the write that follows fails
    // and names the path.
    std::filesystem::create_directories(m_OutputDirectory, ec);
    path = (std::filesystem::path(m_OutputDirectory) / std::string(name)).string();
    return true;
}

// Acts only when the matches lead to exactly one receiver, so two labels in one button are fine
// but two buttons with the same text are an error. Each failure lists what was there instead, so
// that the script can be corrected from the message.
bool ScriptDriver::TapFound(std::string_view command, std::string_view what, std::string& error) {
    const NodeQuery query(m_Host.GetRuntime(), m_Host.CanvasSize());
    const bool byName = command == "tap-name";
    const auto matches = byName ? query.WithName(what) : query.WithText(what);
    const auto targets = query.Targets(matches);
    if (targets.size() == 1) {
        // Only this point is used from here on, since the gesture's frames may change the tree the
        // query was made from.
        const Vector2 point = targets.front().point;
        command == "longpress-text" ? m_Host.LongPress(point) : m_Host.Tap(point);
        return true;
    }
    const std::string subject =
        byName ? fmt::format("named '{}'", what) : fmt::format("showing {}", Quoted(what));
    if (targets.empty() && matches.empty()) {
        if (byName) {
            std::vector<const NodeQuery::Node*> named;
            for (const NodeQuery::Node& node : query.Visible()) {
                // Lists a node only if it receives its own taps, which leaves out labels that pass
                // theirs on to a button.
                if (node.interactable && NodeQuery::ReceiverOf(node.object) == node.object) {
                    named.push_back(&node);
                }
            }
            error = fmt::format("no visible node {}; visible nodes that take taps:{}", subject,
                                named.empty() ? std::string(" none") : ListOfNodes(named));
        } else {
            error = fmt::format("no visible node {}; {}", subject, ListOfTexts(query.VisibleTexts()));
        }
    } else if (targets.empty()) {
        // Matches without targets mean that no match was interactable, as Targets drops a match
        // only for that or for a receiver already listed.
        error = fmt::format("no interactable node {}; found:{}", subject, ListOfNodes(matches));
    } else {
        std::vector<const NodeQuery::Node*> found;
        for (const NodeQuery::Target& target : targets) {
            found.push_back(target.node);
        }
        error = fmt::format("{} visible nodes {}:{}", found.size(), subject, ListOfNodes(found));
    }
    return false;
}

// `waited` adds up frames rather than reading the runtime's clock, so a finite limit is reached
// even if that clock stands still. With a limit of 0 one frame runs, and the call succeeds if the
// screen is at rest after it; otherwise it fails at once, because 1/60 is already past the limit.
bool ScriptDriver::WaitIdle(double limit, std::string& error) {
    Runtime& runtime = m_Host.GetRuntime();
    double waited = 0.0;
    // At least one frame, so that what the last command set going has started.
    m_Host.Frames(1);
    waited += HeadlessHost::kFrameTime;
    std::string busy = Busy(runtime);
    while (!busy.empty()) {
        if (waited >= limit) {
            error = fmt::format("still not idle after {} s ({} runs)", limit, busy);
            return false;
        }
        m_Host.Frames(1);
        waited += HeadlessHost::kFrameTime;
        busy = Busy(runtime);
    }
    return true;
}

ScriptDriver::Result ScriptDriver::Run(std::string_view script) {
    Result result;
    int number = 0;
    std::size_t start = 0;
    while (start <= script.size()) {
        // find gives npos when no newline is left, and min turns that into the end of the script,
        // so the last line needs no newline. `start` then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(script.find('\n', start), script.size());
        std::string_view line = script.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Only leading blanks go, as a trailing space can belong to a `type` text. On a line of
        // blanks the search gives npos, and min then removes the whole line.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(" \t")));
        // Counted before blank lines and comments are skipped, so the number matches the line in
        // the script.
        ++number;
        start = end + 1;
        // The blank test has to come first: front() on an empty line is undefined.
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
    // Set after a failure too. m_Shots belongs to the driver and is not reset here, so a second
    // Run on the same driver continues the count.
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
    // An empty file puts `text` in a failed state, but str() still gives an empty string, so Run
    // gets a script with nothing to run.
    text << file.rdbuf();
    return Run(text.str());
}

} // namespace Talvorn::Engine
