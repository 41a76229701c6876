#include "KorvantUI/framework/ContextHelpIds.h"

#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"

#include <array>

namespace {

struct HelpEntry {
    ContextHelpIds::Group group;
    int controlId;
    std::uint16_t attribute;
};

constexpr std::array<HelpEntry, 10> kHelpEntries = {{
    {ContextHelpIds::objectHeader, CVantrixDialog::nameFieldId, 1},
    {ContextHelpIds::objectHeader, CVantrixDialog::labelFieldId, 2},
    {ContextHelpIds::materialFlowHeader, CVtxd_KV_MatFlowDlg::entranceLockedId, 1},
    {ContextHelpIds::materialFlowHeader, CVtxd_KV_MatFlowDlg::exitLockedId, 2},
    {ContextHelpIds::materialFlowPage, CMatFlowPropertyPage::xDimensionId, 1},
    {ContextHelpIds::materialFlowPage, CMatFlowPropertyPage::yDimensionId, 2},
    {ContextHelpIds::materialFlowPage, CMatFlowPropertyPage::zDimensionId, 3},
    {ContextHelpIds::materialFlowPage, CMatFlowPropertyPage::capacityId, 4},
    {ContextHelpIds::materialFlowPage, CMatFlowPropertyPage::lengthId, 5},
    {ContextHelpIds::materialFlowPage, CMatFlowPropertyPage::accumulatingId, 6},
}};

} // namespace

int ContextHelpIds::of(Group group, int controlId) {
    for (const HelpEntry& entry : kHelpEntries)
        if (entry.group == group && entry.controlId == controlId)
            return compose(group, entry.attribute);
    return 0;
}

int ContextHelpIds::compose(Group group, std::uint16_t attribute) {
    return static_cast<int>((static_cast<std::uint32_t>(group) << 16) | attribute);
}
