#include "KorvantUI/framework/CMatFlowPropertyPage.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ContextHelpIds.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/EditChCtrl.h"

namespace {

// The fields that stand for the length in some templates.
constexpr int lengthStandIns[] = {3244, 3202};

} // namespace

CMatFlowPropertyPage::CMatFlowPropertyPage(int templateId) : CBasePropertyPage(templateId) {}

CMatFlowPropertyPage::~CMatFlowPropertyPage() = default;

bool CMatFlowPropertyPage::isLengthVisible() const {
    if (length_)
        return true;
    for (int id : lengthStandIns)
        if (control(id))
            return true;
    return false;
}

std::unique_ptr<EditChCtrl> CMatFlowPropertyPage::makeField(int id, int validationSet) {
    if (!control(id))
        return nullptr;
    auto field = std::make_unique<EditChCtrl>();
    field->createControl(*this, id, ContextHelpIds::of(ContextHelpIds::materialFlowPage, id));
    field->SetCharSet(static_cast<CVisValidEdit::VVEset>(validationSet));
    return field;
}

bool CMatFlowPropertyPage::OnInitDialog() {
    xDimension_ = makeField(xDimensionId, ValidSyntax::unsignedDecimal);
    yDimension_ = makeField(yDimensionId, ValidSyntax::unsignedDecimal);
    zDimension_ = makeField(zDimensionId, ValidSyntax::unsignedDecimal);
    capacity_ = makeField(capacityId, ValidSyntax::signedDecimal);
    length_ = makeField(lengthId, ValidSyntax::nonNegativeFloat);
    if (control(accumulatingId)) {
        accumulating_ = std::make_unique<CheckChCtrl>();
        accumulating_->createControl(
            *this, accumulatingId,
            ContextHelpIds::of(ContextHelpIds::materialFlowPage, accumulatingId));
        if (const std::u16string* caption = DialogIF::LoadString(accumulatingTextId))
            accumulating_->SetCheckBoxName(QString::fromStdU16String(*caption));
    }
    return true;
}
