#include "KorvantCore/displays/ui/DropDownListBox.h"

#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/NwDropDownList.h"

#include <QFont>
#include <QRect>
#include <QString>

DropDownListBox* DropDownListBox::open(NwDropDownList& list, QWidget& window, const QRect& place) {
    if (list.items().empty() || list.isClass())
        return nullptr;
    auto* box = new DropDownListBox(list, window);
    // The box keeps the height of its style; its bottom goes where the place's is.
    const int height = box->sizeHint().height();
    box->setGeometry(place.left(), place.bottom() + 1 - height, place.width(), height);
    box->show();
    box->showPopup();
    return box;
}

DropDownListBox::DropDownListBox(NwDropDownList& list, QWidget& window)
    : QComboBox(&window), list_(list), watch_({&list}) {
    setObjectName(QString::number(controlId));
    setFont(QFont(QString::fromLatin1(DisplayStyle::fontFamily(DisplayStyle::smallFont)),
                  DisplayStyle::fontPointSize(DisplayStyle::smallFont)));
    for (const std::string& item : list.items())
        addItem(QString::fromStdString(item));
    // Nothing is chosen until the user chooses.
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &DropDownListBox::choose);
}

void DropDownListBox::choose(int index) {
    if (watch_.allThere()) {
        list_.setSelection(index + 1);
        list_.propagateToDerivatives();
    }
    deleteLater();
}

void DropDownListBox::hidePopup() {
    QComboBox::hidePopup();
    // A choice comes right after the entries close, within the same event; a cancelled box
    // goes all the same.
    deleteLater();
}
