/*
 * Converts between metres and edit text through CVisValidEdit and PhysLength; the unit name is
 * fetched at each call, so a label follows a changed unit only when shown again.
 */
#include "Korvant3D/pages/LengthFields.h"

#include "KorvantBase/PhysLength.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/CVisValidEdit.h"

#include <QLabel>

QString LengthFields::unitName() {
    return QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
}

void LengthFields::show(CVisValidEdit& edit, QLabel* unitLabel, double metres) {
    edit.setLengthValue(metres);
    if (unitLabel)
        unitLabel->setText(unitName());
}

double LengthFields::read(const CVisValidEdit& edit) {
    return PhysLength(edit.text().toStdString().c_str());
}
