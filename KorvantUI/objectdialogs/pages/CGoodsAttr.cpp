/*
 * Builds the attributes page from a table of rows, from which FieldPage derives the layout. Two
 * controls need more than the table gives, so initialisation creates them as objects owned by the
 * page, and their accessors return null until then. A row's caption has the id of its field plus a
 * fixed offset, which is how the show methods reach both halves of a row.
 */
#include "KorvantUI/objectdialogs/pages/CGoodsAttr.h"

#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"
#include "KorvantUI/objectdialogs/FieldPage.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <array>

namespace {

using UnitPage = CGoodsAttr;
using FieldKind = FieldPage::Kind;
// The three rows with an empty caption hold the text that goes with the booking point in the row
// before them.
constexpr std::array<FieldPage::Row, 14> unitAttributeRows = {{
    {UnitPage::instanceNumberId, FieldKind::value, u"Instance number:"},
    {UnitPage::conveyingDirectionId, FieldKind::list, u"Conveying direction:"},
    {UnitPage::lengthId, FieldKind::edit, u"Length:"},
    {UnitPage::lengthBookingPointId, FieldKind::edit, u"Booking point [0..1]:"},
    {UnitPage::lengthBookingPointTextId, FieldKind::value, u""},
    {UnitPage::widthId, FieldKind::edit, u"Width:"},
    {UnitPage::widthBookingPointId, FieldKind::edit, u"Booking point [0..1]:"},
    {UnitPage::widthBookingPointTextId, FieldKind::value, u""},
    {UnitPage::heightId, FieldKind::edit, u"Height:"},
    {UnitPage::heightBookingPointId, FieldKind::edit, u"Booking point [0..1]:"},
    {UnitPage::heightBookingPointTextId, FieldKind::value, u""},
    {CMatTokenPropertyPage::destinationId, FieldKind::path, u"Destination:"},
    {CMatFlowPropertyPage::xDimensionId, FieldKind::edit, u"X-dimension:"},
    {CMatFlowPropertyPage::yDimensionId, FieldKind::edit, u"Y-dimension:"},
}};
// The rows that showContainerGrid switches together.
constexpr int gridIds[] = {CMatFlowPropertyPage::xDimensionId, CMatFlowPropertyPage::yDimensionId};

} // namespace

CGoodsAttr::CGoodsAttr() : CMatTokenPropertyPage(templateId) {
    DialogTemplates::add(FieldPage::layoutFor(templateId, unitAttributeRows));
    setWindowTitle(SharedPages::tabTitle("CGoodsAttr"));
}

// Defined here because the unique_ptr members point to types the header only declares; deleting
// them needs the complete types included above.
CGoodsAttr::~CGoodsAttr() = default;

std::optional<QColor> CGoodsAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

bool CGoodsAttr::OnInitDialog() {
    // The base page is initialised first, and its failure leaves both members empty.
    if (!CMatTokenPropertyPage::OnInitDialog())
        return false;
    destination_ = std::make_unique<EditPushChCtrl>();
    conveyingDirection_ = std::make_unique<ComboChCtrl>();
    if (!destination_->createControl(*this, destinationId, 0) ||
        !conveyingDirection_->createControl(*this, conveyingDirectionId, 0))
        return false;
    // The direction is the unit's state, not a setting it inherits.
    conveyingDirection_->SetChangeFlagWindowVisible(0);
    // The grid rows start hidden, so the dialog of a container has to show them after
    // initialisation.
    showContainerGrid(false);
    return true;
}

// Null if the id has no control or names one that is not a QLabel, such as an edit field.
QLabel* CGoodsAttr::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

void CGoodsAttr::showInstanceNumber(bool visible) {
    // Field and caption are switched together, or a caption would be left standing alone.
    PageRows::show(*this, {instanceNumberId, instanceNumberId + FieldPage::captionOffset}, visible);
}

void CGoodsAttr::showContainerGrid(bool visible) {
    for (int id : gridIds)
        PageRows::show(*this, {id, id + FieldPage::captionOffset}, visible);
}
