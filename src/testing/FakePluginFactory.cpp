/*
 * Hands out fake plugin objects whose methods forward to State::Call, which records the call and
 * then takes the answer from the script or from a fallback. The factory and its objects hold one
 * State through shared_ptr, so a script set after an object was made still reaches it, and the
 * State lives on while an object outlives the factory. Methods that a native callback answers note
 * the possible callback names once the call itself has returned. Create keeps a running total per
 * class, while the objects themselves keep the live count.
 */
#include "testing/FakePluginFactory.h"

#include "platform/plugin/UnavailablePlugins.h"

#include <set>
#include <stdexcept>
#include <utility>

namespace Talvorn::Platform {

// Script and record in one place. The maps use std::less<> so that a string_view can be looked up
// without building a string.
struct FakePluginFactory::State {
    std::map<std::string, Responder, std::less<>> responders;
    std::set<std::string, std::less<>> missingClasses;
    std::vector<PluginCall> calls;
    std::vector<ExpectedCallback> expectedCallbacks;
    // Grows with Create and is not lowered when an object goes away; `live` below follows both.
    std::map<std::string, std::size_t, std::less<>> created;
    std::size_t live = 0;

    // Records the call and answers it: the script's answer, else `fallback()`.
    template <class R, class Fallback>
    R Call(std::string_view className, std::string_view method, std::vector<PluginValue> args,
           Fallback&& fallback) {
        // Recorded before the answer is sought, so a call whose responder throws still shows up in
        // the record.
        calls.push_back(PluginCall{std::string(className), std::string(method), std::move(args)});
        // The method name alone is the key; className goes into the record but does not narrow the
        // script.
        const auto found = responders.find(method);
        if (found == responders.end()) {
            return fallback();
        }
        // Copy: the responder may change the script.
        const PluginCall call = calls.back();
        const Responder responder = found->second;
        // The responder may call a plugin again and make `calls` reallocate, which is why it gets
        // the copy and not a reference into the vector. What it throws passes straight to the
        // caller.
        PluginValue answer = responder(call);
        // For a void method the responder still runs, for its side effects or its throw, and its
        // value is dropped.
        if constexpr (std::is_void_v<R>) {
            return;
        } else {
            // The variant must hold exactly R, without conversion: a double scripted for an int
            // method, or std::monostate for a string method, ends in the logic_error below.
            if (const R* typed = std::get_if<R>(&answer)) {
                return *typed;
            }
            throw std::logic_error("FakePluginFactory: answer of the wrong type for " + std::string(method));
        }
    }

    // Called after Call has returned, so a responder that throws leaves no expected callback
    // behind.
    void ExpectCallback(std::string_view method, std::vector<std::string> names) {
        expectedCallbacks.push_back(ExpectedCallback{std::string(method), std::move(names)});
    }
};

namespace {

using State = FakePluginFactory::State;

// Keeps the live-object count of the factory.
class FakeObject {
public:
    // Counts through the member, because the parameter is empty after the move.
    explicit FakeObject(std::shared_ptr<State> state) : m_State(std::move(state)) { ++m_State->live; }
    ~FakeObject() { --m_State->live; }
    // A copy would lower `live` in its destructor without having raised it, so copying is ruled
    // out.
    FakeObject(const FakeObject&) = delete;
    FakeObject& operator=(const FakeObject&) = delete;

protected:
    // Shared ownership keeps the counter valid for the destructor even when the factory is already
    // gone.
    std::shared_ptr<State> m_State;
};

// Value methods fall back to m_Default, except the date texts, which go through DateText; void
// methods fall back to doing nothing. The literal passed as the method name is the key that tests
// script and search by, so it has to match the plugin's spelling.
class FakeGoogleCalendar final : public IGoogleCalendar, FakeObject {
public:
    using FakeObject::FakeObject;

