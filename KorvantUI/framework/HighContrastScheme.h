// Whether the desktop shows a high-contrast colour scheme, black or white, as Qt's palette
// tells it: such a scheme paints windows in pure black on pure white or the other way round,
// where ordinary themes keep a softer window colour.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class QPalette;

class KORVANT_UI_API HighContrastScheme {
public:
    // The application's palette.
    static bool isOn();
    static bool isOn(const QPalette& palette);
};
