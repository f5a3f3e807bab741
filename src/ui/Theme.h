#pragma once

// The design as one table: colours, type, radii, shadows and motion. Screens take their looks from
// here; the engine's widgets have plain neutral defaults and get the design through Apply.

#include "color/DesignColors.h"
#include "color/SystemColors.h"
#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/tween/Easing.h"

#include <array>
#include <cstddef>

namespace Talvorn::Engine {
class InputField;
class TextLabel;
} // namespace Talvorn::Engine

namespace Talvorn::Ui {

// The text roles of the design.
enum class TextStyle {
    MonthTitle,    // the month number in the title
    Detail,        // small detail text beside it
    RowTitle,      // a list row's title
    RowSubtitle,   // a list row's second line
    SectionHead,   // a list section's heading
    DialogTitle,   // a dialog's title
    DialogMessage, // a dialog's message
};

struct TypeStyle {
    float size = 0.0f; // reference units
    bool bold = false;
};

// How long a movement takes and how it eases.
struct Motion {
    float seconds = 0.0f;
    Engine::Ease ease = Engine::Ease::Linear;
};

class Theme {
public:
    using Color = Engine::Color;
    using DesignColors = Marrowgate::Data::DesignColors;

    // ----- Colour
    static constexpr auto kBlue = static_cast<std::size_t>(Marrowgate::Data::ColorName::BLUE);
    static constexpr Color Background = Color::Hex(DesignColors::Background);
    static constexpr Color GroupedBackground = Color::Hex(DesignColors::GroupedBackground);
    static constexpr Color Hairline = Color::Hex(DesignColors::Hairline);
    static constexpr Color Dim = Color::Hex(DesignColors::Dim, DesignColors::DimAlpha);
    static constexpr Color TextPrimary = Color::Hex(DesignColors::TextPrimary);
    static constexpr Color TextSecondary = Color::Hex(DesignColors::TextSecondary);
    static constexpr Color TextPlaceholder = Color::Hex(DesignColors::TextPlaceholder);
    // The text selection and caret of input fields.
    static constexpr Color Selection = Color::Hex(DesignColors::System[kBlue], 0.25f);
    static constexpr Color Caret = Color::Hex(DesignColors::System[kBlue]);
    // A pressed button darkens by this much black over its colour.
    static constexpr float PressedDarkening = 0.15f;
    // A pressed button without a fill (a text or arrow button) has nothing to darken: its title and icon
    // dim to this opacity instead.
    static constexpr float PressedContentAlpha = 0.35f;
    // A disabled control is drawn at this opacity.
    static constexpr float DisabledAlpha = 0.4f;

    // One of the eight system colours, as SystemColors gives them (pure green for a name outside them).
    static Color SystemColor(Marrowgate::Data::ColorName name);

    // ----- Type
    static TypeStyle Type(TextStyle style);

    // ----- Shapes
    static constexpr float CardRadius = 32.0f;
    static constexpr float BarRadius = 8.0f;
    // The soft shadow under cards, panels and dialogs.
    static constexpr Engine::Shadow CardShadow{Color::Black().WithAlpha(0.25f), {0.0f, 10.0f}, 24.0f};

    // ----- Motion
    static constexpr Motion PanelMotion{0.25f, Engine::Ease::OutCubic};
    static constexpr Motion PressMotion{0.15f, Engine::Ease::OutQuad};
    static constexpr Motion PageMove{0.6159f, Engine::Ease::OutQuint};
    // A page lifted for moving, and put down again.
    static constexpr Motion PageLift{0.21f, Engine::Ease::OutQuad};
    static constexpr Motion PageLiftReturn{0.3f, Engine::Ease::OutQuad};
    static constexpr Motion SelectionFade{0.2f, Engine::Ease::Linear};

    // ----- Full-screen notices (the boot error page): large calm type, an icon on a tinted disc, and a
    // column of full-width buttons at the bottom.
    static constexpr auto kRed = static_cast<std::size_t>(Marrowgate::Data::ColorName::RED);
    // What deletes: the confirming button's fill, the reset offer's label.
    static constexpr Color NoticeDestructive = Color::Hex(DesignColors::System[kRed]);
    // The disc behind the icon: the icon's colour at this opacity.
    static constexpr float NoticeIconDiscAlpha = 0.12f;
    static constexpr float NoticeIconDiscSize = 240.0f;
    static constexpr float NoticeIconSize = 144.0f;
    static constexpr TypeStyle NoticeTitle{60.0f, true};
    static constexpr TypeStyle NoticeMessage{44.0f, false};
    static constexpr float NoticeLineSpacing = 1.15f;
    // Side margins of the texts and buttons, the space above the icon, and between the parts.
    static constexpr float NoticeMargin = 72.0f;
    static constexpr float NoticeTopSpace = 360.0f;
    static constexpr float NoticeSpacing = 48.0f;
    // A button holds two lines of a row title, so a long label wraps instead of being cut.
    static constexpr float NoticeButtonHeight = 160.0f;
    static constexpr float NoticeButtonSpacing = 32.0f;
    static constexpr float NoticeButtonPadding = 40.0f;
    static constexpr float NoticeBottomSpace = 96.0f;

