#include "KorvantUI/objectdialogs/CEventCtlSettings.h"

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 9> settingsRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 50, 10, u"Date:"},
    {CEventCtlSettings::dateFieldId, DialogControlKind::placeholder, 0, 60, 7, 120, 12},
    {0, DialogControlKind::staticText, 0, 7, 25, 50, 10, u"End:"},
    {CEventCtlSettings::endFieldId, DialogControlKind::placeholder, 0, 60, 23, 120, 12},
    {0, DialogControlKind::staticText, 0, 7, 41, 50, 10, u"Statistics:"},
    {CEventCtlSettings::statisticsFieldId, DialogControlKind::placeholder, 0, 60, 39, 120, 12},
    {CEventCtlSettings::deleteUnitsBoxId, DialogControlKind::checkBox, 0, 7, 57, 160, 10,
     u"Delete MUs on reset"},
    {CEventCtlSettings::skipAnimationBoxId, DialogControlKind::checkBox, 0, 7, 69, 160, 10,
     u"Step over animation events"},
    {CEventCtlSettings::summaryReportBoxId, DialogControlKind::checkBox, 0, 7, 81, 160, 10,
     u"Show summary report"},
}};
struct Field {
    int id;
    ValidSyntax::Set characters;
};
// The start date takes a date with its time of day, the end and the statistics a time.
constexpr std::array<Field, 3> fieldRows = {{
    {CEventCtlSettings::dateFieldId, ValidSyntax::dateTime},
    {CEventCtlSettings::endFieldId, ValidSyntax::time},
    {CEventCtlSettings::statisticsFieldId, ValidSyntax::time},
}};

constexpr DialogTemplate settingsLayout{CEventCtlSettings::templateId, 0, 250, 96, settingsRows};

} // namespace

CEventCtlSettings::CEventCtlSettings() : CBasePropertyPage(templateId) {
    DialogTemplates::add(settingsLayout);
    setWindowTitle(SharedPages::tabTitle("CEventCtlSettings"));
}

bool CEventCtlSettings::OnInitDialog() {
    for (std::size_t i = 0; i < fieldRows.size(); ++i) {
        if (!control(fieldRows[i].id))
            return false;
        fields_[i] = new CBaseEdit(this);
        placeOver(*fields_[i], fieldRows[i].id);
        fields_[i]->setCharSet(fieldRows[i].characters);
    }
    return true;
}

CBaseEdit* CEventCtlSettings::field(int id) const {
    for (std::size_t i = 0; i < fieldRows.size(); ++i)
        if (fieldRows[i].id == id)
            return fields_[i];
    return nullptr;
}

QCheckBox* CEventCtlSettings::box(int id) const {
    return qobject_cast<QCheckBox*>(control(id));
}

std::u16string CEventCtlSettings::fieldText(int id) const {
    CBaseEdit* shown = field(id);
    return shown ? fromQString(shown->text()) : std::u16string();
}

void CEventCtlSettings::setFieldText(int id, const std::u16string& text) {
    if (CBaseEdit* shown = field(id))
        shown->setText(toQString(text));
}

bool CEventCtlSettings::isChecked(int id) const {
    QCheckBox* shown = box(id);
    return shown && shown->isChecked();
}

void CEventCtlSettings::setChecked(int id, bool on) {
    if (QCheckBox* shown = box(id))
        shown->setChecked(on);
}
