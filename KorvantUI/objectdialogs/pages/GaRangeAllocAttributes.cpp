/*
 * Builds a page of one drop-down list and four number fields from a constant table of rows. The
 * constructor registers the table under the page's template number, and OnInitDialog has
 * GaPageFields put the member controls over the placeholders. The identifiers in the class tie the
 * two together.
 */
#include "KorvantUI/objectdialogs/pages/GaRangeAllocAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <array>

namespace {

using RangeAttributePage = GaRangeAllocAttributes;

// Each placeholder identifier here must also be used in OnInitDialog. The labels have identifier 0
// because no code looks them up. The array size must follow the rows: too many do not compile,
// while too few leave zeroed rows at the end.
constexpr std::array<DialogControlRow, 10> rangeAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 110, 10, u"Initial rate in percent:"},
    {RangeAttributePage::initialRateId, DialogControlKind::placeholder, 0, 120, 7, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 110, 10, u"Data type:"},
    {RangeAttributePage::dataTypeId, DialogControlKind::placeholder, 0, 120, 25, 100, 12},
    {0, DialogControlKind::staticText, 0, 7, 45, 110, 10, u"Default minimum:"},
    {RangeAttributePage::minimumId, DialogControlKind::placeholder, 0, 120, 43, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 63, 110, 10, u"Default maximum:"},
    {RangeAttributePage::maximumId, DialogControlKind::placeholder, 0, 120, 61, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 81, 110, 10, u"Default interval:"},
    {RangeAttributePage::intervalId, DialogControlKind::placeholder, 0, 120, 79, 60, 12},
}};
constexpr DialogTemplate rangeAttributeLayout{RangeAttributePage::templateId, 0, 268, 130,
                                              rangeAttributeRows};

} // namespace

GaRangeAllocAttributes::GaRangeAllocAttributes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(rangeAttributeLayout);
    setWindowTitle(SharedPages::tabTitle("GaRangeAllocAttributes"));
}

bool GaRangeAllocAttributes::OnInitDialog() {
    // All four numbers take the floating-point characters. The minimum is not compared with the
    // maximum here.
    return GaPageFields::create(*this, {{dataType, dataTypeId}},
                                {{initialRate, initialRateId, ValidSyntax::floatingPoint},
                                 {minimum, minimumId, ValidSyntax::floatingPoint},
                                 {maximum, maximumId, ValidSyntax::floatingPoint},
                                 {interval, intervalId, ValidSyntax::floatingPoint}});
}
