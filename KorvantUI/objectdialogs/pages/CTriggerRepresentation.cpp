#include "KorvantUI/objectdialogs/pages/CTriggerRepresentation.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 3> representationPageRows = {{
    {5442, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Time axis:"},
    {CTriggerRepresentation::timeUnitId, DialogControlKind::comboBox, 0, 80, 7, 80, 60},
    {CTriggerRepresentation::graphAreaId, DialogControlKind::placeholder, 0, 7, 25, 254, 100},
}};
constexpr DialogTemplate representationPageLayout{CTriggerRepresentation::templateId, 0, 268, 130,
                                                  representationPageRows};

constexpr const char* timeUnits[] = {"seconds", "minutes", "hours", "days"};

} // namespace

CTriggerRepresentation::CTriggerRepresentation() : CBasePropertyPage(templateId) {
    DialogTemplates::add(representationPageLayout);
    setWindowTitle(QStringLiteral("Representation"));
}

QComboBox* CTriggerRepresentation::timeUnit() const {
    return qobject_cast<QComboBox*>(control(timeUnitId));
}

bool CTriggerRepresentation::OnInitDialog() {
    QComboBox* units = timeUnit();
    if (!units)
        return false;
    for (const char* unit : timeUnits)
        units->addItem(QString::fromLatin1(unit));
    connect(units, &QComboBox::activated, this, [this] {
        if (!parentCreationFailed(this))
            invokeOwnerAttribute(this, timeUnitPicked, true);
    });
    return true;
}
