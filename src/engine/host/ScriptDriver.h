#pragma once

#include <string>
#include <string_view>

namespace Talvorn::Engine {

class HeadlessHost;

// Runs an input script on a headless host, one command per line (coordinates in reference units,
// "#" starts a comment line):
//   tap X Y · longpress X Y · drag X1 Y1 X2 Y2 SECONDS · type TEXT (the rest of the line) ·
//   compose TEXT (the input method's composition; an empty one cancels it) · key NAME ·
//   wait SECONDS · frames N · shot NAME.png (written into the output folder) · pause · resume
// The run stops at the first bad line, or at a screenshot that cannot be written.
class ScriptDriver {
public:
    struct Result {
        bool ok = true;
        int line = 0;        // the line that failed
        std::string message; // what was wrong, with the line number
        int shots = 0;
    };

    ScriptDriver(HeadlessHost& host, std::string outputDirectory);

    Result Run(std::string_view script);
    Result RunFile(const std::string& path);

private:
    bool RunLine(std::string_view line, std::string& error);

    HeadlessHost& m_Host;
    std::string m_OutputDirectory;
    int m_Shots = 0;
};

} // namespace Talvorn::Engine
