/*
 * Builds a page of one drop-down list and five number fields, four of them inside a group box. The
 * constructor registers the constant layout under the page's template number. OnInitDialog then
 * hands the member controls and their identifiers to GaPageFields, which makes them over the
 * placeholders.
 */
#include "KorvantUI/objectdialogs/pages/GaSequenceAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <array>

namespace {

using SequenceAttributePage = GaSequenceAttributes;

// The group box runs from 44 to 126 (44 + 82) on a page 130 high, and its last field ends at 124
// (112 + 12). Another row inside it would need a higher box and a higher page.
constexpr std::array<DialogControlRow, 13> sequenceAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 110, 10, u"Initial rate in percent:"},
    {SequenceAttributePage::initialRateId, DialogControlKind::placeholder, 0, 120, 7, 60, 12},
    {0, DialogControlKind::staticText, 0, 7, 27, 110, 10, u"Data type:"},
    {SequenceAttributePage::dataTypeId, DialogControlKind::placeholder, 0, 120, 25, 100, 12},
    {0, DialogControlKind::groupBox, 0, 4, 44, 260, 82, u"Positions restrictions"},
    {0, DialogControlKind::staticText, 0, 11, 60, 106, 10, u"Number of samples:"},
    {SequenceAttributePage::samplesId, DialogControlKind::placeholder, 0, 120, 58, 60, 12},
    {0, DialogControlKind::staticText, 0, 11, 78, 106, 10, u"Number of cross over trials:"},
    {SequenceAttributePage::crossoverTrialsId, DialogControlKind::placeholder, 0, 120, 76, 60, 12},
    {0, DialogControlKind::staticText, 0, 11, 96, 106, 10, u"Number of mutation trials:"},
    {SequenceAttributePage::mutationTrialsId, DialogControlKind::placeholder, 0, 120, 94, 60, 12},
    {0, DialogControlKind::staticText, 0, 11, 114, 106, 10, u"Degree of mutation correction:"},
    {SequenceAttributePage::mutationCorrectionId, DialogControlKind::placeholder, 0, 120, 112, 60,
     12},
}};
constexpr DialogTemplate sequenceAttributeLayout{SequenceAttributePage::templateId, 0, 268, 130,
                                                 sequenceAttributeRows};

} // namespace

GaSequenceAttributes::GaSequenceAttributes() : CBasePropertyPage(templateId) {
    DialogTemplates::add(sequenceAttributeLayout);
    setWindowTitle(SharedPages::tabTitle("GaSequenceAttributes"));
}

bool GaSequenceAttributes::OnInitDialog() {
    // The three counts take unsigned decimal characters, while the rate and the degree of
    // correction take floating-point ones. The order of the entries is only the order of creation;
    // each control finds its place by its identifier. One missing placeholder makes the page fail.
    return GaPageFields::create(
        *this, {{dataType, dataTypeId}},
        {{initialRate, initialRateId, ValidSyntax::floatingPoint},
         {samples, samplesId, ValidSyntax::unsignedDecimal},
         {crossoverTrials, crossoverTrialsId, ValidSyntax::unsignedDecimal},
         {mutationTrials, mutationTrialsId, ValidSyntax::unsignedDecimal},
         {mutationCorrection, mutationCorrectionId, ValidSyntax::floatingPoint}});
}