    // ----- Modal panels
    // The copy of the screen behind a modal panel is shrunk by this factor in width and height, blurred
    // there by box passes of this radius (in the small picture's pixels; three passes of 2 at an
    // eighth are a Gaussian of about 20 screen pixels) and darkened by the dim.
    static constexpr int BackdropDownscale = 8;
    static constexpr int BackdropBlurRadius = 2;
    static constexpr int BackdropBlurPasses = 3;
    static constexpr Color BackdropDim = Dim;
    // The copy fades out a little slower than the panel slides away, so the panel is gone first.
    static constexpr Motion BackdropFade{0.3f, Engine::Ease::OutCubic};
    // The inner margin of a panel's sheet and the height of its bottom bar button.
    static constexpr float PanelMargin = 60.0f;
    // The band of the covered screen a settings sheet leaves above it.
    static constexpr float SettingsSheetTopGap = 120.0f;
    static constexpr float BottomBarButtonHeight = 140.0f;

    // ----- Picker wheels
    // One row of a wheel: a full touch target.
    static constexpr float PickerRowHeight = 120.0f;
    // The band behind the selected row.
    static constexpr Color PickerBand = GroupedBackground;
    static constexpr float PickerBandRadius = 24.0f;
    // Rows fade to this opacity towards the wheel's top and bottom edges.
    static constexpr float PickerEdgeAlpha = 0.3f;
    // A released wheel glides on like a flicked phone list: its remaining way shrinks by e every this
    // many seconds; a turn to a row (a tap, a notch, a scroll by code) settles faster.
    static constexpr float PickerGlideTimeConstant = 0.325f;
    static constexpr float PickerSettleTimeConstant = 0.08f;

    // ----- The day detail panel (a day's events under the month page)
    // The panel hangs from the bottom of the month screen, low enough that the row of the selected day
    // (lifted by the page move) stays above it; its header holds the drag handle, the date and the close, add
    // and delete buttons, the list of the day's events fills the rest.
    static constexpr float DayDetailHeight = 480.0f;
    static constexpr float DayDetailHeaderHeight = 170.0f;
    static constexpr float DayDetailHandleWidth = 120.0f;
    static constexpr float DayDetailHandleHeight = 12.0f;
    static constexpr float DayDetailHandleTop = 18.0f;
    static constexpr Color DayDetailHandle = TextPlaceholder;
    // The round header buttons and the line icon inside them.
    static constexpr float DayDetailButtonSize = 100.0f;
    static constexpr float DayDetailButtonIconInset = 24.0f;
    static constexpr float DayDetailButtonTop = 52.0f;
    static constexpr float DayDetailButtonGap = 24.0f;
    static constexpr Color DayDetailButtonFill = GroupedBackground;
    // One row of the list: colour strip, times, title and subtitle, the alarm bell, and the delete
    // button that slides in from the right in delete mode.
    static constexpr float EventItemHeight = 150.0f;
    static constexpr float EventItemColorBarWidth = 12.0f;
    static constexpr float EventItemColorBarInset = 26.0f;
    static constexpr float EventItemTimeWidth = 170.0f;
    static constexpr float EventItemGap = 24.0f;
    static constexpr float EventItemAlarmSize = 48.0f;
    static constexpr float EventItemDeleteWidth = 200.0f;
    static constexpr float EventItemDeleteHeight = 96.0f;
    static constexpr float EventItemDeleteRadius = 24.0f;
    static constexpr Color EventItemPressed = GroupedBackground;
    static constexpr Color EventItemDelete = NoticeDestructive;
    // Sliding the panel in and out, the delete buttons in and out, a deleted row folding away, and
    // the list springing back from beyond an end (it follows the finger at this rate out there).
    static constexpr Motion DayDetailShow = PanelMotion;
    static constexpr Motion DayDetailClose = PanelMotion;
    static constexpr Motion EventItemDeleteSlide{0.2f, Engine::Ease::OutCubic};
    static constexpr Motion EventItemDeleted{0.3f, Engine::Ease::OutCubic};
    static constexpr Motion EventListBound{0.3f, Engine::Ease::OutCubic};
    static constexpr float EventListOverScrollRate = 0.3f;

