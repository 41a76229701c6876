// A document window's caption: its title and its object's path joined by " - ", and the path
// shortened to the width the caption bar leaves. The path's names give way to "…" from its
// middle outwards, so that its first and last names stay longest.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QString>

class QFont;
class QFontMetrics;

class KORVANT_CORE_API WindowCaption {
public:
    static QString join(const QString& title, const QString& path, bool pathFirst);
    // Shortens the caption until it fits the width or only one name is left to shorten; a
    // width of 0 or less is no width to fit, and the caption stays.
    static void shorten(QString& caption, int width, const QFontMetrics& metrics);
    // The font in which caption bars show their text.
    static QFont captionFont();
};
