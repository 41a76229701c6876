#include "KorvantUI/objectdialogs/pages/CNwDorhavenImport.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

using Kind = DialogControlKind;
using ImportPage = CNwDorhavenImport;

constexpr int syncGroupId = 2531;

constexpr std::array<DialogControlRow, 13> dorhavenImportRows = {{
    {syncGroupId, Kind::groupBox, 0, 7, 7, 273, 52, u"Dorhaven sync"},
    {0, Kind::staticText, 0, 14, 22, 90, 10, u"Application interface:"},
    {ImportPage::interfaceId, Kind::placeholder, 0, 110, 20, 160, 12},
    {0, Kind::staticText, 0, 14, 40, 90, 10, u"Sync:"},
    {ImportPage::syncId, Kind::placeholder, 0, 110, 38, 160, 12},
    {ImportPage::retrieveJtId, Kind::checkBox, 0, 7, 66, 150, 10, u"Retrieve JT files"},
    {0, Kind::staticText, 0, 7, 84, 90, 10, u"Directory:"},
    {ImportPage::directoryId, Kind::placeholder, 0, 110, 82, 170, 12},
    {0, Kind::staticText, 0, 7, 102, 90, 10, u"Style sheet:"},
    {ImportPage::styleSheetId, Kind::placeholder, 0, 110, 100, 170, 12},
    {0, Kind::staticText, 0, 7, 120, 90, 10, u"Table:"},
    {ImportPage::tableId, Kind::placeholder, 0, 110, 118, 170, 12},
    {ImportPage::importId, Kind::button, 0, 230, 138, 50, 14, u"Import"},
}};
constexpr DialogTemplate dorhavenImportLayout{ImportPage::templateId, 0, 287, 160,
                                              dorhavenImportRows};

struct BrowseAction {
    int fieldId;
    int action;
};
constexpr std::array<BrowseAction, 4> browseActions = {{
    {ImportPage::interfaceId, ImportPage::actionSelectInterface},
    {ImportPage::syncId, ImportPage::actionSelectSync},
    {ImportPage::directoryId, ImportPage::actionBrowseDirectory},
    {ImportPage::styleSheetId, ImportPage::actionBrowseStyleSheet},
}};

} // namespace

CNwDorhavenImport::CNwDorhavenImport() : CBasePropertyPage(templateId) {
    DialogTemplates::add(dorhavenImportLayout);
    setWindowTitle(QStringLiteral("Import"));
}

QAbstractButton* CNwDorhavenImport::retrieveJt() const {
    return button(retrieveJtId);
}

bool CNwDorhavenImport::OnCommand(int command) {
    if (parentCreationFailed(this) || command != importId)
        return false;
    invokeOwnerAttribute(this, actionImport, false);
    return true;
}

long CNwDorhavenImport::OnBrowseClicked(std::uintptr_t, std::intptr_t lParam) {
    for (const BrowseAction& entry : browseActions)
        if (entry.fieldId == lParam)
            invokeOwnerAttribute(this, entry.action, false);
    return 1;
}

bool CNwDorhavenImport::OnInitDialog() {
    if (QAbstractButton* start = button(importId))
        connect(start, &QAbstractButton::clicked, this, [this] { OnCommand(importId); });
    struct Field {
        CBrowseButton& edit;
        int id;
    };
    for (const Field& field : {Field{applicationInterface, interfaceId}, Field{sync, syncId},
                               Field{directory, directoryId}, Field{styleSheet, styleSheetId}}) {
        DialogTemplates::setControlId(field.edit, field.id);
        placeOver(field.edit, field.id);
        field.edit.SetAllowEmpty(1);
        field.edit.show();
    }
    // Interface and sync change only through the core's answer to their browse buttons.
    for (CBrowseButton* chosen : {&applicationInterface, &sync}) {
        chosen->EnableBrowseButton(true);
        chosen->setReadOnly(true);
    }
    if (!table.createControl(*this, tableId, 0))
        return false;
    table.field().setObjFilter(":Table");
    table.field().setAttributeFilter("TABLE", false, true);
    table.field().setEditType(6);
    return true;
}
