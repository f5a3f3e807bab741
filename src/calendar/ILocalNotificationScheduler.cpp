#include "calendar/ILocalNotificationScheduler.h"

#include <mutex>
#include <utility>

namespace Marrowgate::Data {

namespace {

struct SchedulerState {
    std::mutex mutex;
    std::shared_ptr<ILocalNotificationScheduler> scheduler;
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

std::shared_ptr<ILocalNotificationScheduler> Installed() {
    SchedulerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.scheduler;
}

} // namespace

namespace LocalNotificationScheduler {

std::shared_ptr<ILocalNotificationScheduler> Current() {
    static const std::shared_ptr<ILocalNotificationScheduler> fallback =
        std::make_shared<NullLocalNotificationScheduler>();
    std::shared_ptr<ILocalNotificationScheduler> scheduler = Installed();
    return scheduler ? scheduler : fallback;
}

void SetCurrent(std::shared_ptr<ILocalNotificationScheduler> scheduler) {
    SchedulerState& state = State();
    std::lock_guard lock(state.mutex);
    state.scheduler = std::move(scheduler);
}

} // namespace LocalNotificationScheduler

ScopedLocalNotificationSchedulerOverride::ScopedLocalNotificationSchedulerOverride(
    std::shared_ptr<ILocalNotificationScheduler> scheduler)
    : m_Previous(Installed()) {
    LocalNotificationScheduler::SetCurrent(std::move(scheduler));
}

ScopedLocalNotificationSchedulerOverride::~ScopedLocalNotificationSchedulerOverride() {
    LocalNotificationScheduler::SetCurrent(std::move(m_Previous));
}

} // namespace Marrowgate::Data