    // ----- Small controls (switch, check box, radio button, segmented control, spinner)
    static constexpr auto kGrey = static_cast<std::size_t>(Marrowgate::Data::ColorName::GREY);
    // What an "on" control shows: the switch's track, the check box's fill, the radio's dot.
    static constexpr Color Accent = Color::Hex(DesignColors::System[kBlue]);
    // The track of a switch that is off.
    static constexpr Color ControlTrackOff = Color::Hex(DesignColors::Hairline);
    // The outline of an unchecked check box or radio button.
    static constexpr Color ControlBorder = Color::Hex(DesignColors::System[kGrey]);
    static constexpr Color KnobColor = Color::Hex(DesignColors::Background);
    static constexpr Engine::Shadow KnobShadow{Color::Black().WithAlpha(0.2f), {0.0f, 4.0f}, 10.0f};
    static constexpr float ToggleSwitchWidth = 150.0f;
    static constexpr float ToggleSwitchHeight = 90.0f;
    // The gap between the knob and the track's edge.
    static constexpr float KnobInset = 6.0f;
    static constexpr float CheckBoxSize = 72.0f;
    static constexpr float CheckBoxRadius = 16.0f;
    static constexpr float RadioButtonSize = 72.0f;
    // The radio's dot as a share of the circle.
    static constexpr float RadioDotShare = 0.45f;
    static constexpr float ControlStroke = 4.0f;
    // The check mark's stroke on the icon grid.
    static constexpr float CheckMarkStroke = 5.0f;
    static constexpr float SegmentedControlHeight = 100.0f;
    static constexpr float SegmentedControlRadius = 24.0f;
    static constexpr float SegmentedControlStroke = 3.0f;
    static constexpr float ActivityIndicatorSize = 120.0f;
    // A separator line with a text in its middle: the line's thickness and its gap to the text.
    static constexpr float SeparatorLine = 2.0f;
    static constexpr float SeparatorGap = 24.0f;
    // The "hide keyboard" button at the right end of a text field.
    static constexpr float InputFieldIconWidth = 100.0f;
    // The dark square behind the spinner's bars, so that white and grey both read on any screen.
    static constexpr Color ActivityIndicatorBackdrop = Color::Black().WithAlpha(0.7f);
    // A spinner bar on the 48-unit icon grid: stroke, and where it starts and ends out from the centre.
    static constexpr float ActivityIndicatorBarStroke = 3.5f;
    static constexpr float ActivityIndicatorBarInner = 8.0f;
    static constexpr float ActivityIndicatorBarOuter = 16.0f;
    static constexpr Motion ToggleMotion{0.2f, Engine::Ease::OutCubic};
    static constexpr Motion CheckMotion{0.15f, Engine::Ease::OutQuad};
    // A button growing or shrinking in place (SizeUp / SizeDown).
    static constexpr Motion SizeMotion{0.15f, Engine::Ease::OutQuad};
    static constexpr float SizeUpScale = 1.1f;
    // A pressed button shrinks to this much of its size (PressMotion in, the same back out).
    static constexpr float PressedScale = 0.94f;
    // The extra margin of an arrow button's touch area around its picture, each side.
    static constexpr float ArrowTouchMargin = 30.0f;

    // ----- Choice lists (a modal sheet of rows to choose from: reminders, calendars, colours, offices)
    // The sheet's title above the rows, one row, and how many rows show before the list scrolls (a half
    // row more shows that it does).
    static constexpr float ChoiceListTitleHeight = 120.0f;
    static constexpr float ChoiceCellHeight = 140.0f;
    static constexpr float ChoiceListVisibleRows = 7.5f;
    // A row's colour circle and trailing check mark, and the gap between the parts of a row.
    static constexpr float ChoiceCellCircleSize = 48.0f;
    static constexpr float ChoiceCellCheckSize = 60.0f;
    static constexpr float ChoiceCellGap = 32.0f;
    static constexpr Color ChoiceCellCheck = Accent;
    static constexpr Color ChoiceCellPressed = GroupedBackground;
    // The row the arrow keys have reached.
    static constexpr Color ChoiceCellHighlight = Accent.WithAlpha(0.08f);
    // The rows come in one after another: each starts this much later than the one above it, rising
    // this far as it fades in; a check mark pops in from this share of its size.
    static constexpr float ChoiceCellShowDelay = 0.04f;
    static constexpr Motion ChoiceCellShow{0.25f, Engine::Ease::OutCubic};
    static constexpr float ChoiceCellShowRise = 24.0f;
    static constexpr Motion ChoiceCellCheckMotion = CheckMotion;
    static constexpr float ChoiceCellCheckFromScale = 0.5f;
    // The break time wheels (hours, minutes) side by side, with the quick minute buttons and the
    // minute step choice under them.
    static constexpr float BreakWheelWidth = 300.0f;
    static constexpr float BreakWheelGap = 60.0f;
    static constexpr float BreakQuickButtonWidth = 180.0f;
    static constexpr float BreakQuickButtonHeight = 120.0f;
    static constexpr float BreakIntervalWidth = 300.0f;
    // Typed digits make one entry ("1", "0", "7" is 1:07) while they come within this many seconds.
    static constexpr float BreakTypingPause = 2.0f;
    // ----- The number keypad and the amount entry panel
    // Four rows of keys with gaps between them: three columns of digits and a column with the delete
    // key and the tall confirm key.
    static constexpr float TenKeyWidth = 960.0f;
    static constexpr float TenKeyKeyHeight = 140.0f;
    static constexpr float TenKeyGap = 20.0f;
    static constexpr float TenKeyRadius = 24.0f;
    static constexpr Color TenKeyFill = GroupedBackground;
    static constexpr Color TenKeyContent = TextPrimary;
    static constexpr Color TenKeyConfirmFill = Accent;
    static constexpr Color TenKeyConfirmContent = Color::White();
    static constexpr TypeStyle TenKeyDigit{64.0f, false};
    static constexpr float TenKeyIconSize = 72.0f;
    // The least room between a key's title and its edges.
    static constexpr float TenKeyLabelPadding = 16.0f;
    // The panel: its title, the amount in large type (smaller when it would not fit), the blank that
    // stands for "no amount" with the subtitle under it, then the keypad.
    static constexpr float AmountPanelTitleHeight = 80.0f;
    static constexpr float AmountPanelAmountHeight = 160.0f;
    static constexpr TypeStyle AmountPanelAmount{110.0f, true};
    static constexpr float AmountPanelSubtitleHeight = 56.0f;
    static constexpr float AmountPanelGap = 24.0f;
    static constexpr float AmountPanelBlankWidth = 240.0f;
    static constexpr float AmountPanelBlankHeight = 12.0f;
    static constexpr Color AmountPanelBlank = TextPlaceholder;
    // A settings row showing an amount: its height, and its title dark when set, grey when not.
    static constexpr float SalaryAmountItemHeight = 150.0f;
    static constexpr Color SalaryAmountItemActive = TextPrimary;
    static constexpr Color SalaryAmountItemInactive = TextPlaceholder;
    static constexpr Color SalaryAmountItemPressed = GroupedBackground;

