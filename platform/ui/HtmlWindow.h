// Windows of the application that show HTML: a text given directly or the page behind an
// address. Each has a title by which it is found again; it lives until the user or a method
// closes it.
#pragma once

#include "platform/PlatformExport.h"

#include <string>
#include <string_view>

class QWidget;

class KORVANT_PLATFORM_API HtmlWindow {
public:
    struct Placement {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    // Makes a window around a browser (an HtmlBrowser) and shows it; the window that shows it
    // goes when it closes.
    using FrameMaker = QWidget* (*)(std::string_view title, Placement placement);
    // Closes the first window of that title among all the windows the maker's kind keeps;
    // false when none has it.
    using TitleCloser = bool (*)(std::string_view title);

    // The windows from now on; a null maker gives back the plain browser windows. Without a
    // closer, windows are closed by title among those made here.
    static void setFrameMaker(FrameMaker maker, TitleCloser closer = nullptr);

    // Shows the UTF-8 HTML text in a new window; false when no window can be shown.
    static bool showText(std::string_view title, Placement placement, std::string_view html);
    // Shows the page behind the address in a new window: a "file://" address or a path from
    // the disk, a web page read first. A page that cannot be read shows why. False when no
    // window can be shown.
    static bool showPage(std::string_view title, Placement placement, std::string_view address);
    // Closes the first open window of that title; false when none has it.
    static bool closeByTitle(std::string_view title);
    // The text an open window of that title shows, without markup; empty when none has it.
    static std::string shownText(std::string_view title);
};
