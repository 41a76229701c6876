// A modeless window with a caption, a message and a bar from 0 to a maximum, shown and painted
// as soon as it is made; destroying the object closes it. Long operations on the user-interface
// thread call processEvents at each step to keep the interface alive.
#pragma once

#include "platform/PlatformExport.h"

#include <memory>
#include <string>
#include <string_view>

class QProgressDialog;

class KORVANT_PLATFORM_API ProgressWindow {
public:
    // With `cancellable` the window offers a cancel button.
    ProgressWindow(std::u16string_view caption, std::u16string_view message, int maximum,
                   bool cancellable = false);
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;
    ~ProgressWindow();

    void setMessage(std::u16string_view message);
    // The bar runs from 0 to the maximum.
    void setMaximum(int maximum);
    void setPosition(int position);
    // Handles the pending painting and input of the process's windows.
    void processEvents();

    std::u16string message() const;
    int maximum() const;
    int position() const;
    // The user pressed the cancel button (seen once events were processed).
    bool cancelled() const;

private:
    std::unique_ptr<QProgressDialog> dialog_;
};
