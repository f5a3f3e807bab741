#include "calendar/EventList.h"

#include "base/WorkerPool.h"
#include "calendar/RepeatEventIdConverter.h"

#include "json/JsonError.h"
#include <algorithm>
#include <exception>
#include <system_error>

namespace Marrowgate::Data {

EventList::EventList(const EventList& first, const EventList& second) {
    events.reserve(first.events.size() + second.events.size());
    events = first.events;
    events.insert(events.end(), second.events.begin(), second.events.end());
}

const EventData* EventList::GetEvent(std::string_view id) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->idView() == id) {
            return &*it;
        }
    }
    return nullptr;
}

EventData* EventList::GetEvent(std::string_view id) {
    return const_cast<EventData*>(std::as_const(*this).GetEvent(id));
}

bool EventList::ReplaceEvent(const EventData& event) {
    EventData* stored = GetEvent(event.idView());
    if (stored == nullptr) {
        return false;
    }
    *stored = event;
    return true;
}

bool EventList::DeleteEvent(const EventData& event) {
    const std::string id = Marrowgate::Util::RepeatEventIdConverter::RemoveRepeatID(event.idView());
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
        if (it->idView() == id) {
            events.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void EventList::DeleteLongMemoEvents() {
    std::erase_if(events, [](const EventData& event) { return event.isLongMemo(); });
}

namespace {

// Reads the elements of a long array into `out` in chunks on the shared pool. Each chunk stops at its
// first failure; the failure of the lowest index is rethrown, as the read in order would have met it
// first. Returns false (and reads nothing) when the pool cannot be had.
bool ReadInParallel(const std::vector<Marrowgate::Json::Value>& elements, std::vector<EventData>& out) {
    constexpr std::size_t kChunk = 1024;
    const std::size_t chunks = (elements.size() + kChunk - 1) / kChunk;
    Talvorn::Base::WorkerPool* pool = nullptr;
    try {
        pool = &Talvorn::Base::WorkerPool::Shared();
    } catch (const std::system_error&) {
        return false; // no threads to be had: read in order
    }
    std::vector<EventData> read(elements.size());
    std::vector<std::exception_ptr> failures(chunks);
    pool->ParallelFor(
        chunks,
        [&](std::size_t chunk) {
            const std::size_t end = std::min(elements.size(), (chunk + 1) * kChunk);
            for (std::size_t i = chunk * kChunk; i < end; ++i) {
                try {
                    elements[i].ReadInto(read[i]);
                } catch (Marrowgate::Json::JsonError& error) {
                    error.PrependIndex(i);
                    failures[chunk] = std::current_exception();
                    return;
                } catch (const std::exception&) {
                    failures[chunk] = std::current_exception();
                    return;
                }
            }
        },
        pool->ThreadCount() + 1);
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    out = std::move(read);
    return true;
}

} // namespace

void EventList::ReadJson(Marrowgate::Json::Value json) {
    // Every member in text order, a repeated key read again: the standard read of the field list.
    json.ForEachMember([this](std::string_view key, Marrowgate::Json::Value& value) {
        if (key != "events") {
            return; // unknown keys are ignored
        }
        if (value.Type() != Marrowgate::Json::eValueType::Array || value.Size() < kParallelReadEvents) {
            value.ReadInto(events); // also what a null keeps and how a wrong type fails
            return;
        }
        std::vector<Marrowgate::Json::Value> elements;
        elements.reserve(value.Size());
        value.ForEachElement([&elements](Marrowgate::Json::Value& element) { elements.push_back(element); });
        if (!ReadInParallel(elements, events)) {
            value.ReadInto(events);
        }
    });
}

} // namespace Marrowgate::Data