    int GetPermissionStatus() override {
        return m_State->Call<int>(ClassName, "GetPermissionStatus", {},
                                  [&] { return m_Default.GetPermissionStatus(); });
    }
    void RequestPermissions() override {
        m_State->Call<void>(ClassName, "RequestPermissions", {}, [] {});
        // One name only: granted or refused, the same callback is expected.
        m_State->ExpectCallback("RequestPermissions", {std::string(CallbackRequestEntityComplete)});
    }
    void ShowRejectedAlert(const std::string& title, const std::string& message,
                           const std::string& buttonTitle) override {
        m_State->Call<void>(ClassName, "ShowRejectedAlert", {title, message, buttonTitle}, [] {});
    }
    // The fallback captures by reference, which is fine because Call runs it before returning.
    std::string GetCalendarsJson(bool onlyHolidays) override {
        return m_State->Call<std::string>(ClassName, "GetCalendarsJson", {onlyHolidays},
                                          [&] { return m_Default.GetCalendarsJson(onlyHolidays); });
    }
    // Arguments are recorded in parameter order, so the six ints are args[0] to args[5] and
    // calendar_ids_csv is args[6].
    std::string GetEventsJson(int sy, int sm, int sd, int ey, int em, int ed,
                              const std::string& calendar_ids_csv) override {
        return m_State->Call<std::string>(
            ClassName, "GetEventsJson", {sy, sm, sd, ey, em, ed, calendar_ids_csv},
            [&] { return m_Default.GetEventsJson(sy, sm, sd, ey, em, ed, calendar_ids_csv); });
    }
    std::string SaveNewEvent(const std::string& json) override {
        return m_State->Call<std::string>(ClassName, "SaveNewEvent", {json},
                                          [&] { return m_Default.SaveNewEvent(json); });
    }
    void SaveModifiedEvent(const std::string& oldJson, const std::string& newJson, bool alsoFuture) override {
        m_State->Call<void>(ClassName, "SaveModifiedEvent", {oldJson, newJson, alsoFuture}, [] {});
    }
    void DeleteEvent(const std::string& json, bool alsoFuture) override {
        m_State->Call<void>(ClassName, "DeleteEvent", {json, alsoFuture}, [] {});
    }
    std::string GetDateStringd(int y, int m, int d) override { return DateText("GetDateStringd", y, m, d); }
    std::string GetDateStringEEEE(int y, int m, int d) override {
        return DateText("GetDateStringEEEE", y, m, d);
    }
    std::string GetDateStringMMMd(int y, int m, int d) override {
        return DateText("GetDateStringMMMd", y, m, d);
    }
    std::string GetDateStringMMMMd(int y, int m, int d) override {
        return DateText("GetDateStringMMMMd", y, m, d);
    }
    std::string GetDateStringMMMdEEE(int y, int m, int d) override {
        return DateText("GetDateStringMMMdEEE", y, m, d);
    }
    std::string GetDateStringyyyyMMM(int y, int m, int d) override {
        return DateText("GetDateStringyyyyMMM", y, m, d);
    }
    std::string GetDateStringMMMdEEEE(int y, int m, int d) override {
        return DateText("GetDateStringMMMdEEEE", y, m, d);
    }
    std::string GetDateStringyyyyMMMd(int y, int m, int d) override {
        return DateText("GetDateStringyyyyMMMd", y, m, d);
    }
    std::string GetDateStringyyyyMMddEEE(int y, int m, int d) override {
        return DateText("GetDateStringyyyyMMddEEE", y, m, d);
    }
    int GetWeekdayValue(int y, int m, int d) override {
        return m_State->Call<int>(ClassName, "GetWeekdayValue", {y, m, d},
                                  [&] { return m_Default.GetWeekdayValue(y, m, d); });
    }
    std::string GetLocalizedDayOfWeekString(int dow, bool isShort) override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedDayOfWeekString", {dow, isShort}, [&] {
            return m_Default.GetLocalizedDayOfWeekString(dow, isShort);
        });
    }
    std::string GetLocalizedMonthSymbol(int month) override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedMonthSymbol", {month},
                                          [&] { return m_Default.GetLocalizedMonthSymbol(month); });
    }

private:
    // Shared path of the GetDateString methods. Each passes its own name, so they are scripted and
    // counted separately, yet unscripted they all answer the text "null".
    std::string DateText(std::string_view method, int y, int m, int d) {
        return m_State->Call<std::string>(ClassName, method, {y, m, d}, [] { return std::string("null"); });
    }

    UnavailableGoogleCalendar m_Default;
};