    // ----- Navigation header and page dots
    // The status band at the top of every screen, and the navigation bar under it.
    static constexpr float StatusBarHeight = 69.6f;
    static constexpr float NavigationBarHeight = 132.0f;
    static constexpr TypeStyle NavigationTitle{46.0f, true};
    // The back button: the chevron's size and the room the previous title may take beside it.
    static constexpr float NavigationBackIconSize = 60.0f;
    static constexpr float NavigationBackWidth = 300.0f;
    static constexpr Color NavigationTint = Accent;
    // A held back button (it has no fill to darken) shows its chevron and title at this opacity.
    static constexpr float NavigationPressedAlpha = PressedContentAlpha;
    // A pushed view slides in from the right over the old one, which moves this share of the width
    // to the left and darkens by this much black; a pop plays it backwards.
    static constexpr Motion NavigationMove{0.35f, Engine::Ease::OutCubic};
    static constexpr float NavigationCoveredShift = 0.3f;
    static constexpr float NavigationCoveredDim = 0.1f;
    // The edge of a sliding view over the one below it.
    static constexpr Engine::Shadow NavigationEdgeShadow{
        Color::Black().WithAlpha(0.15f), {0.0f, 0.0f}, 24.0f};
    static constexpr float PageDotSize = 20.0f;
    static constexpr float PageDotGap = 24.0f;
    static constexpr Color PageDotNormal = TextPlaceholder;
    static constexpr Color PageDotSelected = Accent;
    // ----- Dialogs and the screen frame
    // The dialog card: its width on the 1080-unit screen, the inset of its title and message, and the gap
    // between the two.
    static constexpr float DialogWidth = 880.0f;
    static constexpr float DialogPaddingSide = 60.0f;
    static constexpr float DialogPaddingTop = 64.0f;
    static constexpr float DialogPaddingBottom = 52.0f;
    static constexpr float DialogMessageGap = 24.0f;
    // A longer message scrolls inside the card, so that the card fits on any screen.
    static constexpr float DialogMessageMaxShare = 0.5f;
    // A dialog button: a full touch target at least, taller when its title wraps.
    static constexpr float DialogButtonMinHeight = 120.0f;
    static constexpr float DialogButtonPaddingSide = 28.0f;
    static constexpr float DialogButtonPaddingVertical = 26.0f;
    // The pressed highlight sits this far inside the button, rounded so that it follows the card's
    // corners where a button meets them.
    static constexpr float DialogButtonHighlightInset = 8.0f;
    static constexpr float DialogButtonHighlightRadius = CardRadius - DialogButtonHighlightInset;
    static constexpr Color DialogButtonPressed = Color::Hex(DesignColors::Hairline);
    // The separators between a dialog's text and its buttons and between the buttons.
    static constexpr float DialogSeparator = 2.0f;
    // A dialog fades in while it grows from this much of its size.
    static constexpr Motion DialogShowMotion{0.25f, Engine::Ease::OutCubic};
    static constexpr float DialogShowScale = 0.92f;
    // The busy spinner over the whole screen.
    static constexpr float BusyIndicatorSize = 200.0f;
    // The background colour of the main screen going to a mode's colour, and back to normal.
    static constexpr Motion BackgroundColorChange{0.2f, Engine::Ease::Linear};
    static constexpr Motion BackgroundColorReturn{0.05f, Engine::Ease::Linear};

