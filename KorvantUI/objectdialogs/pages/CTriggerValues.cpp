#include "KorvantUI/objectdialogs/pages/CTriggerValues.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 7> valuesPageRows = {{
    {CTriggerValues::valueTableId, DialogControlKind::button, 0, 7, 7, 80, 14, u"Value Table..."},
    {5427, DialogControlKind::staticText, 0, 7, 29, 70, 10, u"Combination:"},
    {CTriggerValues::combinationId, DialogControlKind::placeholder, 0, 80, 27, 80, 12},
    {CTriggerValues::formulaLabelId, DialogControlKind::staticText, 0, 7, 47, 70, 10, u"Formula:"},
    {CTriggerValues::formulaId, DialogControlKind::placeholder, 0, 80, 45, 170, 12},
    {CTriggerValues::combinationTableId, DialogControlKind::button, 0, 80, 63, 80, 14,
     u"Connection..."},
    {CTriggerValues::combinationInheritId, DialogControlKind::placeholder, 0, 162, 64, 12, 12},
}};
constexpr DialogTemplate valuesPageLayout{CTriggerValues::templateId, 0, 268, 130, valuesPageRows};

constexpr const char16_t* combinationChoices[] = {u"off", u"on"};
constexpr int combinationControls[] = {CTriggerValues::formulaLabelId,
                                       CTriggerValues::combinationTableId};

} // namespace

CTriggerValues::CTriggerValues() : CBasePropertyPage(templateId) {
    DialogTemplates::add(valuesPageLayout);
    setWindowTitle(QStringLiteral("Values"));
}

void CTriggerValues::showCombination(bool on) {
    for (int id : combinationControls)
        if (QWidget* shown = control(id))
            shown->setVisible(on);
    formula.setVisible(on);
    combinationTable.setVisible(on);
}

bool CTriggerValues::OnCommand(int command) {
    if (parentCreationFailed(this))
        return false;
    if (command == valueTableId)
        invokeOwnerAttribute(this, openValueTable, true);
    else if (command == combinationTableId)
        invokeOwnerAttribute(this, openCombinationTable, true);
    else
        return false;
    return true;
}

bool CTriggerValues::OnInitDialog() {
    if (!combination.createControl(*this, combinationId, 0) ||
        !formula.createControl(*this, formulaId, 0) ||
        !combinationTable.createControl(*this, combinationInheritId, 0))
        return false;
    for (const char16_t* choice : combinationChoices)
        combination.AddString(choice);
    connect(&combination.list(), &QComboBox::activated, this,
            [this](int index) { showCombination(index == 1); });
    for (int id : {valueTableId, combinationTableId})
        if (auto* pressed = button(id))
            connect(pressed, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    return true;
}
