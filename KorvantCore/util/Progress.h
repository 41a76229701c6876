// The progress window of long operations on the user-interface thread: at most one window, a
// bar scaled to at most 255 steps whatever the size of the work, and a counting mode for
// operations that only know a number of steps. Each step processes the pending events of the
// user interface, so the caller must tolerate what runs meanwhile. Where no window reaches a
// screen (a batch run) none is made and nothing is processed; the positions are still kept.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

// Computes the shift s that brings the total below 200, keeps total >> s as the bar's maximum
// (and sets an open plain window's bar to it) and answers s. Callers show the amount done
// shifted right by s.
KORVANT_CORE_API int initProgressScale(std::uint64_t total);
// Remembers the position and moves the plain window's bar to it.
KORVANT_CORE_API void setProgressPercent(std::uint8_t position);
// Replaces the open window's message (a counting window also counts one step), or opens a
// plain window with the message.
KORVANT_CORE_API void showProgressText(const char16_t* message);
// Opens the counting window in place of any open one; its bar runs to the number of steps, at
// most 255.
KORVANT_CORE_API void openCountedProgress(const char16_t* message, std::uint32_t steps);
// Closes the plain window, else the counting window.
KORVANT_CORE_API void closeProgress();

// The maximum a new window's bar gets, and the position last set.
KORVANT_CORE_API int getProgressRangeMaximum();
KORVANT_CORE_API int getProgressPosition();
// The open window's bar; -1 when no window is open.
KORVANT_CORE_API int getProgressBarMaximum();
KORVANT_CORE_API int getProgressBarPosition();