    // ----- The month calendar
    // Days of another month than the page's: their numbers and day colours, and their bars and "+N".
    static constexpr float OtherMonthNumberAlpha = 0.37f;
    static constexpr float OtherMonthBarAlpha = 0.2f;
    // A bar's title is white or the primary text colour, whichever stands out more on the bar.
    static constexpr Color BarTextLight = Color::White();
    static constexpr Color BarTextDark = TextPrimary;
    // The title's inset from the bar's start: after the rounding, or from a continued (square) start,
    // which reaches the screen's edge.
    static constexpr float BarTitleInset = 6.0f;
    static constexpr float BarTitleInsetContinued = 13.0f;
    // The "+N" pill: grey, white count, as wide as this share of its height, its text this share of it.
    static constexpr Color OverCountFill = Color::Hex(DesignColors::System[kGrey]);
    static constexpr Color OverCountText = Color::White();
    static constexpr float OverCountWidthShare = 1.2f;
    static constexpr float OverCountTextShare = 0.6f;
    // The least space between a day number and the "+N" marker beside it.
    static constexpr float OverCountGap = 4.0f;
    // The room around a "+N" count inside its pill, as a share of the pill's height.
    static constexpr float OverCountPadding = 0.5f;
    // Today: a filled accent circle behind the day number (the font-size table's mark height, grown to
    // hold two digits), its number white; it fades in and out with the page.
    static constexpr Color TodayMarkFill = Accent;
    static constexpr Color TodayMarkNumber = Color::White();
    static constexpr float TodayMarkScale = 1.25f;
    static constexpr Motion TodayMarkFade{0.2f, Engine::Ease::OutQuad};
    // The weekday names above the grid, and the line over each week row.
    static constexpr float WeekdayBarHeight = 64.0f;
    static constexpr float WeekdayTextSize = 30.0f;
    static constexpr Color CalendarRowLine = Hairline;
    // A week row's height when the page body has its preferred height.
    static constexpr float CalendarRowHeight = 227.5f;
    // The month title: its height, side margin, the room of the month number, and the share button.
    static constexpr float CalendarTitleHeight = 200.0f;
    static constexpr float CalendarTitleMargin = 40.0f;
    static constexpr float CalendarTitleNumberWidth = 200.0f;
    static constexpr float CalendarTitleButtonSize = 120.0f;
    // The main screen's bottom menu: five buttons, each an icon over its title.
    static constexpr float BottomMenuHeight = 180.0f;
    static constexpr float BottomMenuIconSize = 64.0f;
    static constexpr float BottomMenuIconTop = 30.0f;
    static constexpr float BottomMenuTextSize = 30.0f;
    static constexpr Color BottomMenuTint = TextPrimary;
    // The selected day: a soft rounded frame in the accent (the stamping colour while stamping).
    static constexpr float SelectedFrameRadius = 24.0f;
    static constexpr float SelectedFrameStroke = 4.0f;
    static constexpr float SelectedFrameFillAlpha = 0.08f;
    static constexpr float SelectedFrameInset = 4.0f;
    static constexpr Motion SelectionShow{0.2f, Engine::Ease::OutQuint};
    static constexpr Motion SelectionHide{0.2f, Engine::Ease::Linear};
    // A hidden mark starts its fade-out from this opacity.
    static constexpr float SelectionHideFrom = 0.6f;
    static constexpr auto kInputShift = static_cast<std::size_t>(Marrowgate::Data::ColorName::INPUT_SHIFT);
    static constexpr Color InputShiftAccent = Color::Hex(DesignColors::System[kInputShift]);
    // The shift stamping panel: a sheet over the screen's foot with a bar of buttons (close, lift the
    // page, shift settings) over a grid of template cells, two to a column, that scrolls sideways.
    static constexpr float StampBarHeight = 120.0f;
    static constexpr float StampBarButtonSize = 100.0f;
    static constexpr float StampBarIconInset = 22.0f;
    static constexpr float StampCellWidth = 240.0f;
    static constexpr float StampCellHeight = 170.0f;
    static constexpr float StampCellGap = 20.0f;
    static constexpr float StampCellRadius = 24.0f;
    static constexpr float StampCellBarWidth = 12.0f;
    static constexpr float StampCellPadding = 20.0f;
    static constexpr float StampCellTitleSize = 38.0f;
    static constexpr float StampCellDetailSize = 28.0f;
    static constexpr float StampPanelPadding = 30.0f;
    static constexpr float StampPanelHeight =
        StampBarHeight + 2.0f * StampCellHeight + StampCellGap + 2.0f * StampPanelPadding;
    static constexpr Color StampCellBackground = GroupedBackground;
    static constexpr Color StampCellPressed = Hairline;
    static constexpr Motion StampPanelShow{0.35f, Engine::Ease::OutCubic};
    static constexpr Motion StampPanelClose{0.25f, Engine::Ease::InCubic};
    // Cells slide up into place one after another.
    static constexpr Motion StampCellAppear{0.25f, Engine::Ease::OutCubic};
    static constexpr float StampCellAppearDelay = 0.1f;
    static constexpr float StampCellAppearRise = 60.0f;
    // The running dashes from the panel to the selected day.
    static constexpr float StampLineWidth = 6.0f;
    static constexpr float StampLineDash = 24.0f;
    static constexpr float StampLineRepeat = 48.0f;
    // Dash offset per frame, as a fraction of the repeat length.
    static constexpr float StampLineSpeed = 0.05f;

