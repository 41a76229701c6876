// The modal message box, spoken in the numbers of the message boxes the core was written for:
// a style (buttons and icon) goes in, the identifier of the button pressed comes out.
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <string_view>

class KORVANT_PLATFORM_API MessageBoxWindow {
public:
    // Buttons, in the low four bits of a style.
    static constexpr std::uint32_t ok = 0x0;
    static constexpr std::uint32_t okCancel = 0x1;
    static constexpr std::uint32_t abortRetryIgnore = 0x2;
    static constexpr std::uint32_t yesNoCancel = 0x3;
    static constexpr std::uint32_t yesNo = 0x4;
    static constexpr std::uint32_t retryCancel = 0x5;
    static constexpr std::uint32_t cancelTryContinue = 0x6;
    // Icons, in the next four bits; 0 shows none.
    static constexpr std::uint32_t iconStop = 0x10;
    static constexpr std::uint32_t iconQuestion = 0x20;
    static constexpr std::uint32_t iconWarning = 0x30;
    static constexpr std::uint32_t iconInformation = 0x40;
    // Modal for the whole application and brought to the front.
    static constexpr std::uint32_t taskModal = 0x2000;
    static constexpr std::uint32_t setForeground = 0x10000;

    enum Result : int {
        idOk = 1,
        idCancel = 2,
        idAbort = 3,
        idRetry = 4,
        idIgnore = 5,
        idYes = 6,
        idNo = 7,
        idTryAgain = 10,
        idContinue = 11,
    };

    // Shows the box until a button is pressed; the first button is the default. With a
    // check-box text and a state the box has a check box that starts from the state, and the
    // state receives its final setting. Closing the box answers Cancel, or OK when OK is the
    // only button; idCancel also when no window can be shown.
    static int show(std::u16string_view caption, std::u16string_view text, std::uint32_t style,
                    std::u16string_view checkBoxText, bool* checkState);
};
