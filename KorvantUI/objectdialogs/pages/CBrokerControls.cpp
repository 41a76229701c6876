#include "KorvantUI/objectdialogs/pages/CBrokerControls.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::string_view brokerControlsClass = "CBrokerControls";

using ControlsPage = CBrokerControls;
constexpr std::array<DialogControlRow, 4> brokerControlsRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Importer request:"},
    {ControlsPage::importRequestId, DialogControlKind::placeholder, 0, 80, 7, 170, 12},
    {0, DialogControlKind::staticText, 0, 7, 24, 70, 10, u"Exporter request:"},
    {ControlsPage::exportRequestId, DialogControlKind::placeholder, 0, 80, 22, 170, 12},
}};
constexpr DialogTemplate brokerControlsLayout{ControlsPage::templateId, 0, 260, 40,
                                              brokerControlsRows};

} // namespace

CBrokerControls::CBrokerControls() : CBasePropertyPage(templateId) {
    DialogTemplates::add(brokerControlsLayout);
    setWindowTitle(SharedPages::tabTitle(brokerControlsClass));
}

std::optional<QColor> CBrokerControls::getTabColor() const {
    return SharedPages::tabColor(brokerControlsClass);
}

bool CBrokerControls::OnInitDialog() {
    return importRequest.createControlWithMType(*this, importRequestMethodType, importRequestId,
                                                0) &&
           exportRequest.createControlWithMType(*this, exportRequestMethodType, exportRequestId, 0);
}
