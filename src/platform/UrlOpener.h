#pragma once

// Opens a web page or a mail draft in the system's own handler (the browser, the mail program).
//
// The process has one current opener: XdgUrlOpener by default; tests install a recording one with
// ScopedUrlOpenerOverride, so that no test ever starts a browser.

#include "base/ServiceSlot.h"

#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Talvorn::Platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Hands the address to the system; false when it is refused or could not be handed on.
    virtual bool Open(std::string_view url) = 0;

    // Only web pages and mail drafts may be opened: an http, https or mailto address (scheme in any
    // case) without control characters. Anything else (file:, javascript:, a bare path, an address
    // that could pass for an option) is refused, since the handler would act on it.
    static bool IsAllowed(std::string_view url);

    static std::shared_ptr<UrlOpener> Current();
    // nullptr restores the default.
    static void SetCurrent(std::shared_ptr<UrlOpener> opener);
};

// The desktop's opener: runs xdg-open with the address as its one argument, through posix_spawnp and
// never a shell, so no character of the address is ever interpreted. It does not wait for the handler;
// finished handlers are reaped on the next open and when the opener goes.
class XdgUrlOpener final : public UrlOpener {
public:
    // `program` is looked up in PATH unless it holds a slash.
    explicit XdgUrlOpener(std::string program = "xdg-open");
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    bool Open(std::string_view url) override;

private:
    void ReapFinished();

    std::string m_Program;
    std::vector<pid_t> m_Running;
};

// Installs an opener for the lifetime of the object and puts the previous one back afterwards.
class ScopedUrlOpenerOverride : public Base::ServiceSlot<UrlOpener>::ScopedOverride {
public:
    explicit ScopedUrlOpenerOverride(std::shared_ptr<UrlOpener> opener);
};

} // namespace Talvorn::Platform
