#include "KorvantUI/objectdialogs/pages/CNwDorhavenData.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using Kind = DialogControlKind;
using DataPage = CNwDorhavenData;

constexpr int loginGroupId = 2520;

constexpr std::array<DialogControlRow, 11> dorhavenDataRows = {{
    {0, Kind::staticText, 0, 7, 9, 100, 10, u"Server URL:"},
    {DataPage::serverUrlId, Kind::placeholder, 0, 110, 7, 170, 12},
    {0, Kind::staticText, 0, 7, 27, 100, 10, u"Brightdesk server URL:"},
    {DataPage::webClientUrlId, Kind::placeholder, 0, 110, 25, 170, 12},
    {0, Kind::staticText, 0, 7, 45, 100, 10, u"Application interface type:"},
    {DataPage::interfaceTypeId, Kind::placeholder, 0, 110, 43, 170, 12},
    {loginGroupId, Kind::groupBox, 0, 7, 63, 273, 52, u"Login"},
    {0, Kind::staticText, 0, 14, 78, 90, 10, u"User name:"},
    {DataPage::userNameId, Kind::placeholder, 0, 110, 76, 160, 12},
    {0, Kind::staticText, 0, 14, 96, 90, 10, u"Password:"},
    {DataPage::passwordId, Kind::placeholder, 0, 110, 94, 160, 12},
}};
constexpr DialogTemplate dorhavenDataLayout{DataPage::templateId, 0, 287, 125, dorhavenDataRows};

} // namespace

CNwDorhavenData::CNwDorhavenData() : CBasePropertyPage(templateId) {
    DialogTemplates::add(dorhavenDataLayout);
    setWindowTitle(QStringLiteral("Connection"));
}

bool CNwDorhavenData::OnInitDialog() {
    struct Field {
        CBaseEdit& edit;
        int id;
    };
    for (const Field& field : {Field{serverUrl, serverUrlId}, Field{webClientUrl, webClientUrlId},
                               Field{interfaceType, interfaceTypeId}, Field{userName, userNameId},
                               Field{password, passwordId}}) {
        DialogTemplates::setControlId(field.edit, field.id);
        placeOver(field.edit, field.id);
        field.edit.SetAllowEmpty(1);
        field.edit.show();
    }
    password.setEchoMode(QLineEdit::Password);
    return true;
}
