/*
 * Builds the operator page and keeps one of two overlapping pairs of fields visible. OnInitDialog
 * makes all the controls, then calls showControls, which reads the second drop-down list and shows
 * the pair that fits. The same method runs again whenever the user picks an entry in that list.
 */
#include "KorvantUI/objectdialogs/pages/GaSelectionOperators.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/SharedPages.h"
#include "KorvantUI/objectdialogs/pages/GaPageFields.h"

#include <QComboBox>

#include <array>

namespace {

using SelectionOperatorPage = GaSelectionOperators;

// The fields stand under their column headings at 145 and 205. The last four rows use the same two
// places at height 40, so showControls has to hide one pair, or the fields would cover each other.
constexpr std::array<DialogControlRow, 12> selectionOperatorRows = {{
    {0, DialogControlKind::staticText, 0, 145, 7, 55, 10, u"Start probability"},
    {0, DialogControlKind::staticText, 0, 205, 7, 60, 10, u"Delta per generation"},
    {0, DialogControlKind::staticText, 0, 7, 24, 50, 10, u"Cross over:"},
    {SelectionOperatorPage::crossoverKindId, DialogControlKind::placeholder, 0, 60, 22, 80, 12},
    {SelectionOperatorPage::crossoverStartId, DialogControlKind::placeholder, 0, 145, 22, 55, 12},
    {SelectionOperatorPage::crossoverDeltaId, DialogControlKind::placeholder, 0, 205, 22, 55, 12},
    {0, DialogControlKind::staticText, 0, 7, 42, 50, 10, u"Mutation:"},
    {SelectionOperatorPage::secondKindId, DialogControlKind::placeholder, 0, 60, 40, 80, 12},
    // One pair at a time shows in the same place.
    {SelectionOperatorPage::secondStartId, DialogControlKind::placeholder, 0, 145, 40, 55, 12},
    {SelectionOperatorPage::secondDeltaId, DialogControlKind::placeholder, 0, 205, 40, 55, 12},
    {SelectionOperatorPage::firstEntryStartId, DialogControlKind::placeholder, 0, 145, 40, 55, 12},
    {SelectionOperatorPage::firstEntryDeltaId, DialogControlKind::placeholder, 0, 205, 40, 55, 12},
}};
constexpr DialogTemplate selectionOperatorLayout{SelectionOperatorPage::templateId, 0, 268, 130,
                                                 selectionOperatorRows};

} // namespace

GaSelectionOperators::GaSelectionOperators() : CBasePropertyPage(templateId) {
    DialogTemplates::add(selectionOperatorLayout);
    setWindowTitle(SharedPages::tabTitle("GaSelectionOperators"));
}

bool GaSelectionOperators::OnInitDialog() {
    constexpr auto real = ValidSyntax::floatingPoint;
    if (!GaPageFields::create(*this, {{crossoverKind, crossoverKindId}, {secondKind, secondKindId}},
                              {{crossoverStart, crossoverStartId, real},
                               {crossoverDelta, crossoverDeltaId, real},
                               {secondStart, secondStartId, real},
                               {secondDelta, secondDeltaId, real},
                               {firstEntryStart, firstEntryStartId, real},
                               {firstEntryDelta, firstEntryDeltaId, real}}))
        return false;
    // Qt emits activated only for a choice by the user, not when code changes the entry, so
    // whoever sets the list from code must call showControls afterwards.
    connect(&secondKind.list(), &QComboBox::activated, this, [this] { showControls(); });
    // Without this first call both pairs would stay in the same place until the user picks an
    // entry.
    showControls();
    return true;
}

void GaSelectionOperators::showControls() {
    // Nothing chosen counts as the first entry.
    const bool other = secondKind.GetCurSel() > 0;
    // The two calls get opposite flags, so exactly one pair is asked to show. Entry 0 gives the
    // first-entry pair; entry 2 gives the other one.
    PageRows::show(*this, {secondStartId, secondDeltaId}, other);
    PageRows::show(*this, {firstEntryStartId, firstEntryDeltaId}, !other);
}

bool GaSelectionOperators::isShown(int id) const {
    return PageRows::isShown(*this, id);
}
