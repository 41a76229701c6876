#include "KorvantUI/framework/DialogTemplate.h"

#include "KorvantUI/framework/DialogHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include <cmath>
#include <map>

namespace {

constexpr const char* controlIdProperty = "korvantControlId";

std::map<int, const DialogTemplate*>& templates() {
    static std::map<int, const DialogTemplate*> registered;
    return registered;
}

QWidget* makeControl(const DialogControlRow& row, QWidget& dialog) {
    QString text = row.textId || !row.text ? DialogHelpers::libraryText(row.textId)
                                           : QString::fromUtf16(row.text);
    switch (row.kind) {
    case DialogControlKind::staticText:
        return new QLabel(text, &dialog);
    case DialogControlKind::edit:
        return new QLineEdit(text, &dialog);
    case DialogControlKind::button:
        return new QPushButton(text, &dialog);
    case DialogControlKind::checkBox:
        return new QCheckBox(text, &dialog);
    case DialogControlKind::comboBox:
        return new QComboBox(&dialog);
    case DialogControlKind::groupBox:
        return new QGroupBox(text, &dialog);
    case DialogControlKind::list:
        return new QListWidget(&dialog);
    case DialogControlKind::placeholder: {
        auto* placeholder = new QWidget(&dialog);
        placeholder->setObjectName("VantrixControl");
        placeholder->setWindowTitle(text);
        return placeholder;
    }
    }
    return nullptr;
}

} // namespace

void DialogTemplates::add(const DialogTemplate& layout) {
    templates()[layout.id] = &layout;
}

void DialogTemplates::remove(int id) {
    templates().erase(id);
}

const DialogTemplate* DialogTemplates::find(int id) {
    auto found = templates().find(id);
    return found == templates().end() ? nullptr : found->second;
}

QRect DialogTemplates::toPixels(const QFont& font, int x, int y, int width, int height) {
    QFontMetrics metrics(font);
    // The base units as the dialog manager takes them: the average width of the 52 letters,
    // rounded, and the font's height.
    double baseX = std::round(
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0);
    double baseY = metrics.height();
    auto across = [baseX](int units) { return static_cast<int>(std::lround(units * baseX / 4)); };
    auto down = [baseY](int units) { return static_cast<int>(std::lround(units * baseY / 8)); };
    return QRect(across(x), down(y), across(width), down(height));
}

void DialogTemplates::build(const DialogTemplate& layout, QWidget& dialog) {
    if (layout.captionId)
        dialog.setWindowTitle(DialogHelpers::libraryText(layout.captionId));
    for (const DialogControlRow& row : layout.controls) {
        QWidget* control = makeControl(row, dialog);
        setControlId(*control, row.id);
        control->setGeometry(toPixels(dialog.font(), row.x, row.y, row.width, row.height));
    }
    dialog.resize(toPixels(dialog.font(), 0, 0, layout.width, layout.height).size());
}

int DialogTemplates::controlId(const QWidget& control) {
    return control.property(controlIdProperty).toInt();
}

void DialogTemplates::setControlId(QWidget& control, int id) {
    control.setProperty(controlIdProperty, id);
}

QWidget* DialogTemplates::findControl(const QWidget& dialog, int id) {
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (controlId(*child) == id)
            return child;
    return nullptr;
}
