// The start page's tile of the maker's logo: the logo's text in a large bold face, centred,
// with the text and background colours the shell gives for the logo.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CWinUITile.h"

class KORVANT_UI_API CVelmoraLogoTile : public CWinUITile {
public:
    // Without a logo from the shell, the maker's name on the colour given.
    CVelmoraLogoTile(const QColor& background, const QColor& text);

    void paint(QPainter& painter, const QRect& rect, bool hovered) const override;
};
