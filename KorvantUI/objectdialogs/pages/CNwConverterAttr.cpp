/*
 * Builds the converter dialog's attributes page and reports the user's choices to the dialog's
 * owner. OnInitDialog lets the base class set up first, creates the fields from two small tables,
 * fills the exit list and connects the signals last. Each connected signal ends in
 * invokeOwnerAttribute with an action number, so the page makes no decision about the strategy
 * itself. What is visible is set from outside through showControls and can be asked with isShown.
 */
#include "KorvantUI/objectdialogs/pages/CNwConverterAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

using Kind = DialogControlKind;
using ConverterPage = CNwConverterAttr;

// The default exit, the strategy method and the free space share the row below the strategy;
// the core shows the one the strategy uses.
constexpr std::array<DialogControlRow, 32> converterRows = {{
    {3594, Kind::staticText, 0, 7, 9, 60, 10, u"Length:"},
    {ConverterPage::converterLengthId, Kind::placeholder, 0, 70, 7, 70, 12},
    {ConverterPage::lengthUnitId, Kind::staticText, 0, 144, 9, 20, 10, u"m"},
    {3595, Kind::staticText, 0, 7, 24, 60, 10, u"Width:"},
    {ConverterPage::widthId, Kind::placeholder, 0, 70, 22, 70, 12},
    {ConverterPage::widthUnitId, Kind::staticText, 0, 144, 24, 20, 10, u"m"},
    {3798, Kind::groupBox, 0, 170, 2, 120, 40, u"Relative converting point for"},
    {3799, Kind::staticText, 0, 175, 14, 40, 10, u"length:"},
    {ConverterPage::relPointLengthId, Kind::placeholder, 0, 215, 12, 45, 12},
    {3800, Kind::staticText, 0, 262, 14, 25, 10, u"[0..1]"},
    {3801, Kind::staticText, 0, 175, 28, 40, 10, u"width:"},
    {ConverterPage::relPointWidthId, Kind::placeholder, 0, 215, 26, 45, 12},
    {3802, Kind::staticText, 0, 262, 28, 25, 10, u"[0..1]"},
    {3596, Kind::staticText, 0, 7, 39, 60, 10, u"Speed:"},
    {ConverterPage::speedId, Kind::placeholder, 0, 70, 37, 70, 12},
    {ConverterPage::speedUnitId, Kind::staticText, 0, 144, 39, 20, 10, u"m/s"},
    {1670, Kind::staticText, 0, 7, 54, 60, 10, u"Capacity:"},
    {CMatFlowPropertyPage::capacityId, Kind::placeholder, 0, 70, 52, 70, 12},
    {ConverterPage::automaticStopId, Kind::placeholder, 0, 175, 52, 90, 12, u"Automatic stop"},
    {3597, Kind::staticText, 0, 7, 72, 60, 10, u"Strategy:"},
    {ConverterPage::strategyId, Kind::placeholder, 0, 70, 70, 110, 12},
    {ConverterPage::openListId, Kind::button, 0, 185, 69, 50, 14, u"Open List"},
    {ConverterPage::listInheritId, Kind::placeholder, 0, 237, 71, 10, 10},
    {ConverterPage::defaultExitLabelId, Kind::staticText, 0, 7, 90, 60, 10, u"Default exit:"},
    {ConverterPage::defaultExitId, Kind::placeholder, 0, 70, 88, 50, 12},
    {ConverterPage::strategyMethodLabelId, Kind::staticText, 0, 7, 90, 60, 10, u"Strategy method:"},
    {ConverterPage::strategyMethodId, Kind::placeholder, 0, 70, 88, 170, 12},
    {ConverterPage::freeSpaceLabelId, Kind::staticText, 0, 7, 90, 60, 10, u"Free space:"},
    {ConverterPage::freeSpaceId, Kind::placeholder, 0, 70, 88, 70, 12},
    {ConverterPage::freeSpaceUnitId, Kind::staticText, 0, 144, 90, 20, 10, u"m"},
    {ConverterPage::attributeTypeLabelId, Kind::staticText, 0, 7, 108, 60, 10, u"Attribute type:"},
    {ConverterPage::attributeTypeId, Kind::placeholder, 0, 70, 106, 110, 12},
}};
// The height of 125 units leaves room for the lowest row, the attribute type, which ends at 106 +
// 12 = 118.
constexpr DialogTemplate converterLayout{ConverterPage::templateId, 0, 295, 125, converterRows};

} // namespace

