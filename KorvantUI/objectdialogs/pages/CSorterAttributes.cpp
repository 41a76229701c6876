/*
 * Builds the sorter's page and shows the controls that belong to the chosen sort criterion.
 * OnInitDialog runs the base page's set-up, creates the fields on their placeholders and connects
 * the two lists that steer the page. Picking a criterion hides the dependent rows and reveals its
 * own; picking the property criterion or a group also notifies the core through tellCore. The page
 * itself just resets the listed group and kept selections.
 */
#include "KorvantUI/objectdialogs/pages/CSorterAttributes.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace {

using SorterPage = CSorterAttributes;
// Positions are x, y, width and height, with labels at x 7 and most fields at x 80. Code refers to
// the rows by id, so their order carries no meaning for it.
constexpr std::array<DialogControlRow, 14> sorterRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Capacity:"},
    {SorterPage::capacityId, DialogControlKind::placeholder, 0, 80, 7, 60, 12},
    {SorterPage::orderLabelId, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Order:"},
    {SorterPage::orderId, DialogControlKind::placeholder, 0, 80, 25, 90, 12},
    {0, DialogControlKind::staticText, 0, 7, 45, 70, 10, u"Time of Sort:"},
    {SorterPage::timeOfSortId, DialogControlKind::placeholder, 0, 80, 43, 90, 12},
    {0, DialogControlKind::staticText, 0, 7, 63, 70, 10, u"Sort criterion:"},
    {SorterPage::criterionId, DialogControlKind::placeholder, 0, 80, 61, 90, 12},
    {SorterPage::groupId, DialogControlKind::placeholder, 0, 175, 61, 90, 12},
    // The property list and the attribute's name share their place.
    {SorterPage::propertyListId, DialogControlKind::placeholder, 0, 175, 79, 90, 12},
    {SorterPage::attributeId, DialogControlKind::placeholder, 0, 175, 79, 90, 12},
    {SorterPage::methodLabelId, DialogControlKind::staticText, 0, 7, 99, 70, 10, u"Method:"},
    {SorterPage::methodId, DialogControlKind::placeholder, 0, 80, 97, 185, 12},
    {SorterPage::startSortingId, DialogControlKind::button, 0, 80, 119, 70, 14, u"Start Sorting"},
}};
constexpr DialogTemplate sorterLayout{SorterPage::templateId, 0, 272, 140, sorterRows};

} // namespace

CSorterAttributes::CSorterAttributes() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(sorterLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CSorterAttributes::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

bool CSorterAttributes::isShown(int id) const {
    return PageRows::isShown(*this, id);
}

bool CSorterAttributes::OnInitDialog() {
    // Reset before the first step that can fail, so a page that is initialised again doesn't claim
    // a list left from before.
    listedGroup = 0;
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    struct Created {
        ChangeCtrl& control;
        int id;
    };
    const Created controls[] = {
        {order, orderId}, {timeOfSort, timeOfSortId},     {criterion, criterionId},
        {group, groupId}, {propertyList, propertyListId}, {attribute, attributeId},
    };
    for (const Created& created : controls)
        if (!created.control.createControl(*this, created.id, 0))
            return false;
    // Created apart from the table above because this field also takes the method type.
    if (!method.createControlWithMType(*this, sortMethodType, methodId, 0))
        return false;
    keptSelections.fill(0);
    // Qt emits activated when the user picks an entry, not when code sets the index, so filling
    // the lists doesn't run these handlers.
    connect(&criterion.list(), &QComboBox::activated, this, [this] { OnSortcriterionCtrl(); });
    connect(&group.list(), &QComboBox::activated, this, [this] { OnAttributeCtrl(); });
    if (QAbstractButton* start = button(startSortingId))
        connect(start, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionStartSorting, false); });
    return true;
}

void CSorterAttributes::OnSortcriterionCtrl() {
    // Hiding all five first means each case names only what it shows. For criterion 1 the group
    // appears, while the property list and attribute name stay hidden at this point.
    PageRows::show(*this, {groupId, propertyListId, attributeId, methodId, methodLabelId}, false);
    switch (criterion.GetCurSel()) {
    case byProperty:
        PageRows::show(*this, {groupId}, true);
        tellCore();
        return;
    case byMethod:
        PageRows::show(*this, {methodId, methodLabelId}, true);
        return;
    // Sorting by entry time (0) needs no further controls, and neither does an empty selection.
    default:
        return;
    }
}

void CSorterAttributes::OnAttributeCtrl() {
    tellCore();
}

// Does nothing unless both the facade and the owner's object link exist.
void CSorterAttributes::tellCore() {
    VantrixAPI* facade = DialogIF::facade();
    if (ObjLink* link = getOwnerObjLink(this); facade && link)
        facade->OnSorterDialogChanged(link);
}
