#pragma once

// Puts the C library's number locale on one whose decimal separator is a comma for the life of the
// object, so that a test shows that no number passes through the C locale (strtod, printf and
// std::to_string read "1,5" there). A machine without such a locale gets one made with localedef into
// a temporary folder when it can; Active() tells whether one is in force.

#include "support/TemporaryDirectory.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace PaySettingTest {

class CommaNumericLocale {
public:
    CommaNumericLocale() {
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr)) {
            m_Previous = current;
        }
        if (const char* oldPath = std::getenv("LOCPATH")) {
            m_PreviousLocPath = oldPath;
        }
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (Use(name)) {
                return;
            }
        }
        // Build one (glibc reads LOCPATH on every setlocale).
        const std::string folder = m_Folder.path().string();
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            ::setenv("LOCPATH", folder.c_str(), 1);
            Use("de_DE.UTF-8");
        }
    }
    ~CommaNumericLocale() {
        std::setlocale(LC_NUMERIC, m_Previous.c_str());
        if (m_PreviousLocPath) {
            ::setenv("LOCPATH", m_PreviousLocPath->c_str(), 1);
        } else {
            ::unsetenv("LOCPATH");
        }
    }
    CommaNumericLocale(const CommaNumericLocale&) = delete;
    CommaNumericLocale& operator=(const CommaNumericLocale&) = delete;

    bool Active() const { return m_Active; }

private:
    bool Use(const char* name) {
        if (std::setlocale(LC_NUMERIC, name) == nullptr) {
            return false;
        }
        char text[16] = {};
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        m_Active = std::string(text) == "1,5";
        if (!m_Active) {
            std::setlocale(LC_NUMERIC, m_Previous.c_str());
        }
        return m_Active;
    }

    Talvorn::Testing::TemporaryDirectory m_Folder;
    std::string m_Previous = "C";
    std::optional<std::string> m_PreviousLocPath;
    bool m_Active = false;
};

} // namespace PaySettingTest