    // The date picker calendar: a title row with the month and its arrows, the weekday names, six rows
    // of day cells; a selected day is a filled accent disc with a white number, a refused day a pale
    // grey disc with a placeholder number; a plate is a small rounded label under the number.
    static constexpr auto kPink = static_cast<std::size_t>(Marrowgate::Data::ColorName::PINK);
    static constexpr auto kCalcurateSalary =
        static_cast<std::size_t>(Marrowgate::Data::ColorName::CALCURATE_SALARY);
    static constexpr float DatePickerTitleHeight = 120.0f;
    static constexpr TypeStyle DatePickerTitle{50.0f, true};
    static constexpr float DatePickerWeekdayHeight = 64.0f;
    static constexpr float DatePickerCellHeight = 112.0f;
    static constexpr float DatePickerDiscSize = 92.0f;
    static constexpr float DatePickerNumberSize = 40.0f;
    static constexpr float DatePickerOtherMonthAlpha = 0.5f;
    static constexpr float DatePickerArrowSize = 96.0f;
    static constexpr Color DatePickerSelectedFill = Accent;
    static constexpr Color DatePickerSelectedNumber = Color::White();
    static constexpr Color DatePickerRefusedFill = GroupedBackground;
    static constexpr Color DatePickerRefusedNumber = TextPlaceholder;
    static constexpr float DatePickerPlateHeight = 30.0f;
    static constexpr float DatePickerPlateTextSize = 20.0f;
    static constexpr float DatePickerPlateRadius = 8.0f;
    static constexpr Color DatePickerStartPlate = Accent;
    static constexpr Color DatePickerEndPlate = Color::Hex(DesignColors::System[kPink]);
    static constexpr Color DatePickerPaydayPlate = Color::Hex(DesignColors::System[kCalcurateSalary]);
    static constexpr Color DatePickerPlateText = Color::White();
    static constexpr Motion DatePickerSelect{0.15f, Engine::Ease::OutQuad};
    // The editor's panels: rows of the period panel (a caption over the date and the time), the
    // wheels' buttons, the repeat cells (they appear one after another, CellDelay apart).
    static constexpr float PeriodRowHeight = 140.0f;
    static constexpr float EditorCaptionHeight = 56.0f;
    static constexpr TypeStyle PeriodCaption{34.0f, true};
    static constexpr TypeStyle PeriodValue{46.0f, false};
    static constexpr TypeStyle EditorValueSmall{32.0f, false};
    static constexpr float EditorRowRadius = 24.0f;
    static constexpr Color EditorRowSelected = Color::Hex(DesignColors::System[kBlue], 0.1f);
    static constexpr Color EditorValueSelected = Accent;
    static constexpr float EditorWheelButtonWidth = 180.0f;
    static constexpr float EditorWheelButtonHeight = 120.0f;
    static constexpr float EditorGuideHeight = 120.0f;
    static constexpr float RepeatCellHeight = 130.0f;
    static constexpr float RepeatCellDelay = 0.04f;
    static constexpr Motion RepeatCellAppear{0.2f, Engine::Ease::OutCubic};
    static constexpr Motion RepeatDetailChange{0.2f, Engine::Ease::OutCubic};
    static constexpr float CheckMarkSize = 56.0f;
    // ----- Event editor
    // A full-height sheet below the status band: a header bar in the event's colour with the save
    // button, the row of palette circles, the scrolling rows, the close button at the foot.
    static constexpr float EditorTopGap = 24.0f;
    static constexpr float EditorHeaderHeight = 150.0f;
    static constexpr TypeStyle EditorHeaderTitle{46.0f, true};
    static constexpr float EditorSaveWidth = 240.0f;
    static constexpr float EditorSaveHeight = 100.0f;
    static constexpr float EditorSaveRadius = 50.0f;
    static constexpr Color EditorHeaderText = Color::White();
    static constexpr Color EditorSaveFill = Color::White().WithAlpha(0.25f);
    static constexpr float EditorPaletteHeight = 170.0f;
    static constexpr float EditorPaletteCircle = 100.0f;
    static constexpr float EditorPaletteRing = 7.0f;
    static constexpr Color EditorPaletteRingColor = TextPrimary;
    static constexpr float EditorRowHeight = 150.0f;
    static constexpr float EditorTitleRowHeight = 170.0f;
    static constexpr float EditorPeriodRowHeight = 200.0f;
    static constexpr float EditorCaptionWidth = 300.0f;
    static constexpr TypeStyle EditorCaption{36.0f, false};
    static constexpr TypeStyle EditorValue{44.0f, false};
    static constexpr TypeStyle EditorPeriodMain{56.0f, true};
    static constexpr TypeStyle EditorPeriodSub{36.0f, false};
    static constexpr float EditorCalendarCircle = 48.0f;
    static constexpr float EditorCheckSize = 56.0f;
    static constexpr float EditorStrikeLine = 3.0f;
    // A row whose panel is open or whose text is being edited.
    static constexpr Color EditorRowHighlight = GroupedBackground;
    static constexpr Color EditorDeleteText = NoticeDestructive;
    static constexpr Motion EditorRowSlide{0.2f, Engine::Ease::OutCubic};
    // The memo panel: a sheet with a multi-line field that starts editing by itself after a moment.
    static constexpr float MemoPanelHeight = 900.0f;
    static constexpr double MemoAutoEditDelay = 0.5;
    // The pay rule editor: its rows (a title on the left, the value on the right, the value grey while the
    // part is off), the gap between rows, the on/off switch, check boxes and radio buttons in its panels,
    // the delete button, and the slide of the rows only an hourly wage uses.
    static constexpr float PayRowGap = 20.0f;
    static constexpr float PayRowInset = 40.0f;
    static constexpr float PaySwitchWidth = 150.0f;
    static constexpr float PaySwitchHeight = 90.0f;
    static constexpr float PayChoiceSize = 64.0f;
    static constexpr float PayUnitWidth = 120.0f;
    static constexpr Color PayValueOn = TextPrimary;
    static constexpr Color PayValueOff = TextSecondary;
    static constexpr Color PayDeleteText = NoticeDestructive;
    static constexpr Color PayFieldFill = Color::White();
    static constexpr Motion PayRowSlide{0.25f, Engine::Ease::OutCubic};

