// The messages of the 3D dialogs: a text of the engine's table with its "%" placeholders filled
// in order, shown in the core's message box or written to the main window's status bar.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

class KORVANT_3D_API DialogMessage {
public:
    // The text as a caption or label shows it; empty without a text.
    static QString caption(std::uint32_t number);
    // The text, UTF-8, with the texts (UTF-8) in its placeholders; empty without a text.
    static std::string text(std::uint32_t number, std::initializer_list<const char*> texts = {});
    // Shows it with the buttons and the icon of the core's message box and answers the button.
    static int show(std::uint32_t number, std::initializer_list<const char*> texts, int buttons,
                    int icon);
    // An OK-only notice.
    static void notify(std::uint32_t number, std::initializer_list<const char*> texts = {});
    // The main window's status bar; nothing without a main window.
    static void status(std::uint32_t number, std::initializer_list<const char*> texts);
};
