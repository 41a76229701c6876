/*
 * Builds the operator page and shows just the rows that the chosen inversion kind and mutation
 * type call for. OnInitDialog makes the controls, connects the two plan buttons to their owner
 * actions and the two lists to showControls, and then calls showControls once. That method works
 * out the visible rows afresh from both lists each time, so no separate state has to be kept in
 * step.
 */
#include "KorvantUI/objectdialogs/pages/GaSequenceOperators.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>

namespace {

using SequenceOperatorPage = GaSequenceOperators;

// The mutation type label has an identifier of its own, unlike the other labels, because
// showControls hides it together with its list. The plan button ends at 195 and its inherit button
// starts at 197; both lie over the probability fields of the same row.
constexpr std::array<DialogControlRow, 16> sequenceOperatorRows = {{
    {0, DialogControlKind::staticText, 0, 145, 7, 55, 10, u"Start probability"},
    {0, DialogControlKind::staticText, 0, 205, 7, 60, 10, u"Delta per generation"},
    {0, DialogControlKind::staticText, 0, 7, 24, 50, 10, u"Cross over:"},
    {SequenceOperatorPage::crossoverKindId, DialogControlKind::placeholder, 0, 60, 22, 80, 12},
    {SequenceOperatorPage::crossoverStartId, DialogControlKind::placeholder, 0, 145, 22, 55, 12},
    {SequenceOperatorPage::crossoverDeltaId, DialogControlKind::placeholder, 0, 205, 22, 55, 12},
    {0, DialogControlKind::staticText, 0, 7, 42, 50, 10, u"Mutation Inv:"},
    {SequenceOperatorPage::inversionKindId, DialogControlKind::placeholder, 0, 60, 40, 80, 12},
    {SequenceOperatorPage::inversionStartId, DialogControlKind::placeholder, 0, 145, 40, 55, 12},
    {SequenceOperatorPage::inversionDeltaId, DialogControlKind::placeholder, 0, 205, 40, 55, 12},
    {SequenceOperatorPage::mutationTypeLabelId, DialogControlKind::staticText, 0, 7, 60, 50, 10,
     u"Mutation type:"},
    {SequenceOperatorPage::mutationTypeId, DialogControlKind::placeholder, 0, 60, 58, 80, 12},
    // The probability fields and the plan button share their place.
    {SequenceOperatorPage::mutationStartId, DialogControlKind::placeholder, 0, 145, 58, 55, 12},
    {SequenceOperatorPage::mutationDeltaId, DialogControlKind::placeholder, 0, 205, 58, 55, 12},
    {SequenceOperatorPage::planId, DialogControlKind::button, 0, 145, 57, 50, 14, u"Plan"},
    {SequenceOperatorPage::planInheritId, DialogControlKind::placeholder, 0, 197, 59, 10, 10},
}};
constexpr DialogTemplate sequenceOperatorLayout{SequenceOperatorPage::templateId, 0, 268, 130,
                                                sequenceOperatorRows};

} // namespace

GaSequenceOperators::GaSequenceOperators() : CBasePropertyPage(templateId) {
    DialogTemplates::add(sequenceOperatorLayout);
    setWindowTitle(SharedPages::tabTitle("GaSequenceOperators"));
}

// The buttons and lists are connected only after every control has been made, so a page that fails
// on a placeholder or on the plan button has no connections from here.
bool GaSequenceOperators::OnInitDialog() {
    constexpr auto real = ValidSyntax::floatingPoint;
    if (!GaPageFields::create(*this,
                              {{crossoverKind, crossoverKindId},
                               {inversionKind, inversionKindId},
                               {mutationType, mutationTypeId}},
                              {{crossoverStart, crossoverStartId, real},
                               {crossoverDelta, crossoverDeltaId, real},
                               {inversionStart, inversionStartId, real},
                               {inversionDelta, inversionDeltaId, real},
                               {mutationStart, mutationStartId, real},
                               {mutationDelta, mutationDeltaId, real}}) ||
        !PageRows::takePlace(*this, planInherit, planInheritId))
        return false;
    QAbstractButton* plan = button(planId);
    if (!plan)
        return false;
    connect(plan, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionOpenPlan, true); });
    connect(&planInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionPlanInherit, true); });
    // Both lists need the connection, since either one can change which rows show. Qt emits
    // activated only for the user's choice, so filling the lists from code does not refresh the
    // rows.
    connect(&inversionKind.list(), &QComboBox::activated, this, [this] { showControls(); });
    connect(&mutationType.list(), &QComboBox::activated, this, [this] { showControls(); });
    showControls();
    return true;
}

// Takes the inversion kind first and looks at the mutation type only when the inversion is at its
// first entry. It must run again after code has changed either list.
void GaSequenceOperators::showControls() {
    // Nothing chosen counts as the first entry.
    const bool inversion = inversionKind.GetCurSel() > 0;
    // With inversion entry 0 and mutation entry 2 this is true and the plan buttons show. With
    // inversion entry 1 and mutation entry 2 it is false, and the whole mutation row stays hidden.
    const bool planned = !inversion && mutationType.GetCurSel() > 0;
    PageRows::show(*this, {inversionStartId, inversionDeltaId}, inversion);
    PageRows::show(*this, {mutationTypeLabelId, mutationTypeId}, !inversion);
    // At most one of this call and the next one shows its controls, which keeps the fields and the
    // plan button from overlapping; with an inversion chosen, both hide theirs.
    PageRows::show(*this, {mutationStartId, mutationDeltaId}, !inversion && !planned);
    PageRows::show(*this, {planId, planInheritId}, planned);
}

bool GaSequenceOperators::isShown(int id) const {
    return PageRows::isShown(*this, id);
}