    // ----- The salary screen
    // The screen's side margin, the rows of its summary card, its payday cells and the detail tables.
    static constexpr float SalaryMargin = 40.0f;
    // The header in the salary colour (the main canvas's status band takes the same colour).
    static constexpr Color SalaryHeaderFill = Color::Hex(
        DesignColors::System[static_cast<std::size_t>(Marrowgate::Data::ColorName::CALCURATE_SALARY)]);
    static constexpr Color SalaryHeaderTint = TextPrimary;
    static constexpr float SalaryControlRowHeight = 140.0f;
    static constexpr float SalaryArrowWidth = 120.0f;
    static constexpr float SalarySegmentWidth = 600.0f;
    static constexpr float SalarySummaryHeadHeight = 70.0f;
    static constexpr float SalarySummaryRowHeight = 100.0f;
    static constexpr float SalaryLabelWidth = 380.0f;
    static constexpr TypeStyle SalaryHead{32.0f, false};
    static constexpr TypeStyle SalaryValue{44.0f, true};
    static constexpr TypeStyle SalaryLabel{38.0f, false};
    static constexpr float SalaryCellHeight = 190.0f;
    static constexpr float SalaryCellGap = 20.0f;
    static constexpr TypeStyle SalaryCellTitle{42.0f, true};
    static constexpr TypeStyle SalaryCellDetail{34.0f, false};
    static constexpr TypeStyle SalaryCellAmount{52.0f, true};
    static constexpr Color SalaryCardFill = Background;
    static constexpr Color SalaryCellPressed = GroupedBackground;
    static constexpr float SalaryTableTitleHeight = 100.0f;
    static constexpr float SalaryTableRowHeight = 90.0f;
    static constexpr TypeStyle SalaryTableTitle{40.0f, true};
    static constexpr TypeStyle SalaryTableText{34.0f, false};
    // The "until today" line under the last row worked so far.
    static constexpr float SalaryUntilTodayLine = 4.0f;
    static constexpr Color SalaryUntilTodayLineColor = Accent;
    // The year chart: its height, the bars' share of a month's width and their rounding.
    static constexpr float SalaryChartHeight = 460.0f;
    static constexpr float SalaryChartBarShare = 0.6f;
    static constexpr float SalaryChartBarRadius = BarRadius;
    static constexpr TypeStyle SalaryChartText{28.0f, false};
    // One colour per office in the stacked bars, in office order, repeating after the last.
    static constexpr std::array<Color, 6> SalaryChartOfficeColors{
        Color::Hex(DesignColors::System[kBlue]),
        Color::Hex(DesignColors::System[static_cast<std::size_t>(Marrowgate::Data::ColorName::PINK)]),
        Color::Hex(DesignColors::System[kInputShift]),
        Color::Hex(
            DesignColors::System[static_cast<std::size_t>(Marrowgate::Data::ColorName::CALCURATE_SALARY)]),
        Color::Hex(DesignColors::System[kRed]),
        Color::Hex(DesignColors::System[kGrey]),
    };
    static constexpr float SalaryChartLegendHeight = 50.0f;
    // The screen fades in while it rises by this much, and fades out on closing.
    static constexpr Motion SalaryShow{0.3f, Engine::Ease::OutCubic};
    static constexpr Motion SalaryHide{0.2f, Engine::Ease::OutCubic};
    static constexpr float SalaryShowRise = 80.0f;
    // The shift list: rows with a colour bar, the times (or the whole-day mark), name and workplace; its
    // tool row (delete mode, sort) under the rows.
    static constexpr float ShiftItemHeight = 170.0f;
    static constexpr float ShiftColorBarWidth = 12.0f;
    static constexpr float ShiftColorBarHeight = 110.0f;
    static constexpr float ShiftTimesWidth = 170.0f;
    static constexpr float ShiftAlarmIconSize = 44.0f;
    static constexpr float ShiftDeleteWidth = 200.0f;
    static constexpr float ShiftDeleteHeight = 96.0f;
    static constexpr float SettingToolHeight = 130.0f;
    static constexpr Motion ShiftDeleted{0.3f, Engine::Ease::OutCubic};
    // The sort panel: the lifted row grows a little and casts a shadow; the rows it passes glide aside.
    static constexpr float SortLiftScale = 1.02f;
    static constexpr Motion SortLift{0.15f, Engine::Ease::OutQuad};
    static constexpr Motion SortPass{0.2f, Engine::Ease::OutCubic};
    static constexpr Color SortShadow = Color::Hex(DesignColors::TextPrimary, 0.3f);
    static constexpr float SortShadowOffset = 8.0f;
    static constexpr float SortShadowBlur = 32.0f;
    static constexpr Color SortFocus = Color::Hex(DesignColors::System[kBlue], 0.1f);

