// A run of blank characters of a given pixel width in a font: the blanks of Unicode, widest
// first, each as often as it fits, ending with the narrowest when a smaller rest remains. The
// table of blanks is measured once, in the font of the first call.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>

class QFont;

class KORVANT_UI_API BlankRun {
public:
    static QString ofWidth(const QFont& font, int width);
};