// Same pattern as the calendar fake: text and number methods ask m_Default when unscripted, while
// the share sheets are only recorded.
class FakeUtil final : public IUtil, FakeObject {
public:
    using FakeObject::FakeObject;

    std::string GetLocalizedDecimalPoint() override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedDecimalPoint", {},
                                          [&] { return m_Default.GetLocalizedDecimalPoint(); });
    }
    std::string GetLocalizedCurrencyUnit() override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedCurrencyUnit", {},
                                          [&] { return m_Default.GetLocalizedCurrencyUnit(); });
    }
    int GetLocalizedCurrencyMaximumFractionDigits() override {
        return m_State->Call<int>(ClassName, "GetLocalizedCurrencyMaximumFractionDigits", {},
                                  [&] { return m_Default.GetLocalizedCurrencyMaximumFractionDigits(); });
    }
    std::string GetLocalizedAmountString(double amount) override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedAmountString", {amount},
                                          [&] { return m_Default.GetLocalizedAmountString(amount); });
    }
    std::string GetLocalizedPercentageString(double value) override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedPercentageString", {value},
                                          [&] { return m_Default.GetLocalizedPercentageString(value); });
    }
    std::string GetLocalizedAmountStringWithCurrencyCode(double amount, const std::string& isoCode) override {
        return m_State->Call<std::string>(
            ClassName, "GetLocalizedAmountStringWithCurrencyCode", {amount, isoCode},
            [&] { return m_Default.GetLocalizedAmountStringWithCurrencyCode(amount, isoCode); });
    }
    // The braces make a list of one argument, not a vector of `number` elements, since list
    // initialization prefers the initializer-list constructor.
    std::string GetLocalizedOrdinalNumberString(int number) override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedOrdinalNumberString", {number},
                                          [&] { return m_Default.GetLocalizedOrdinalNumberString(number); });
    }
    std::string GetLocalizedDaysString(int days) override {
        return m_State->Call<std::string>(ClassName, "GetLocalizedDaysString", {days},
                                          [&] { return m_Default.GetLocalizedDaysString(days); });
    }
    void ShowShareSheet(const std::string& title, const std::string& appName,
                        const std::string& text) override {
        m_State->Call<void>(ClassName, "ShowShareSheet", {title, appName, text}, [] {});
    }
    void ShowShareSheetWithImage(const std::string& title, const std::string& appName,
                                 const std::string& text, const std::string& imagePath) override {
        m_State->Call<void>(ClassName, "ShowShareSheetWithImage", {title, appName, text, imagePath}, [] {});
    }

private:
    UnavailableUtil m_Default;
};

// Has no default plugin to ask, because its methods return nothing; the outcome is meant to arrive
// through a callback.
class FakeGoogleDriveManager final : public IGoogleDriveManager, FakeObject {
public:
    using FakeObject::FakeObject;

    void MakeBackupNow(const std::string& activity, const std::string& backupJson) override {
        m_State->Call<void>(ClassName, "MakeBackupNow", {activity, backupJson}, [] {});
        // Success and failure are both listed, and the test picks which one to deliver.
        m_State->ExpectCallback("MakeBackupNow", {std::string(CallbackMakeBackupNowSuccess),
                                                  std::string(CallbackMakeBackupNowFailed)});
    }
    void ShowDocumentPicker(const std::string& activity) override {
        m_State->Call<void>(ClassName, "ShowDocumentPicker", {activity}, [] {});
        m_State->ExpectCallback("ShowDocumentPicker", {std::string(CallbackPickDocumentSuccess),
                                                       std::string(CallbackPickDocumentFailed)});
    }
};

// Records the JSON handed over, so a test reads it back as args[0] of "Save".
class FakeSharedContainerManager final : public ISharedContainerManager, FakeObject {
public:
    using FakeObject::FakeObject;

    void Save(const std::string& json) override {
        m_State->Call<void>(ClassName, "Save", {json}, [] {});
    }
};

