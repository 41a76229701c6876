#include "KorvantUI/framework/DialogHelpers.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QLabel>
#include <QString>

QString DialogHelpers::libraryText(std::uint32_t number) {
    const std::u16string* text = number ? DialogIF::LoadString(number) : nullptr;
    return text ? QString::fromStdU16String(*text) : QString();
}

bool DialogHelpers::FillComboBoxFromStringResource(QWidget& dialog, int comboId) {
    auto* combo = qobject_cast<QComboBox*>(DialogTemplates::findControl(dialog, comboId));
    if (!combo)
        return false;
    const std::u16string* text = DialogIF::LoadString(static_cast<std::uint32_t>(comboId));
    if (!text)
        return true;
    combo->addItems(comboItems(QString::fromStdU16String(*text)));
    return true;
}

QStringList DialogHelpers::comboItems(const QString& text) {
    return text.split(';', Qt::SkipEmptyParts);
}

void DialogHelpers::ShowSelectionHelpText(const QComboBox& combo, QLabel& hint) {
    int selected = combo.currentIndex();
    if (selected < 0)
        return;
    if (const std::u16string* text =
            DialogIF::LoadString(firstDistributionHint + static_cast<std::uint32_t>(selected)))
        hint.setText(QString::fromStdU16String(*text));
}

QColor DialogHelpers::ContrastTextColor(const QColor& background) {
    int red = background.red();
    int green = background.green();
    int blue = background.blue();
    int luminance = (299 * red + 587 * green + 114 * blue) / 1000;
    int complement = (255000 - 299 * red - 587 * green - 114 * blue) / 1000;
    // Sums below 382.5 are dark grounds.
    bool dark = 2 * (red + green + blue) < 765;
    bool white = dark ? luminance < complement : !(complement < luminance);
    return white ? QColor(Qt::white) : QColor(Qt::black);
}
