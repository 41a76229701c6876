/*
 * Lays out the value page, makes its input controls and links it to the core through the facade.
 * OnInitDialog first creates the six controls, then lets the core set the page up, and at last
 * reports each type the user picks. The accessors give the core the selected type, the unit label
 * and the list button.
 */
#include "KorvantUI/objectdialogs/pages/CValue.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

// Five controls share the place 60, 43: boolean, value, object, distribution and the list button.
// They would cover each other if more than one were visible.
constexpr std::array<DialogControlRow, 11> valuePageRows = {{
    {4131, DialogControlKind::staticText, 0, 7, 9, 50, 10, u"Name:"},
    {CValue::nameId, DialogControlKind::placeholder, 0, 60, 7, 150, 12},
    {4132, DialogControlKind::staticText, 0, 7, 27, 50, 10, u"Data type:"},
    {CValue::typeId, DialogControlKind::placeholder, 0, 60, 25, 100, 12},
    {4133, DialogControlKind::staticText, 0, 7, 45, 50, 10, u"Value:"},
    {CValue::booleanId, DialogControlKind::placeholder, 0, 60, 43, 100, 12},
    {CValue::valueId, DialogControlKind::placeholder, 0, 60, 43, 150, 12},
    {CValue::objectId, DialogControlKind::placeholder, 0, 60, 43, 150, 12},
    {CValue::distributionId, DialogControlKind::placeholder, 0, 60, 43, 200, 12},
    {CValue::listButtonId, DialogControlKind::button, 0, 60, 43, 60, 14, u"Open..."},
    {CValue::unitId, DialogControlKind::staticText, 0, 214, 45, 40, 10},
}};

const DialogTemplate& valueLayout() {
    static const DialogTemplate layout{CValue::templateId, 0, 268, 130, valuePageRows};
    return layout;
}

} // namespace

CValue::CValue(bool variableDialog)
    : CBasePropertyPage(templateId), variableDialog_(variableDialog) {
    DialogTemplates::add(valueLayout());
    setWindowTitle(QStringLiteral("Value"));
}

// The caption is read once and kept, so the first call has to come before the button's text is
// changed. After that "Open..." is still returned while the button reads "VOID".
QString CValue::listButtonCaption() {
    if (listCaption_.isEmpty())
        if (QPushButton* button = listButton())
            listCaption_ = button->text();
    return listCaption_;
}

std::uint32_t CValue::selectedType() {
    // The list counts from 0 and gives a negative index for no selection: the third entry, index
    // 2, becomes 3, and -1 becomes 0.
    const long index = type.GetCurSel();
    return index < 0 ? 0 : static_cast<std::uint32_t>(index + 1);
}

QLabel* CValue::unitLabel() const {
    return qobject_cast<QLabel*>(control(unitId));
}

QPushButton* CValue::listButton() const {
    return qobject_cast<QPushButton*>(control(listButtonId));
}

bool CValue::OnInitDialog() {
    if (!name.createControl(*this, nameId, 0) || !type.createControl(*this, typeId, 0) ||
        !boolean.createControl(*this, booleanId, 0) || !value.createControl(*this, valueId, 0) ||
        !object.createControl(*this, objectId, 0) ||
        !distribution.createControl(*this, distributionId, 0))
        return false;
    VantrixAPI* facade = DialogIF::facade();
    if (facade)
        facade->OnInitValueDialog(this);
    connect(&type.list(), &QComboBox::activated, this, [this] {
        // The facade is fetched anew at each pick, as it may be null.
        if (VantrixAPI* core = DialogIF::facade())
            core->OnFreeAttrDialogChanged(this);
    });
    return true;
}