// The method name starts in lower case, and so must the name used in scripts and queries.
class FakeTALVORNWidget final : public ITALVORNWidget, FakeObject {
public:
    using FakeObject::FakeObject;

    void updateDisp() override {
        m_State->Call<void>(ClassName, "updateDisp", {}, [] {});
    }
};

} // namespace

FakePluginFactory::FakePluginFactory() : m_State(std::make_shared<State>()) {}

// Replaces whatever was set for the method before, be it an answer, a responder or a throw: the
// last setting wins.
void FakePluginFactory::SetAnswer(const std::string& method, PluginValue value) {
    // The lambda owns its copy of the value, so it can answer any number of calls.
    m_State->responders.insert_or_assign(method, [value](const PluginCall&) { return value; });
}

void FakePluginFactory::SetResponder(const std::string& method, Responder responder) {
    m_State->responders.insert_or_assign(method, std::move(responder));
}

// The call is recorded first and throws afterwards; for the callback methods this also means that
// nothing is added to ExpectedCallbacks.
void FakePluginFactory::SetThrow(const std::string& method, const std::string& message) {
    m_State->responders.insert_or_assign(
        method, [message](const PluginCall&) -> PluginValue { throw std::runtime_error(message); });
}

// Affects later Create calls only; objects already handed out go on working.
void FakePluginFactory::SetClassMissing(std::string_view className) {
    m_State->missingClasses.emplace(className);
}

// Compares the name with the ClassName constants of the interfaces. A missing or unknown class
// gives nullptr and leaves the creation count as it was.
std::unique_ptr<IPluginObject> FakePluginFactory::Create(std::string_view className) {
    if (m_State->missingClasses.count(className) != 0) {
        return nullptr;
    }
    std::unique_ptr<IPluginObject> object;
    if (className == IGoogleCalendar::ClassName) {
        object = std::make_unique<FakeGoogleCalendar>(m_State);
    } else if (className == IUtil::ClassName) {
        object = std::make_unique<FakeUtil>(m_State);
    } else if (className == IGoogleDriveManager::ClassName) {
        object = std::make_unique<FakeGoogleDriveManager>(m_State);
    } else if (className == ISharedContainerManager::ClassName) {
        object = std::make_unique<FakeSharedContainerManager>(m_State);
    } else if (className == ITALVORNWidget::ClassName) {
        object = std::make_unique<FakeTALVORNWidget>(m_State);
    } else {
        return nullptr;
    }
    // Starts at 0 for a class seen for the first time, then adds one, so the first object gives a
    // count of 1.
    auto [it, inserted] = m_State->created.try_emplace(std::string(className), 0);
    ++it->second;
    return object;
}

// Refers to the live record: a later plugin call may reallocate it, so references to its elements
// should not be kept across calls.
const std::vector<PluginCall>& FakePluginFactory::Calls() const {
    return m_State->calls;
}

// Returns copies in call order, which stay valid while more calls are recorded. Classes are not
// told apart.
std::vector<PluginCall> FakePluginFactory::CallsOf(std::string_view method) const {
    std::vector<PluginCall> result;
    for (const PluginCall& call : m_State->calls) {
        if (call.method == method) {
            result.push_back(call);
        }
    }
    return result;
}

// Includes calls that ended in a throw, since these are recorded too.
std::size_t FakePluginFactory::CallCount(std::string_view method) const {
    return CallsOf(method).size();
}

const std::vector<ExpectedCallback>& FakePluginFactory::ExpectedCallbacks() const {
    return m_State->expectedCallbacks;
}

// Uses find, so asking about a class that was not created adds no entry and gives 0.
std::size_t FakePluginFactory::CreatedCount(std::string_view className) const {
    const auto found = m_State->created.find(className);
    return found == m_State->created.end() ? 0 : found->second;
}

// Back to 0 once the code under test has released every object it was given.
std::size_t FakePluginFactory::LiveObjects() const {
    return m_State->live;
}

// Empties the record only; scripted answers, missing classes and object counts stay, so a test can
// clear after its setup and count from there.
void FakePluginFactory::ClearCalls() {
    m_State->calls.clear();
    m_State->expectedCallbacks.clear();
}

} // namespace Talvorn::Platform
