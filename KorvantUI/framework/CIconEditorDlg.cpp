/*
 * Builds the icon editor's widgets and turns what the user does in them into calls on the frame. A
 * typed name goes to nameTyped; the buttons and the "Current" box go to onCommand under their own
 * ids. The setters work the other way and fill the widgets without sending anything back, because
 * the signals connected here do not fire for setText or setChecked.
 */
#include "KorvantUI/framework/CIconEditorDlg.h"

#include "KorvantUI/framework/CIconEditorCanvas.h"
#include "KorvantUI/framework/CIconEditorFrame.h"
#include "KorvantUI/framework/CIconEditorGrid.h"
#include "KorvantUI/framework/CInheritButton.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace {

// The surfaces' places (left, top, right, bottom) in the column left of the header.
struct SurfacePlace {
    int kind;
    int id;
    QRect rect;
};
// A QRect made from two points includes both, so the first surface is 56 by 56 pixels (4 to 59).
// No surface reaches past x = 59, which leaves 8 pixels free before contentLeft.
constexpr std::array<SurfacePlace, 4> surfacePlaces = {{
    {CIconEditorCanvas::previewKind, 3318, QRect(QPoint(4, 4), QPoint(59, 59))},
    {CIconEditorCanvas::paletteKind, 3316, QRect(QPoint(4, 70), QPoint(43, 269))},
    {CIconEditorCanvas::transparencyKind, 3319, QRect(QPoint(4, 271), QPoint(43, 290))},
    {CIconEditorCanvas::colorsKind, 3320, QRect(QPoint(4, 301), QPoint(43, 335))},
}};
// The header and the canvas start right of the surfaces.
constexpr int contentLeft = 68;

} // namespace

// The frame is still in its own constructor when it creates this view, so only the reference is
// kept here; the frame is first called when a signal arrives.
CIconEditorDlg::CIconEditorDlg(CIconEditorFrame& frame)
    : QWidget(&frame), frame_(frame), number_(new QLabel(this)), name_(new QLineEdit(this)),
      current_(new QCheckBox(QStringLiteral("Current"), this)), inherit_(new CInheritButton(this)),
      info_(new QLabel(this)), previous_(new QPushButton(QStringLiteral("<"), this)),
      next_(new QPushButton(QStringLiteral(">"), this)), scroll_(new QScrollArea(this)),
      grid_(new CIconEditorGrid) {
    number_->setObjectName(QString::number(numberId));
    name_->setObjectName(QString::number(nameId));
    current_->setObjectName(QString::number(currentId));
    inherit_->setObjectName(QString::number(inheritId));
    inherit_->setCheckable(true);
    info_->setObjectName(QString::number(infoId));
    previous_->setObjectName(QString::number(previousId));
    next_->setObjectName(QString::number(nextId));
    // The grid is made without a parent; setWidget hands it to the scroll area, which owns it from
    // then on.
    scroll_->setWidget(grid_);
    scroll_->setWidgetResizable(false);

    auto* header = new QHBoxLayout;
    header->addWidget(previous_);
    header->addWidget(next_);
    header->addWidget(number_);
    header->addWidget(new QLabel(QStringLiteral("Name:"), this));
    header->addWidget(name_, 1);
    header->addWidget(current_);
    header->addWidget(inherit_);
    for (const SurfacePlace& place : surfacePlaces) {
        auto* surface = new CIconEditorCanvas(place.kind, this);
        surface->setObjectName(QString::number(place.id));
        surface->setGeometry(place.rect);
        // Kinds count from 1 and the array from 0; surface() subtracts in the same way, so the
        // table must fill all four slots.
        surfaces_[place.kind - 1] = surface;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(contentLeft, 4, 4, 4);
    layout->addLayout(header);
    layout->addWidget(info_);
    layout->addWidget(scroll_, 1);

    connect(name_, &QLineEdit::textEdited, this, [this] { frame_.nameTyped(getIconName()); });
    connect(current_, &QCheckBox::clicked, this, [this](bool checked) { currentClicked(checked); });
    connect(inherit_, &QAbstractButton::clicked, this,
            [this] { frame_.onCommand(inheritId, false); });
    connect(previous_, &QPushButton::clicked, this,
            [this] { frame_.onCommand(previousId, false); });
    connect(next_, &QPushButton::clicked, this, [this] { frame_.onCommand(nextId, false); });
}

void CIconEditorDlg::currentClicked(bool checked) {
    // The current icon cannot be made not current: another one is chosen instead.
    if (!checked) {
        // The box has already toggled when clicked arrives, so the tick is put back. setChecked
        // emits no clicked, hence no second call.
        current_->setChecked(true);
        return;
    }
    // A chosen current icon is an own value, the state setCurrent shows for own = true.
    inherit_->setChecked(false);
    frame_.onCommand(currentId, false);
}

void CIconEditorDlg::repaintSurfaces() {
    grid_->update();
    for (CIconEditorCanvas* surface : surfaces_)
        surface->update();
}

void CIconEditorDlg::setGridAreaSize(int width, int height) {
    grid_->setFixedSize(width, height);
}

void CIconEditorDlg::setIconName(const QString& name, bool editable) {
    // setText moves the cursor to the end and clears the undo history, so an equal text is left
    // alone.
    if (name_->text() != name)
        name_->setText(name);
    name_->setEnabled(editable);
}

std::string CIconEditorDlg::getIconName() const {
    std::string text = name_->text().toStdString();
    if (text.size() <= mostNameBytes)
        return text;
    // Example: if a two-byte character fills bytes 118 and 119, byte 119 is a continuation byte,
    // end drops to 118 and the whole character goes.
    std::size_t end = mostNameBytes;
    // Continuation bytes of UTF-8 are 10xxxxxx: the cut goes before the character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void CIconEditorDlg::setIconNumber(int number, int count) {
    // Icon 2 of 7 reads "Number: 2/7".
    number_->setText(QString::asprintf("%s %d/%d", "Number:", number, count));
}

void CIconEditorDlg::setCurrent(bool current, bool own) {
    current_->setChecked(current);
    inherit_->setChecked(!own);
}

void CIconEditorDlg::setInfoText(const QString& text) {
    info_->setText(text);
}
