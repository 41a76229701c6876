/*
 * Builds a button whose pop-up offers swatches, a colour dialog and an optional automatic entry.
 * All of these end in UpdateColor(), which marks a pick, shows the colour and emits the signal,
 * whereas WriteBox() shows a colour without counting as a pick. PickColorFromDialog() later uses
 * up that mark to set the inherit button's change flag.
 */
#include "KorvantUI/framework/CmyColorButton.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/ColorSwatchGrid.h"
#include "KorvantUI/framework/DialogIF.h"

#include <QAction>
#include <QColorDialog>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

constexpr std::uint32_t moreColoursText = 3505;
constexpr std::uint32_t iconColoursTitle = 1204;
constexpr int faceSize = 16;

QString colourButtonText(std::uint32_t id) {
    const std::u16string* text = DialogIF::LoadString(id);
    return text ? QString::fromStdU16String(*text) : QString();
}

std::vector<QColor> iconColoursOfCore() {
    std::vector<QColor> colours;
    VantrixAPI* api = DialogIF::facade();
    int count = 0;
    // Without a facade or a palette the list stays empty, and buildPopup() then leaves out the
    // second grid and its title.
    const std::uint32_t* palette = api ? api->IconEditorGetColorPalette(count) : nullptr;
    for (int i = 0; palette && i < count; ++i)
        colours.push_back(CmyColorButton::fromCoreColour(palette[i]));
    return colours;
}

std::vector<QColor> standardColours() {
    std::vector<QColor> colours;
    for (int i = 0; i < 48; ++i)
        colours.push_back(QColorDialog::standardColor(i));
    return colours;
}

} // namespace

QColor CmyColorButton::fromCoreColour(std::uint32_t colour) {
    // 0x00FF8000 gives red 0, green 128 and blue 255. Bits above the lowest 24 are dropped, and
    // toCoreColour() leaves them 0, so alpha does not survive the round trip.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::uint32_t CmyColorButton::toCoreColour(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

CmyColorButton::CmyColorButton(QWidget* parent)
    : QToolButton(parent), documentColours_(iconColoursOfCore()) {
    // The whole button opens the menu, so a click on it does not pick a colour by itself.
    setPopupMode(QToolButton::InstantPopup);
    buildPopup();
    showColour();
}

void CmyColorButton::buildPopup() {
    auto* popup = new QMenu(this);
    auto* panel = new QWidget(popup);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(2, 2, 2, 2);
    // 48 colours in ten columns make five rows, the last with eight.
    std::vector<QColor> standard = standardColours();
    standardGrid_ = new ColorSwatchGrid(standard, columns, panel);
    rows->addWidget(standardGrid_);
    connect(standardGrid_, &ColorSwatchGrid::picked, this, &CmyColorButton::UpdateColor);
    if (!documentColours_.empty()) {
        rows->addWidget(new QLabel(colourButtonText(iconColoursTitle), panel));
        documentGrid_ = new ColorSwatchGrid(documentColours_, columns, panel);
        rows->addWidget(documentGrid_);
        connect(documentGrid_, &ColorSwatchGrid::picked, this, &CmyColorButton::UpdateColor);
    }
    auto* swatches = new QWidgetAction(popup);
    swatches->setDefaultWidget(panel);
    popup->addAction(swatches);
    popup->addSeparator();
    connect(popup->addAction(colourButtonText(moreColoursText)), &QAction::triggered, this,
            &CmyColorButton::pickFromColourDialog);
    // A pick closes the pop-up as a menu item would.
    for (ColorSwatchGrid* grid : {standardGrid_, documentGrid_})
        if (grid)
            connect(grid, &ColorSwatchGrid::picked, popup, &QMenu::close);
    // setMenu() does not take ownership; the menu is deleted as a child of the button.
    setMenu(popup);
}

void CmyColorButton::pickFromColourDialog() {
    QColor chosen = QColorDialog::getColor(colour_, this, colourButtonText(moreColoursText));
    // Cancelling the dialog returns an invalid colour, and the current one is kept.
    if (chosen.isValid())
        UpdateColor(chosen);
}

void CmyColorButton::WriteBox(const QColor& colour) {
    colour_ = colour;
    showColour();
}

bool CmyColorButton::ReadChBox2(QColor& colour, const QColor* inherited,
                                const CInheritButton& inherit) const {
    // Here the inherit button's check state decides; picked_ plays no part.
    if (inherited && inherit.GetCheck()) {
        colour = *inherited;
        return false;
    }
    colour = colour_;
    return true;
}

void CmyColorButton::UpdateColor(const QColor& colour) {
    // Marked before the signal, so that a slot of colourPicked may call PickColorFromDialog()
    // straight away.
    picked_ = true;
    WriteBox(colour);
    Q_EMIT colourPicked(colour);
}

void CmyColorButton::PickColorFromDialog(CInheritButton* inherit) {
    // Without an inherit button the pick stays pending for a later call.
    if (!picked_ || !inherit)
        return;
    inherit->SetChangeFlag(true);
    picked_ = false;
}

void CmyColorButton::setAutomatic(const QString& label, const QColor& colour) {
    automaticColour_ = colour;
    // A second call reuses the entry. Its slot reads automaticColour_ when triggered, so it
    // applies the latest colour and not the first one.
    if (!automaticEntry_) {
        automaticEntry_ = new QAction(label, menu());
        // Put before the first action, which is the swatch panel.
        menu()->insertAction(menu()->actions().value(0), automaticEntry_);
        connect(automaticEntry_, &QAction::triggered, this,
                [this] { UpdateColor(automaticColour_); });
    }
    automaticEntry_->setText(label);
    // The button's colour is unchanged, but it may now match the automatic one, or no longer
    // match, and the tool tip follows that.
    showColour();
}

void CmyColorButton::showColour() {
    QPixmap face(faceSize, faceSize);
    face.fill(colour_);
    setIcon(QIcon(face));
    setToolTip(isAutomatic() && automaticEntry_ ? automaticEntry_->text() : QString());
}
