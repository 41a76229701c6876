#include "KorvantUI/tooldialogs/CIconsizeDialog.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Kind = DialogControlKind;
using Size = CIconsizeDialog;

constexpr int pixelsGroupId = 3600;
constexpr int lengthGroupId = 3601;

constexpr std::array<DialogControlRow, 16> iconSizeRows = {{
    {pixelsGroupId, Kind::groupBox, 0, 7, 7, 90, 50},
    {0, Kind::staticText, 0, 14, 22, 30, 8, u"Width:"},
    {Size::pixelWidthId, Kind::edit, 0, 46, 20, 44, 12},
    {0, Kind::staticText, 0, 14, 38, 30, 8, u"Height:"},
    {Size::pixelHeightId, Kind::edit, 0, 46, 36, 44, 12},
    {lengthGroupId, Kind::groupBox, 0, 104, 7, 120, 50},
    {0, Kind::staticText, 0, 111, 22, 30, 8, u"Width:"},
    {Size::lengthWidthId, Kind::edit, 0, 143, 20, 50, 12},
    {Size::widthUnitId, Kind::staticText, 0, 197, 22, 24, 8},
    {0, Kind::staticText, 0, 111, 38, 30, 8, u"Height:"},
    {Size::lengthHeightId, Kind::edit, 0, 143, 36, 50, 12},
    {Size::heightUnitId, Kind::staticText, 0, 197, 38, 24, 8},
    {0, Kind::staticText, 0, 7, 66, 60, 8, u"Scaling factor:"},
    {Size::factorId, Kind::edit, 0, 70, 64, 60, 12},
    {Size::okId, Kind::button, 0, 120, 84, 50, 14, u"OK"},
    {Size::cancelId, Kind::button, 0, 174, 84, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate iconSizeLayout{Size::templateId, 0, 231, 105, iconSizeRows};

QString length(double value) {
    return QString::asprintf("%.6g", value);
}

} // namespace

CIconsizeDialog::CIconsizeDialog(QWidget* parent, bool editable)
    : CBaseDialog(parent), editable_(editable) {
    setWindowTitle(QStringLiteral("Size"));
    DialogTemplates::add(iconSizeLayout);
    DialogTemplates::build(iconSizeLayout, *this);
    // The radios head their group boxes, in the boxes' title rows.
    auto makeRadio = [this](int id, int groupId, const QString& text) {
        QWidget* group = control(groupId);
        auto* radio = new QRadioButton(text, this);
        radio->setObjectName(QString::number(id));
        radio->setProperty("controlId", id);
        radio->move(group->x() + 8, group->y() - 2);
        radio->adjustSize();
        radio->raise();
        return radio;
    };
    pixelsRadio_ = makeRadio(pixelsRadioId, pixelsGroupId, QStringLiteral("Pixels"));
    lengthRadio_ = makeRadio(lengthRadioId, lengthGroupId, QStringLiteral("Length units"));
    auto* digits = new QIntValidator(0, 999999999, this);
    for (int id : {pixelWidthId, pixelHeightId})
        edit(id).setValidator(digits);
    connect(pixelsRadio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseMode(true);
    });
    connect(lengthRadio_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseMode(false);
    });
    for (int id : {pixelWidthId, pixelHeightId, lengthWidthId, lengthHeightId, factorId})
        connect(&edit(id), &QLineEdit::textEdited, this, [this] { recalculate(); });
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

QLineEdit& CIconsizeDialog::edit(int id) const {
    return *static_cast<QLineEdit*>(control(id));
}

QRadioButton& CIconsizeDialog::radio(int id) const {
    return *(id == pixelsRadioId ? pixelsRadio_ : lengthRadio_);
}

void CIconsizeDialog::SetValues(int width, int height, double factor, const QString& unitText) {
    edit(pixelWidthId).setText(QString::asprintf("%d", width));
    edit(pixelHeightId).setText(QString::asprintf("%d", height));
    edit(lengthWidthId).setText(length(width * factor));
    edit(lengthHeightId).setText(length(height * factor));
    edit(factorId).setText(length(factor));
    static_cast<QLabel*>(control(widthUnitId))->setText(unitText);
    static_cast<QLabel*>(control(heightUnitId))->setText(unitText);
}

void CIconsizeDialog::showEvent(QShowEvent* event) {
    CBaseDialog::showEvent(event);
    pixelsRadio_->setChecked(true);
    chooseMode(true);
    edit(pixelWidthId).setFocus();
    edit(pixelWidthId).selectAll();
    if (!editable_) {
        control(okId)->setEnabled(false);
        for (int id : {pixelWidthId, pixelHeightId, lengthWidthId, lengthHeightId, factorId})
            edit(id).setEnabled(false);
        pixelsRadio_->setEnabled(false);
        lengthRadio_->setEnabled(false);
    }
}

void CIconsizeDialog::chooseMode(bool pixels) {
    pixelMode_ = pixels;
    if (!editable_)
        return;
    edit(pixelWidthId).setEnabled(pixels);
    edit(pixelHeightId).setEnabled(pixels);
    edit(lengthWidthId).setEnabled(!pixels);
    edit(lengthHeightId).setEnabled(!pixels);
}

void CIconsizeDialog::recalculate() {
    const double factor = edit(factorId).text().toDouble();
    if (pixelMode_) {
        edit(lengthWidthId).setText(length(edit(pixelWidthId).text().toInt() * factor));
        edit(lengthHeightId).setText(length(edit(pixelHeightId).text().toInt() * factor));
        return;
    }
    // Without a length per pixel the lengths say nothing about pixels.
    if (!(factor > 0))
        return;
    auto pixels = [factor](const QString& text) {
        return QString::asprintf("%d",
                                 static_cast<int>(std::floor(text.toDouble() / factor + 0.5)));
    };
    edit(pixelWidthId).setText(pixels(edit(lengthWidthId).text()));
    edit(pixelHeightId).setText(pixels(edit(lengthHeightId).text()));
}

void CIconsizeDialog::GetValues(int& width, int& height) const {
    width = width_;
    height = height_;
}

void CIconsizeDialog::OnOK() {
    auto clamped = [](const QString& text) {
        bool valid = false;
        const long long value = text.toLongLong(&valid);
        if (!valid)
            return leastSide;
        return static_cast<int>(std::clamp<long long>(value, leastSide, mostSide));
    };
    width_ = clamped(edit(pixelWidthId).text());
    height_ = clamped(edit(pixelHeightId).text());
    accept();
}