    // ----- First-run setup
    // The setup sheet's rows and its step heading; a row's title stays grey until it holds a choice.
    static constexpr float SetupRowHeight = 150.0f;
    static constexpr float SetupHeadingHeight = 120.0f;
    static constexpr Color SetupPendingText = TextSecondary;
    static constexpr Color SetupChosenText = TextPrimary;
    // The Next and Complete buttons: a filled accent pill under the rows.
    static constexpr float SetupActionHeight = 140.0f;
    static constexpr float SetupActionRadius = 70.0f;
    static constexpr Color SetupActionFill = Accent;
    // The second step slides in from the right as the first slides out.
    static constexpr Motion SetupStepSlide{0.35f, Engine::Ease::OutCubic};
    // The landing page's text size choice: one round sample per size, the chosen one filled.
    static constexpr float LandingSampleSize = 150.0f;
    static constexpr float LandingSampleGap = 36.0f;
    static constexpr float LandingPreviewHeight = 240.0f;
    static constexpr Color LandingSampleFill = GroupedBackground;
    static constexpr Color LandingSampleChosen = Accent;

    // The settings menu and the calendar settings: white rows 150 high in groups on the grouped
    // background, 60 apart, titles 60 in, values in secondary grey before a 40 chevron, section heads
    // over a group; the calendar visibility rows carry a 48 colour circle (a 4 ring when hidden).
    static constexpr float SettingRowHeight = 150.0f;
    static constexpr float SettingGroupGap = 60.0f;
    static constexpr float SettingSectionHeadHeight = 100.0f;
    static constexpr float SettingChevronSize = 40.0f;
    static constexpr float SettingValueWidth = 520.0f;
    static constexpr float SettingCircleSize = 48.0f;
    static constexpr float SettingCircleStroke = 4.0f;
    static constexpr float SettingVersionHeight = 140.0f;
    static constexpr Color SettingRowFill = Background;
    static constexpr Color SettingRowPressed = GroupedBackground;
    static constexpr Color SettingListBackground = GroupedBackground;
    static constexpr Color SettingValueText = TextSecondary;
    static constexpr Color SettingChevron = TextPlaceholder;
    // The holiday style choices picture a holiday: a small grouped-grey day with its number in RED,
    // with (style 1) or without (style 0) a RED bar under it.
    static constexpr float SettingStylePictureWidth = 200.0f;
    static constexpr float SettingStylePictureHeight = 110.0f;
    static constexpr float SettingStylePictureRadius = 16.0f;
    static constexpr float SettingStylePictureNumber = 44.0f;
    static constexpr float SettingStylePictureBarHeight = 24.0f;
    // ----- First-use hints: a rounded balloon in the accent with white text, its small tail at the tip
    // that points at the control. It wraps its text at the largest width, and it keeps the margin from
    // the screen's edges whatever the text and its size.
    static constexpr Color TutorialHintFill = Accent;
    static constexpr Color TutorialHintText = Color::White();
    static constexpr TypeStyle TutorialHintType{40.0f, false};
    static constexpr float TutorialHintMaxWidth = 760.0f;
    static constexpr float TutorialHintPaddingX = 40.0f;
    static constexpr float TutorialHintPaddingY = 28.0f;
    static constexpr float TutorialHintRadius = 28.0f;
    static constexpr float TutorialHintTailWidth = 44.0f;
    static constexpr float TutorialHintTailHeight = 22.0f;
    // From the balloon's pointing end to the middle of its tail.
    static constexpr float TutorialHintTailInset = 72.0f;
    static constexpr float TutorialHintScreenMargin = 32.0f;
    static constexpr Engine::Shadow TutorialHintShadow{Color::Black().WithAlpha(0.2f), {0.0f, 6.0f}, 16.0f};
    // Appearing: fades in while it grows from this size towards its tip.
    static constexpr float TutorialHintShowFromScale = 0.85f;
    static constexpr Motion TutorialHintShow{0.3f, Engine::Ease::OutBack};
    // The question cards of the calendar settings: white cards with the question, a picture line and a
    // Yes / No pair; an answered card fades and folds away together with the gap under it.
    static constexpr float TutorialCardMarginHeight = 32.0f;
    static constexpr float TutorialCardPadding = 48.0f;
    static constexpr float TutorialCardButtonHeight = 120.0f;
    static constexpr float TutorialCardButtonGap = 24.0f;
    static constexpr float TutorialCardIconSize = 72.0f;
    static constexpr Color TutorialCardNoFill = GroupedBackground;
    static constexpr Color TutorialCardYesFill = Accent;
    static constexpr Motion TutorialCardHide{0.3f, Engine::Ease::OutCubic};

    // Straight blend of two colours, t in 0..1; the ends are the colours exactly.
    static constexpr Color Mix(const Color& from, const Color& to, float t) {
        if (t <= 0.0f) {
            return from;
        }
        if (t >= 1.0f) {
            return to;
        }
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // ----- Applying the design to the engine's widgets
    // The primary text colour.
    static void Apply(Engine::TextLabel& label);
    // The role's size and weight, and the primary text colour.
    static void Apply(Engine::TextLabel& label, TextStyle style);
    // The grouped-background fill, the text colours, the selection and the caret.
    static void Apply(Engine::InputField& field);
};

} // namespace Talvorn::Ui
