#include "KorvantUI/objectdialogs/pages/CAssemblerAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace {

constexpr std::string_view assemblerPageClass = "CAssemblerAttr";

using AssemblerPage = CAssemblerAttr;
constexpr std::array<DialogControlRow, 13> assemblerRows = {{
    {AssemblerPage::partListLabelId, DialogControlKind::staticText, 0, 7, 9, 95, 10,
     u"Assembly table:"},
    {AssemblerPage::partListId, DialogControlKind::placeholder, 0, 105, 7, 90, 12},
    {AssemblerPage::openTableId, DialogControlKind::button, 0, 200, 6, 45, 14, u"Open"},
    {AssemblerPage::mainPartLabelId, DialogControlKind::staticText, 0, 7, 27, 95, 10,
     u"Main MU from predecessor:"},
    {AssemblerPage::mainPartId, DialogControlKind::placeholder, 0, 105, 25, 50, 12},
    {AssemblerPage::assemblyModeLabelId, DialogControlKind::staticText, 0, 7, 45, 95, 10,
     u"Assembly mode:"},
    {AssemblerPage::assemblyModeId, DialogControlKind::placeholder, 0, 105, 43, 90, 12},
    {AssemblerPage::exitingLabelId, DialogControlKind::staticText, 0, 7, 63, 95, 10,
     u"Exiting MU:"},
    {AssemblerPage::exitingId, DialogControlKind::placeholder, 0, 105, 61, 90, 12},
    {AssemblerPage::unitLabelId, DialogControlKind::staticText, 0, 7, 81, 95, 10, u"MU:"},
    {AssemblerPage::unitId, DialogControlKind::placeholder, 0, 105, 79, 150, 12},
    {AssemblerPage::sequenceLabelId, DialogControlKind::staticText, 0, 7, 99, 95, 10, u"Sequence:"},
    {AssemblerPage::sequenceId, DialogControlKind::placeholder, 0, 105, 97, 110, 12},
}};
constexpr DialogTemplate assemblerLayout{AssemblerPage::templateId, 0, 264, 118, assemblerRows};

} // namespace

CAssemblerAttr::CAssemblerAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(assemblerLayout);
    setWindowTitle(SharedPages::tabTitle(assemblerPageClass));
}

std::optional<QColor> CAssemblerAttr::getTabColor() const {
    return SharedPages::tabColor(assemblerPageClass);
}

QAbstractButton* CAssemblerAttr::tableButton() const {
    return button(openTableId);
}

bool CAssemblerAttr::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CAssemblerAttr::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {partList, partListId}, {mainPart, mainPartId}, {assemblyMode, assemblyModeId},
        {exiting, exitingId},   {unit, unitId},         {sequence, sequenceId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    mainPart.SetCharSet(ValidSyntax::unsignedDecimal);
    unit.field().setObjFilter("MatToken");
    if (QAbstractButton* table = tableButton())
        connect(table, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionOpenTable, false); });
    connect(&partList.inheritButton(), &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionTableInherit, false); });
    connect(&partList.list(), &QComboBox::activated, this,
            [this] { invokeOwnerAttribute(this, actionPartListMode, false); });
    connect(&exiting.list(), &QComboBox::activated, this, [this] { OnExitingUnitChanged(); });
    return true;
}

void CAssemblerAttr::OnExitingUnitChanged() {
    PageRows::show(*this, {unitLabelId, unitId}, exiting.GetCurSel() > 0);
}
