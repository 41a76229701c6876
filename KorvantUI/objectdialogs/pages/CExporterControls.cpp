/*
 * Builds a page of three fields, for order, release and shift calendar, each beside its label. The
 * constructor registers the layout, and OnInitDialog puts a control in the place of each
 * placeholder; no signals are connected and no values are handled here.
 */
#include "KorvantUI/objectdialogs/pages/CExporterControls.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::string_view exporterControlsClass = "CExporterControls";

using ControlsPage = CExporterControls;
// The rows lie 15 units apart, with fields at 7, 22 and 37 and each label 2 units lower than its
// field.
constexpr std::array<DialogControlRow, 6> exporterControlsRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Order:"},
    {ControlsPage::orderId, DialogControlKind::placeholder, 0, 80, 7, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 24, 70, 10, u"Release:"},
    {ControlsPage::releaseId, DialogControlKind::placeholder, 0, 80, 22, 170, 12},
    {3021, DialogControlKind::staticText, 0, 7, 39, 70, 10, u"Shift calendar:"},
    {ControlsPage::shiftCalendarId, DialogControlKind::placeholder, 0, 80, 37, 170, 12},
}};
constexpr DialogTemplate exporterControlsLayout{ControlsPage::templateId, 0, 260, 55,
                                                exporterControlsRows};

} // namespace

CExporterControls::CExporterControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(exporterControlsLayout);
    setWindowTitle(SharedPages::tabTitle(exporterControlsClass));
}

std::optional<QColor> CExporterControls::getTabColor() const {
    return SharedPages::tabColor(exporterControlsClass);
}

// The && chain creates the controls in order and stops at the first failure, so the later ones are
// then not created and the page reports false.
bool CExporterControls::OnInitDialog() {
    return order.createControl(*this, orderId, 0) && release.createControl(*this, releaseId, 0) &&
           shiftCalendar.createControl(*this, shiftCalendarId, 0);
}
