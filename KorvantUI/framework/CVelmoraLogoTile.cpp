/*
 * Takes the tile's text and colours from the shell once, at construction, and paints them on
 * request.
 */
#include "KorvantUI/framework/CVelmoraLogoTile.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantUI/framework/CTilesStartWindow.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/QtText.h"

#include <QFont>
#include <QPainter>
#include <QRect>

namespace {

constexpr const char16_t* logoMakerName = u"Quandrel";

} // namespace

// The base starts with the default name and the caller's colours. Each value the shell gives
// replaces one of them, so a logo without colours keeps the caller's.
CVelmoraLogoTile::CVelmoraLogoTile(const QColor& background, const QColor& text)
    : CWinUITile(toQString(logoMakerName), true, background, text) {
    IFrameWindowViewers* shell = DialogIF::shellServices();
    const char16_t* logo = nullptr;
    IFrameWindowViewers::Color logoBackground = IFrameWindowViewers::noColor;
    IFrameWindowViewers::Color logoText = IFrameWindowViewers::noColor;
    if (!shell || !shell->GetLogoFont(logo, logoBackground, logoText))
        return;
    if (logo && *logo)
        setName(toQString(logo));
    if (logoBackground != IFrameWindowViewers::noColor)
        setBackground(CTilesStartWindow::fromColorRef(logoBackground));
    if (logoText != IFrameWindowViewers::noColor)
        setTextColor(CTilesStartWindow::fromColorRef(logoText));
}

void CVelmoraLogoTile::paint(QPainter& painter, const QRect& rect, bool hovered) const {
    painter.fillRect(rect, shownBackground(hovered));
    // Saved so that the font and pen set here do not carry over to what the painter draws next.
    painter.save();
    QFont font = painter.font();
    font.setBold(true);
    // A tile 120 pixels high gets 40 pixel text; the minimum of 1 covers heights below 3, since
    // setPixelSize does not accept 0.
    font.setPixelSize(std::max(rect.height() / 3, 1));
    painter.setFont(font);
    painter.setPen(textColor());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, name());
    painter.restore();
}
