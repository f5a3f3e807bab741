/*
 * Stateless calculations for the month pages. The date functions find the span of a page, the
 * direction functions turn a release or a jump to today into one move, and the position functions
 * turn a selected row into an upward distance. Positive x and v mean rightward, which leads to the
 * previous month.
 */
#include "app/ui/calendar/MonthPaging.h"

#include <algorithm>
#include <stdexcept>

namespace Marrowgate::MonthCalendar {

using Talvorn::Platform::DateTime;

DateTime MonthPaging::GetLeftTopDate(int year, int month, int startWeekday) {
    const DateTime first(year, month, 1);
    // Seven consecutive days hold each weekday once, so a start weekday in 0..6 is always found.
    // With a Sunday start, 1 May 2024 is a Wednesday, so n = -3 gives 28 April.
    for (int n = 0; n >= -6; --n) {
        const DateTime day = first.AddDays(n);
        if (day.DayOfWeek() == startWeekday) {
            return day;
        }
    }
    throw std::invalid_argument("LeftTopDate is not found");
}

DateTime MonthPaging::GetRightBottomDate(int year, int month, int startWeekday) {
    return GetLeftTopDate(year, month, startWeekday).AddDays(kPageDays - 1);
}

float MonthPaging::ClampDrag(float dragStartX, float x, float pageWidth) {
    return std::clamp(x, dragStartX - pageWidth, dragStartX + pageWidth);
}

MovePageDir MonthPaging::DirectionOnRelease(float x, float v, float pageWidth, float swipeThreshold) {
    const float bound = kMovePageThresholdByPageWidth * pageWidth;
    // LEFT is tested first and wins when position and flick disagree: at the default width the
    // bound is 266.76, so x = 300 with v = -10 still gives LEFT.
    if (x > bound || v > swipeThreshold) {
        return MovePageDir::LEFT;
    }
    if (v < -swipeThreshold || x < -bound) {
        return MovePageDir::RIGHT;
    }
    return MovePageDir::CENTER;
}

MovePageDir MonthPaging::DirectionOnReleaseWhileMoving(float v, float swipeThreshold) {
    if (v > swipeThreshold) {
        return MovePageDir::LEFT;
    }
    if (v < -swipeThreshold) {
        return MovePageDir::RIGHT;
    }
    return MovePageDir::CENTER;
}

MovePageDir MonthPaging::TodayDirection(int pageYear, int pageMonth, int todayYear, int todayMonth) {
    const int page = pageYear * 12 + pageMonth;
    const int today = todayYear * 12 + todayMonth;
    return today > page ? MovePageDir::RIGHT : today < page ? MovePageDir::LEFT : MovePageDir::CENTER;
}

void MonthPaging::AddMonths(int& year, int& month, int offset) {
    // The zero-based month makes the year carry over: December 2024 plus 1 is index 24300, which
    // gives year 2025, month 1.
    const int index = year * 12 + (month - 1) + offset;
    // Floor division, so that months before year 0 (never shown) would still come out in 1..12.
    year = index >= 0 ? index / 12 : -((-index + 11) / 12);
    month = index - year * 12 + 1;
}

YPositionType MonthPaging::PositionForRow(int rowIndex) {
    return rowIndex == 4 ? YPositionType::UP1 : rowIndex == 5 ? YPositionType::UP2 : YPositionType::DEFAULT;
}

float MonthPaging::MoveUpDistance(YPositionType position, bool stamping) {
    switch (position) {
    case YPositionType::UP1:
        return stamping ? 470.0f : 280.0f;
    case YPositionType::UP2:
        return stamping ? 550.0f : 505.0f;
    case YPositionType::DEFAULT:
        break;
    }
    return 0.0f;
}

} // namespace Marrowgate::MonthCalendar
