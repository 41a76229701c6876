#include "KorvantCore/units/ui/MatTokenSizeFields.h"

#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/UnitSizeIds.h"

#include <QLabel>
#include <QString>

namespace {

bool isSizeExtent(MatTokenDimensionsPage::Field field) {
    return field < MatTokenDimensionsPage::bookPntL;
}

} // namespace

MatTokenSizeFields MatTokenSizeFields::onPage(const std::function<EditChCtrl*(int)>& field,
                                              const std::function<QLabel*(int)>& text) {
    std::array<EditChCtrl*, 6> fields{};
    for (std::size_t index = 0; index < fields.size(); ++index)
        fields[index] = field(UnitSizeIds::fields[index]);
    std::array<QLabel*, 3> absolutes{};
    for (std::size_t index = 0; index < absolutes.size(); ++index)
        absolutes[index] = text(UnitSizeIds::bookingPointTexts[index]);
    return MatTokenSizeFields(fields, absolutes);
}

double MatTokenSizeFields::value(Field field) const {
    EditChCtrl* control = fields_[field];
    if (!control)
        return 0;
    double number = 0;
    // Extents are typed in the length unit in effect, booking points as fractions.
    if (isSizeExtent(field))
        control->ReadBoxLength(number);
    else
        control->ReadBoxDouble(number);
    return number;
}

bool MatTokenSizeFields::own(Field field) const {
    EditChCtrl* control = fields_[field];
    return control && control->GetChangeFlag();
}

void MatTokenSizeFields::show(Field field, double value, bool own) {
    EditChCtrl* control = fields_[field];
    if (!control)
        return;
    if (isSizeExtent(field)) {
        control->WriteChBoxLength(value, own);
        return;
    }
    control->WriteBoxNumber(value);
    control->SetChangeFlag(own);
}

void MatTokenSizeFields::showAbsolute(Field bookingPoint, const std::string& text) {
    if (QLabel* label = absolutes_[bookingPoint - bookPntL])
        label->setText(QString::fromStdString(text));
}

void MatTokenSizeFields::showMessage(const char* text) {
    showRefusal(text);
}

void MatTokenSizeFields::showRefusal(const char* text) {
    showMessageUtf8(text, buttonsOk, iconError);
}
