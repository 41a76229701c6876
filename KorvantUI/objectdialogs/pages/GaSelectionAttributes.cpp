/*
 * Builds a page of one drop-down list and two number fields from a constant table of rows. The
 * constructor registers the layout, then OnInitDialog makes the controls over the placeholders by
 * the identifiers that both share.
 */
#include "KorvantUI/objectdialogs/pages/GaSelectionAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <array>

namespace {

using SelectionAttributePage = GaSelectionAttributes;

// A label stands 2 units below the top of its field and the rows are 18 apart: labels at 9, 27 and
// 45, fields at 7, 25 and 43.
constexpr std::array<DialogControlRow, 6> selectionAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 110, 10, u"Initial rate in percent:"},
    {SelectionAttributePage::initialRateId, DialogControlKind::placeholder, 0, 120, 7, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 110, 10, u"Data type:"},
    {SelectionAttributePage::dataTypeId, DialogControlKind::placeholder, 0, 120, 25, 100, 12},
    {0, DialogControlKind::staticText, 0, 7, 45, 110, 10, u"Selection quantity:"},
    {SelectionAttributePage::quantityId, DialogControlKind::placeholder, 0, 120, 43, 60, 12},
}};
constexpr DialogTemplate selectionAttributeLayout{SelectionAttributePage::templateId, 0, 268, 130,
                                                  selectionAttributeRows};

} // namespace

GaSelectionAttributes::GaSelectionAttributes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(selectionAttributeLayout);
    setWindowTitle(SharedPages::tabTitle("GaSelectionAttributes"));
}

bool GaSelectionAttributes::OnInitDialog() {
    // The quantity is a count and takes only unsigned decimal characters, while the rate may have
    // a fraction. A missing placeholder makes the whole page fail.
    return GaPageFields::create(*this, {{dataType, dataTypeId}},
                                {{initialRate, initialRateId, ValidSyntax::floatingPoint},
                                 {quantity, quantityId, ValidSyntax::unsignedDecimal}});
}
