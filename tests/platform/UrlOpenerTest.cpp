/*
 * Checks the path an address takes from the app to the desktop: which ones IsAllowed() accepts,
 * which opener Current() hands out, and what reaches the program that XdgUrlOpener starts. The
 * first two tests start no program; a recording opener takes the place of the real one. The last
 * two name actual programs and judge by the files these leave in a temporary folder. Such a
 * program runs apart from the test, so its result is waited for, or given a moment to appear,
 * before it is checked.
 */
#include "platform/UrlOpener.h"

#include "base/Log.h"
#include "support/TemporaryDirectory.h"
#include "testing/RecordingUrlOpener.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

namespace Talvorn::Platform {
namespace {

// The scheme is matched without regard to case and needs something after it. A control character
// refuses the address wherever it stands, and so does a leading space. "--help" matters because a
// program could take it for an option.
TEST(UrlOpener, OnlyWebAndMailAddressesAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://talvorn.app/help", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:support@talvorn.app?subject=Hello", true},
        {"https://", false}, // a scheme and nothing else
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    }
}

TEST(UrlOpener, TheInstalledOpenerIsCurrentForItsScopeOnly) {
    const auto before = UrlOpener::Current();
    ASSERT_NE(before, nullptr);
    {
        // The inner block ends the override before the last check, which expects the earlier
        // opener to be back.
        auto recording = std::make_shared<RecordingUrlOpener>();
        ScopedUrlOpenerOverride scope(recording);
        EXPECT_EQ(UrlOpener::Current(), recording);
        EXPECT_TRUE(UrlOpener::Current()->Open("https://talvorn.app/"));
        EXPECT_FALSE(UrlOpener::Current()->Open("file:///"));
        // A refused request is recorded as well, so a test can see attempts and not only
        // successes.
        EXPECT_EQ(recording->Requests(), (std::vector<std::string>{"https://talvorn.app/", "file:///"}));
    }
    EXPECT_EQ(UrlOpener::Current(), before);
}

// Runs a stand-in for xdg-open that writes its arguments, one per line, so the test sees exactly what
// the program was given.
TEST(XdgUrlOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    Testing::TemporaryDirectory directory;
    const std::filesystem::path script = directory / "record-open";
    const std::filesystem::path record = directory / "arguments.txt";
    {
        // The script writes to a ".part" file and renames it at the end, because the loop below
        // waits only for the name and could otherwise read half the output. The block closes the
        // stream, since Linux refuses to run a file that is still open for writing.
        std::ofstream out(script);
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << record.string()
            << ".part\"\nmv \"" << record.string() << ".part\" \"" << record.string() << "\"\n";
    }
    // A file made by ofstream has no execute permission.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Spaces, quotes, a command substitution and a separator: a shell would split or run them.
    const std::string url = "https://example.com/a b?q='x'&r=$(touch pwned);echo `id`";

    XdgUrlOpener opener(script.string());
    ASSERT_TRUE(opener.Open(url));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    // The script ends each argument with a newline, so an address split in two would show an extra
    // line here. If the record never appeared, the text is empty and this fails too.
    EXPECT_EQ(text.str(), url + "\n");
    // A shell would run "touch pwned" in its working folder, so both likely places are checked.
    EXPECT_FALSE(std::filesystem::exists(directory / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(XdgUrlOpener, RefusesOtherSchemesAndReportsAProgramThatCannotStart) {
    Testing::TemporaryDirectory directory;
    const std::filesystem::path marker = directory / "ran";
    XdgUrlOpener opener("/bin/touch"); // would create its argument as a file if it ever ran
    {
        Base::ScopedLogCapture capture;
        EXPECT_FALSE(opener.Open("file://" + marker.string()));
        EXPECT_FALSE(opener.Open(marker.string()));
        EXPECT_TRUE(capture.ContainsPrefix(Base::LogLevel::Warning, "[XdgUrlOpener.Open] refused to open"));
    }
    // A wrongly started program would need a moment to create the marker.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(marker));

    XdgUrlOpener missing((directory / "no-such-program").string());
    Base::ScopedLogCapture capture;
    // The address itself is allowed, so only the missing program can cause this failure.
    EXPECT_FALSE(missing.Open("https://example.com/"));
    EXPECT_TRUE(capture.ContainsPrefix(Base::LogLevel::Error, "[XdgUrlOpener.Open] cannot start"));
}

} // namespace
} // namespace Talvorn::Platform
