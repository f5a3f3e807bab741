// The headless script reader over bytes as a script, run on a headless host over an empty runtime (a
// small canvas, nothing on screen): every command is read and carried out, but no app is booted.
//
// A script may ask for any amount of virtual time ("wait 1e6" runs sixty million frames), which is what
// its author asked for and no fault; scripts asking for more than a few seconds of it are skipped, so
// that a slow input stays a finding. Counts beyond what the commands can hold still go through.

#include "base/Log.h"
#include "base/NumberText.h"
#include "engine/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ScriptDriver.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kMaxSeconds = 5.0;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Whether the script asks for more virtual time than a fuzzing run should spend.
bool AsksForLongRun(std::string_view script) {
    double total = 0;
    std::size_t start = 0;
    while (start < script.size()) {
        const std::size_t end = std::min(script.find('\n', start), script.size());
        const auto words = Words(script.substr(start, end - start));
        start = end + 1;
        if (words.empty()) {
            continue;
        }
        double value = 0;
        if ((words[0] == "wait" || words[0] == "drag" || words[0] == "frames") &&
            Talvorn::Base::NumberText::ParseDouble(words.back(), value)) {
            if (words[0] == "frames") {
                if (value > INT_MAX) {
                    continue; // more than a frame count holds: the reader's own case
                }
                value *= Talvorn::Engine::HeadlessHost::kFrameTime;
            }
            total += value > 0 ? value : 0;
        }
    }
    return total > kMaxSeconds;
}

std::string g_Shots;

void RemoveShots() {
    std::error_code ec;
    std::filesystem::remove_all(g_Shots, ec);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Talvorn::Base::Log::SetStderrEnabled(false);
    const char* tmp = std::getenv("TMPDIR");
    g_Shots = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/talvorn-fuzz-script-" +
              std::to_string(::getpid());
    std::atexit(RemoveShots);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    if (AsksForLongRun(script)) {
        return 0;
    }
    Talvorn::Engine::Runtime runtime(Talvorn::Engine::ClockMode::Virtual);
    Talvorn::Engine::HeadlessHost host(runtime, 64, 128);
    Talvorn::Engine::ScriptDriver driver(host, g_Shots);
    (void)driver.Run(script);
    return 0;
}
