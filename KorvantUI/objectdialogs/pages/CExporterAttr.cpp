/*
 * Builds a page of fields around a services button and passes two clicks on to the core: the one
 * on the button and the one on its inherit button. The constructor registers the layout;
 * OnInitDialog then creates the fields, places the inherit button and connects the signals, and
 * gives up at the first control that fails. Values are neither read nor written here.
 */
#include "KorvantUI/objectdialogs/pages/CExporterAttr.h"

#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::string_view exporterPageClass = "CExporterAttr";

using ExporterPage = CExporterAttr;
// Placeholder rows only reserve a place that OnInitDialog fills with a control. "Services" is a
// real button of the layout, which is why it is fetched by id and not held as a member.
constexpr std::array<DialogControlRow, 10> exporterRows = {{
    {1668, DialogControlKind::staticText, 0, 7, 9, 60, 10, u"Priority:"},
    {ExporterPage::priorityId, DialogControlKind::placeholder, 0, 70, 7, 50, 12},
    {0, DialogControlKind::staticText, 0, 7, 26, 60, 10, u"Supply:"},
    {ExporterPage::servicesId, DialogControlKind::button, 0, 70, 23, 50, 14, u"Services"},
    {ExporterPage::servicesInheritId, DialogControlKind::placeholder, 0, 123, 25, 10, 10},
    {1670, DialogControlKind::staticText, 0, 7, 43, 60, 10, u"Capacity:"},
    {ExporterPage::capacityId, DialogControlKind::placeholder, 0, 70, 41, 50, 12},
    {1675, DialogControlKind::staticText, 0, 7, 61, 60, 10, u"Broker:"},
    {ExporterPage::brokerId, DialogControlKind::placeholder, 0, 70, 59, 180, 12},
    {ExporterPage::failServicesId, DialogControlKind::placeholder, 0, 7, 77, 120, 12},
}};
constexpr DialogTemplate exporterLayout{ExporterPage::templateId, 0, 260, 95, exporterRows};

} // namespace

CExporterAttr::CExporterAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(exporterLayout);
    setWindowTitle(SharedPages::tabTitle(exporterPageClass));
}

std::optional<QColor> CExporterAttr::getTabColor() const {
    return SharedPages::tabColor(exporterPageClass);
}

QAbstractButton* CExporterAttr::servicesButton() const {
    return button(servicesId);
}

bool CExporterAttr::OnInitDialog() {
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    // Each member is paired with the id of its placeholder. A new field needs a row in the layout
    // as well as an entry here.
    const Created controls[] = {
        {priority, priorityId},
        {capacity, capacityId},
        {broker, brokerId},
        {failServices, failServicesId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    // The inherit button takes its place through PageRows instead of createControl, so it cannot
    // join the table above.
    if (!PageRows::takePlace(*this, servicesInherit, servicesInheritId))
        return false;
    priority.SetCharSet(ValidSyntax::signedDecimal);
    capacity.SetCharSet(ValidSyntax::signedDecimal);
    // The caption comes from the string table by number. If there is no such text the caption is
    // left alone and the page still opens.
    if (const std::u16string* caption = DialogIF::LoadString(failServicesText))
        failServices.SetCheckBoxName(QString::fromStdU16String(*caption));
    // The lookup by id can come back empty, in which case the page works without this click. The
    // inherit button below is a member and needs no such test.
    if (QAbstractButton* services = servicesButton())
        connect(services, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionServices, false); });
    connect(&servicesInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionServicesInherit, false); });
    return true;
}
