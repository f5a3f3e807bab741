#pragma once

#include <string>
#include <string_view>

namespace Talvorn::Engine {

class HeadlessHost;

// Runs an input script on a headless host, one command per line (coordinates in reference units,
// "#" starts a comment line):
//   tap X Y · longpress X Y · drag X1 Y1 X2 Y2 SECONDS · type TEXT (the rest of the line) ·
//   compose TEXT (the input method's composition; an empty one cancels it) · key NAME ·
//   wait SECONDS · frames N · shot NAME.png (written into the output folder) · pause · resume ·
//   close (the window's close button; a screen with unsaved changes may keep the app open and ask)
// and, by what the screen shows (NodeQuery; TEXT and NAME are the rest of the line, trimmed):
//   tap-text TEXT · longpress-text TEXT   the one visible, interactable node drawing exactly TEXT
//                                         (a button for its label), tapped in the middle
//   tap-name NAME                         the same by object name or name path ("Dialog/Buttons/OK")
//   expect-text TEXT · expect-no-text TEXT
//   wait-idle [SECONDS]                   frames until no tween that ends by itself, scroll glide or
//                                         scene load runs (at most 5 s of virtual time by default)
//   dump NAME.json                        the visible nodes, written into the output folder
// The run stops at the first bad line, a check that fails, a node that is missing or ambiguous (the
// message lists what is there), or a file that cannot be written.
class ScriptDriver {
public:
    struct Result {
        bool ok = true;
        int line = 0;        // the line that failed
        std::string message; // what was wrong, with the line number
        int shots = 0;
    };

    // How long `wait-idle` waits without a number, in seconds of virtual time.
    static constexpr double kDefaultIdleLimit = 5.0;

    ScriptDriver(HeadlessHost& host, std::string outputDirectory);

    Result Run(std::string_view script);
    Result RunFile(const std::string& path);

private:
    bool RunLine(std::string_view line, std::string& error);
    bool TapFound(std::string_view command, std::string_view what, std::string& error);
    bool WaitIdle(double limit, std::string& error);
    // The output folder's path for a plain file name with the given ending, or an error.
    bool OutputPath(std::string_view name, std::string_view ending, std::string& path, std::string& error);

    HeadlessHost& m_Host;
    std::string m_OutputDirectory;
    int m_Shots = 0;
};

} // namespace Talvorn::Engine
