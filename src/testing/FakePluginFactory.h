#pragma once

// A scriptable native plugin for tests of every layer. Install it with ScopedPluginFactoryOverride, set
// the answers per method, run the code, then read the calls it recorded (class, method, arguments in
// order). Each Create makes a new fake object, as the real factory does; all of them share this factory's
// script and record.
//
// An answer is taken, in this order, from: a responder set for the method (it may throw, which the call
// passes on), a fixed answer, else the answer of the unavailable plugin (NOT_DECIDED, empty lists, ...).
// Methods are named as in the plugin ("GetEventsJson", "GetDateStringMMMd", "updateDisp"). Calls that are
// answered by a native callback (RequestPermissions, MakeBackupNow, ShowDocumentPicker) are also listed in
// ExpectedCallbacks, so that a test can deliver the callback later.

#include "platform/plugin/PluginFactory.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Talvorn::Platform {

// A plugin argument or answer; std::monostate stands for "no value".
using PluginValue = std::variant<std::monostate, bool, int, double, std::string>;

struct PluginCall {
    std::string className;
    std::string method;
    std::vector<PluginValue> args;
};

struct ExpectedCallback {
    std::string method;
    // The callback names that may answer the call.
    std::vector<std::string> callbackNames;
};

class FakePluginFactory final : public IPluginFactory {
public:
    using Responder = std::function<PluginValue(const PluginCall&)>;

    FakePluginFactory();

    // Every later call of `method` answers `value` (its type must match the method's result).
    void SetAnswer(const std::string& method, PluginValue value);
    // Every later call of `method` answers what `responder` returns for the call.
    void SetResponder(const std::string& method, Responder responder);
    // Every later call of `method` throws std::runtime_error(message).
    void SetThrow(const std::string& method, const std::string& message);
    // The class has no implementation: Create answers nullptr, as for an app without that plugin.
    void SetClassMissing(std::string_view className);

    std::unique_ptr<IPluginObject> Create(std::string_view className) override;

    const std::vector<PluginCall>& Calls() const;
    std::vector<PluginCall> CallsOf(std::string_view method) const;
    std::size_t CallCount(std::string_view method) const;
    const std::vector<ExpectedCallback>& ExpectedCallbacks() const;
    // Objects made so far for this class name.
    std::size_t CreatedCount(std::string_view className) const;
    // Objects made and not yet released.
    std::size_t LiveObjects() const;
    void ClearCalls();

    struct State;

private:
    std::shared_ptr<State> m_State;
};

} // namespace Talvorn::Platform
