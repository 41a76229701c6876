/*
 * Builds the check box dialog's attributes page from a value list and a control method field. Both
 * controls must be created before the list gets its two entries; if either fails, initialization
 * stops there.
 */
#include "KorvantUI/objectdialogs/pages/CNwCheckboxData.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

constexpr std::array<DialogControlRow, 4> checkboxDataRows = {{
    {7841, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"Value:"},
    {CNwCheckboxData::valueId, DialogControlKind::placeholder, 0, 70, 7, 80, 12},
    {7842, DialogControlKind::staticText, 0, 7, 27, 60, 10, u"Control:"},
    {CNwCheckboxData::controlId, DialogControlKind::placeholder, 0, 70, 25, 190, 12},
}};
constexpr DialogTemplate checkboxDataLayout{CNwCheckboxData::templateId, 0, 268, 60,
                                            checkboxDataRows};

} // namespace

CNwCheckboxData::CNwCheckboxData() : CBasePropertyPage(templateId) {
    DialogTemplates::add(checkboxDataLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

bool CNwCheckboxData::OnInitDialog() {
    if (!value.createControl(*this, valueId, 0) ||
        !controlMethod.createControlWithMType(*this, controlMethodType, controlId, 0))
        return false;
    // The positions are the constants by which other code can tell the entries apart: 0 is "true"
    // and 1 is "false", whatever their texts.
    value.InsertString(trueEntry, u"true");
    value.InsertString(falseEntry, u"false");
    return true;
}