CNwConverterAttr::CNwConverterAttr() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(converterLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CNwConverterAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

// Null if the id is unknown or belongs to something other than a label, such as an edit field.
QLabel* CNwConverterAttr::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

// Takes several ids because a strategy's controls belong together: the free space needs its
// caption, field and unit switched at once. Since three groups lie on the same row, hide the old
// group when showing another, or they overlap.
void CNwConverterAttr::showControls(std::initializer_list<int> ids, bool shown) {
    PageRows::show(*this, ids, shown);
}

bool CNwConverterAttr::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CNwConverterAttr::OnInitDialog() {
    // The base class goes first and its failure ends the setup. The capacity field has a place in
    // this layout, but its id is the base class's and it is absent from the tables below.
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    // The entries hold references, so the loop works on the page's own members. Speed is the one
    // field with the floatingPoint set; the others take nonNegativeFloat.
    const struct {
        EditChCtrl& field;
        int id;
        ValidSyntax::Set charSet;
    } fields[] = {
        {converterLength, converterLengthId, ValidSyntax::nonNegativeFloat},
        {width, widthId, ValidSyntax::nonNegativeFloat},
        {relPointLength, relPointLengthId, ValidSyntax::nonNegativeFloat},
        {relPointWidth, relPointWidthId, ValidSyntax::nonNegativeFloat},
        {speed, speedId, ValidSyntax::floatingPoint},
        {freeSpace, freeSpaceId, ValidSyntax::nonNegativeFloat},
    };
    for (const auto& field : fields) {
        if (!field.field.createControl(*this, field.id, 0))
            return false;
        field.field.SetCharSet(field.charSet);
    }
    // The common base ChangeCtrl lets check box and lists share one loop. The strategy method
    // stays out of it, as it needs a method type when created.
    const struct {
        ChangeCtrl& control;
        int id;
    } choices[] = {
        {automaticStop, automaticStopId},
        {strategy, strategyId},
        {defaultExit, defaultExitId},
        {attributeType, attributeTypeId},
    };
    for (const auto& choice : choices)
        if (!choice.control.createControl(*this, choice.id, 0))
            return false;
    // The || stops at the first failure, so the list's inherit button takes its place only once
    // the method field exists.
    if (!strategyMethod.createControlWithMType(*this, strategyMethodType, strategyMethodId, 0) ||
        !PageRows::takePlace(*this, listInherit, listInheritId))
        return false;
    automaticStop.SetCheckBoxName(QStringLiteral("Automatic stop"));
    // Clearing first keeps the index equal to the side number: entry 2 reads "2". The list starts
    // on side 0.
    defaultExit.ResetContent();
    for (const char16_t* side : {u"0", u"1", u"2", u"3"})
        defaultExit.AddString(side);
    defaultExit.SetCurSel(0);
    // The command signal carries several codes; only the loss of focus is passed on, so the owner
    // sees a finished speed and not each keystroke. With this as context, Qt drops the connection
    // when the page is destroyed.
    connect(&speed, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == CVantrixCtrl::editKillFocus)
            invokeOwnerAttribute(this, actionSpeedTyped, false);
    });
    // Qt emits activated when the user picks an entry, even the current one again, but not when
    // code sets the index. Filling the list from code therefore doesn't send the action back to
    // the owner.
    connect(&strategy.list(), &QComboBox::activated, this,
            [this] { invokeOwnerAttribute(this, actionStrategy, false); });
    connect(&attributeType.list(), &QComboBox::activated, this,
            [this] { invokeOwnerAttribute(this, actionAttributeType, false); });
    // The button is looked up by id and may be null, in which case the page still opens without
    // this action.
    if (QAbstractButton* open = button(openListId))
        connect(open, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionOpenList, false); });
    connect(&listInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionListInherit, false); });
    return true;
}
