/*
 * Keeps the shown colour, the reported colour and a changed flag in step. A click rebuilds the
 * popup and opens it; a swatch or the colour dialog then leads to UpdateColor, which records the
 * pick and signals it. Pages fill the button through loadColor, which emits nothing.
 */
#include "Korvant3D/pages/CColorBtn.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/pages/RecentColors.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/framework/ColorSwatchGrid.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "platform/ui/ColorDialogWindow.h"

#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <list>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t moreColorsText = 5001;
constexpr std::uint32_t recentColorsTitle = 6054;
constexpr int faceSize = 16;

template <class Colours> std::vector<QColor> swatchColours(const Colours& colours) {
    std::vector<QColor> swatches;
    for (std::uint32_t colour : colours)
        swatches.push_back(ColorRef::toQColor(colour));
    return swatches;
}

} // namespace

CColorBtn::CColorBtn(QWidget* parent) : QToolButton(parent), popup_(new QMenu(this)) {
    // Builds the icon, so that the button has a face before a page loads a colour.
    SetColor(0);
    connect(this, &QToolButton::clicked, this, &CColorBtn::OnShowColorPopup);
}

void CColorBtn::SetColor(std::uint32_t colour) {
    colour_ = colour;
    QPixmap face(faceSize, faceSize);
    face.fill(ColorRef::toQColor(colour));
    setIcon(QIcon(face));
}

// Clearing the flag here lets a page that reloads its values start unmodified, whatever was picked
// before.
void CColorBtn::loadColor(std::uint32_t colour) {
    SetColor(colour);
    reportedColour_ = colour;
    changed_ = false;
}

void CColorBtn::UpdateColor(std::uint32_t colour) {
    SetColor(colour);
    RecentColors::program().add(colour);
    // The comparison has to come before reportedColour_ is overwritten. A pick raises the flag but
    // never lowers it: loaded with 0x0000FF, then picked as 0xFF0000 and again as 0x0000FF, the
    // button still counts as changed.
    if (colour != reportedColour_)
        changed_ = true;
    reportedColour_ = colour;
    // Sent last, so that a connected slot already reads the new colour and flag.
    Q_EMIT colorUpdated(DialogTemplates::controlId(*this));
}

void CColorBtn::OnShowColorPopup() {
    fillPopup();
    popup_->popup(mapToGlobal(rect().bottomLeft()));
}

void CColorBtn::fillPopup() {
    popup_->clear();
    // Clearing the menu deletes the old widget action and with it the panel and its grids, so the
    // pointers are reset at once. recentGrid_ stays null when there are no recent colours.
    paletteGrid_ = recentGrid_ = nullptr;
    auto* panel = new QWidget(popup_);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(2, 2, 2, 2);
    paletteGrid_ = new ColorSwatchGrid(swatchColours(RecentColors::systemPalette), columns, panel);
    rows->addWidget(paletteGrid_);
    const std::list<std::uint32_t>& recent = RecentColors::program().colours();
    if (!recent.empty()) {
        rows->addWidget(
            new QLabel(QString::fromStdU16String(EngineStrings::text(recentColorsTitle)), panel));
        recentGrid_ = new ColorSwatchGrid(swatchColours(recent), columns, panel);
        rows->addWidget(recentGrid_);
    }
    for (ColorSwatchGrid* grid : {paletteGrid_, recentGrid_}) {
        if (!grid)
            continue;
        // A pick closes the popup first, as a menu item would.
        connect(grid, &ColorSwatchGrid::picked, this, [this](const QColor& colour) {
            popup_->close();
            UpdateColor(ColorRef::fromQColor(colour));
        });
    }
    auto* swatches = new QWidgetAction(popup_);
    // The action takes ownership of the panel, so the next clear() frees it together with the
    // grids.
    swatches->setDefaultWidget(panel);
    popup_->addAction(swatches);
    popup_->addSeparator();
    connect(popup_->addAction(QString::fromStdU16String(EngineStrings::text(moreColorsText))),
            &QAction::triggered, this, &CColorBtn::pickFromColorDialog);
}

void CColorBtn::pickFromColorDialog() {
    // The dialog starts from the shown colour; without a choice nothing is recorded or signalled.
    if (std::optional<std::uint32_t> chosen = ColorDialogWindow::choose(colour_))
        UpdateColor(*chosen);
}
