#pragma once

// The arithmetic of the month carousel and its pages, apart from drawing: the first shown date of a
// month, where a drag may take the strip, which way a released drag goes, and how far a page moves up
// to keep the selected row above the panel below it.

#include "platform/DateTime.h"

namespace Marrowgate::MonthCalendar {

enum class MovePageDir : int {
    CENTER = 0, // snap back
    RIGHT = 1,  // the next month: the strip slides left
    LEFT = 2,   // the previous month: the strip slides right
    TODAY = 3,
};

enum class YPositionType : int {
    DEFAULT = 0,
    UP1 = 1,
    UP2 = 2,
};

class MonthPaging {
public:
    static constexpr int kPageDays = 42;
    static constexpr float kMovePageThresholdByPageWidth = 0.247f;
    static constexpr float kDefaultSwipeThreshold = 5.511f; // units per frame
    static constexpr float kDefaultPageWidth = 1080.0f;

    // The first date shown on the page of the month: the month's first day when it falls on the start
    // weekday (0 = Sunday), else the last such weekday before it. Throws "LeftTopDate is not found" for
    // a start weekday outside 0..6.
    static Talvorn::Platform::DateTime GetLeftTopDate(int year, int month, int startWeekday);
    // The last shown date: 41 days after the first.
    static Talvorn::Platform::DateTime GetRightBottomDate(int year, int month, int startWeekday);

    // The strip's x during a drag: the start x plus the movement, never more than a page from the start.
    static float ClampDrag(float dragStartX, float x, float pageWidth = kDefaultPageWidth);

    // Where a released drag goes, from the strip's x and the last frame's movement v (units).
    static MovePageDir DirectionOnRelease(float x, float v, float pageWidth = kDefaultPageWidth,
                                          float swipeThreshold = kDefaultSwipeThreshold);
    // A release during a running move: a flick past the threshold starts the next move (LEFT for a flick
    // right, RIGHT for a flick left); CENTER means "nothing".
    static MovePageDir DirectionOnReleaseWhileMoving(float v, float swipeThreshold = kDefaultSwipeThreshold);

    // The move to today's month from the page's: RIGHT when today is later, LEFT when earlier, CENTER
    // when it is the same month. Always one page, whatever lies between.
    static MovePageDir TodayDirection(int pageYear, int pageMonth, int todayYear, int todayMonth);

    // The month a page shows `offset` months from the given one.
    static void AddMonths(int& year, int& month, int offset);

    // The position for a selected cell's row (row index 4: UP1, 5: UP2, else DEFAULT) and its distance.
    static YPositionType PositionForRow(int rowIndex);
    static float MoveUpDistance(YPositionType position, bool stamping);
};

} // namespace Marrowgate::MonthCalendar
