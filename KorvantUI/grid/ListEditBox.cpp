/*
 * Sends each edit the user makes to the core and offers keys to ListBoxKeys before the line edit
 * handles them. F2 and a double click with Shift share one path, openCurrentCell. The facade and
 * the link are looked up anew for each call, and without either of them nothing is sent.
 */
#include "KorvantUI/grid/ListEditBox.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListBoxKeys.h"
#include "KorvantUI/grid/ListHost.h"
#include "platform/ui/QtText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include <string>

namespace {

// Red sits in the lowest byte: 0x000080FF gives red 255, green 128, blue 0.
QColor colourOf(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

} // namespace

ListEditBox::ListEditBox(ListHost* host, QWidget* parent) : QLineEdit(parent), host_(host) {
    // textEdited, unlike textChanged, stays silent on setText, so a text set from code is not sent
    // back to the core.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::u16string typed = fromQString(text);
        if (VantrixAPI* facade = DialogIF::facade(); facade && host_->listLink())
            facade->SetCurrentBoxValue(host_->listLink(), typed.c_str());
    });
}

void ListEditBox::setColors(std::uint32_t text, std::uint32_t background) {
    // background_ starts as 0xFFFFFFFF, which no 0x00BBGGRR value equals, so the first call takes
    // effect.
    if (background == background_)
        return;
    background_ = background;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, colourOf(text));
    colours.setColor(QPalette::Base, colourOf(background));
    setPalette(colours);
}

void ListEditBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        openCurrentCell();
        return;
    }
    if (!ListBoxKeys::forward(host_, event, Qt::ControlModifier | Qt::AltModifier))
        QLineEdit::keyPressEvent(event);
}

void ListEditBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->modifiers() & Qt::ShiftModifier)
        openCurrentCell();
    else
        QLineEdit::mouseDoubleClickEvent(event);
}

void ListEditBox::openCurrentCell() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && host_->listLink())
        facade->ListDblClick(host_->listLink());
}
