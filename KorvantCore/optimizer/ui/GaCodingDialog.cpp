#include "KorvantCore/optimizer/ui/GaCodingDialog.h"

#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"
#include "KorvantCore/optimizer/RangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/SelectionChromosomeCoding.h"
#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"
#include "KorvantCore/optimizer/SetAllocChromoCoding.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantUI/objectdialogs/GaRangeAllocDlg.h"
#include "KorvantUI/objectdialogs/GaSelectionDlg.h"
#include "KorvantUI/objectdialogs/GaSequenceDlg.h"
#include "KorvantUI/objectdialogs/GaSetAllocDlg.h"
#include "KorvantUI/objectdialogs/pages/GaAllocationOperators.h"
#include "KorvantUI/objectdialogs/pages/GaRangeAllocAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSelectionOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceAttributes.h"
#include "KorvantUI/objectdialogs/pages/GaSequenceOperators.h"
#include "KorvantUI/objectdialogs/pages/GaSetAllocAttributes.h"

#include <QString>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using Coding = ChromosomeCoding;

// One edit field and the coding's number behind it.
struct NumberRow {
    EditChCtrl* field;
    double (*get)(const Coding&);
    void (*set)(Coding&, double);
};

double initRate(const Coding& c) {
    return c.initRate();
}
void setInitRate(Coding& c, double v) {
    c.setInitRate(v);
}
double crossOverProb(const Coding& c) {
    return c.operatorParameters().crossOverProb;
}
void setCrossOverProb(Coding& c, double v) {
    c.setCrossOverProb(v);
}
double crossOverDelta(const Coding& c) {
    return c.operatorParameters().crossOverDelta;
}
void setCrossOverDelta(Coding& c, double v) {
    c.setCrossOverDelta(v);
}
double mutationProb(const Coding& c) {
    return c.operatorParameters().mutationProb;
}
void setMutationProb(Coding& c, double v) {
    c.setMutationProb(v);
}
double mutationDelta(const Coding& c) {
    return c.operatorParameters().mutationDelta;
}
void setMutationDelta(Coding& c, double v) {
    c.setMutationDelta(v);
}
double inversionProb(const Coding& c) {
    return c.operatorParameters().inversionProb;
}
void setInversionProb(Coding& c, double v) {
    c.setInversionProb(v);
}
double inversionDelta(const Coding& c) {
    return c.operatorParameters().inversionDelta;
}
void setInversionDelta(Coding& c, double v) {
    c.setInversionDelta(v);
}

template <int which> double count(const Coding& c) {
    const auto& sequence = static_cast<const SequenceChromosomeCoding&>(c);
    const std::int32_t counts[] = {sequence.numOfGAsamples(), sequence.numOfCrossOverTrials(),
                                   sequence.numOfMutationTrials(), sequence.degreeOfCorrection()};
    return counts[which];
}
// Counts are whole and not negative.
template <int which> void setCount(Coding& c, double v) {
    if (v >= 0 && v <= 2147483647.0)
        static_cast<SequenceChromosomeCoding&>(c).setCount(which, static_cast<std::int32_t>(v));
}

double selectionQuantity(const Coding& c) {
    return static_cast<const SelectionChromosomeCoding&>(c).selection();
}
void setSelectionQuantity(Coding& c, double v) {
    if (v >= 0 && v <= 2147483647.0)
        static_cast<SelectionChromosomeCoding&>(c).setSelection(static_cast<std::int32_t>(v));
}

const RangeAllocChromoCoding& range(const Coding& c) {
    return static_cast<const RangeAllocChromoCoding&>(c);
}
RangeAllocChromoCoding& range(Coding& c) {
    return static_cast<RangeAllocChromoCoding&>(c);
}
double defaultMinimum(const Coding& c) {
    return range(c).defaultMinimum();
}
void setDefaultMinimum(Coding& c, double v) {
    range(c).setDefaultMinimum(v);
}
double defaultMaximum(const Coding& c) {
    return range(c).defaultMaximum();
}
void setDefaultMaximum(Coding& c, double v) {
    range(c).setDefaultMaximum(v);
}
double defaultInterval(const Coding& c) {
    return range(c).defaultInterval();
}
void setDefaultInterval(Coding& c, double v) {
    range(c).setDefaultInterval(v);
}

void addAllocationOperators(std::vector<NumberRow>& rows, GaAllocationOperators& page) {
    rows.insert(rows.end(), {{&page.crossoverStart, crossOverProb, setCrossOverProb},
                             {&page.crossoverDelta, crossOverDelta, setCrossOverDelta},
                             {&page.mutationStart, mutationProb, setMutationProb},
                             {&page.mutationDelta, mutationDelta, setMutationDelta}});
}

bool created(const CBasePropertyPage* attributes, const CBasePropertyPage* operators) {
    return attributes && operators && attributes->isCreated() && operators->isCreated();
}

// The fields of the dialog's pages with the coding's numbers; empty while the pages are not
// made.
std::vector<NumberRow> numberRows(CVantrixDialog* dialog) {
    std::vector<NumberRow> rows;
    if (auto* sequence = dynamic_cast<GaSequenceDlg*>(dialog)) {
        GaSequenceAttributes* a = sequence->GetGaSequenceAttributesPage();
        GaSequenceOperators* o = sequence->GetGaSequenceOperatorsPage();
        if (!created(a, o))
            return rows;
        rows = {{&a->initialRate, initRate, setInitRate},
                {&a->samples, count<0>, setCount<0>},
                {&a->crossoverTrials, count<1>, setCount<1>},
                {&a->mutationTrials, count<2>, setCount<2>},
                {&a->mutationCorrection, count<3>, setCount<3>},
                {&o->crossoverStart, crossOverProb, setCrossOverProb},
                {&o->crossoverDelta, crossOverDelta, setCrossOverDelta},
                {&o->inversionStart, inversionProb, setInversionProb},
                {&o->inversionDelta, inversionDelta, setInversionDelta},
                {&o->mutationStart, mutationProb, setMutationProb},
                {&o->mutationDelta, mutationDelta, setMutationDelta}};
    } else if (auto* selection = dynamic_cast<GaSelectionDlg*>(dialog)) {
        GaSelectionAttributes* a = selection->GetGaSelectionAttributesPage();
        GaSelectionOperators* o = selection->GetGaSelectionOperatorsPage();
        if (!created(a, o))
            return rows;
        rows = {{&a->initialRate, initRate, setInitRate},
                {&a->quantity, selectionQuantity, setSelectionQuantity},
                {&o->crossoverStart, crossOverProb, setCrossOverProb},
                {&o->crossoverDelta, crossOverDelta, setCrossOverDelta}};
    } else if (auto* rangeDialog = dynamic_cast<GaRangeAllocDlg*>(dialog)) {
        GaRangeAllocAttributes* a = rangeDialog->GetGaRangeAllocAttributesPage();
        GaAllocationOperators* o = rangeDialog->GetGaAllocationOperatorsPage();
        if (!created(a, o))
            return rows;
        rows = {{&a->initialRate, initRate, setInitRate},
                {&a->minimum, defaultMinimum, setDefaultMinimum},
                {&a->maximum, defaultMaximum, setDefaultMaximum},
                {&a->interval, defaultInterval, setDefaultInterval}};
        addAllocationOperators(rows, *o);
    } else if (auto* set = dynamic_cast<GaSetAllocDlg*>(dialog)) {
        GaSetAllocAttributes* a = set->GetGaSetAllocAttributesPage();
        GaAllocationOperators* o = set->GetGaAllocationOperatorsPage();
        if (!created(a, o))
            return rows;
        rows = {{&a->initialRate, initRate, setInitRate}};
        addAllocationOperators(rows, *o);
    }
    return rows;
}

std::optional<double> codingNumberTyped(EditChCtrl& field) {
    bool number = false;
    const double value =
        QString::fromStdU16String(field.GetEditField()).trimmed().toDouble(&number);
    if (!number || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void fill(Coding& coding, const std::vector<NumberRow>& rows) {
    for (const NumberRow& row : rows) {
        const QString text = QString::number(row.get(coding), 'g', 15);
        row.field->SetEditField(reinterpret_cast<const char16_t*>(text.utf16()));
    }
}

// Only a changed value is set: setting one makes it the coding's own, and a derived coding
// keeps following its origin in the fields left as they were.
void apply(Coding& coding, const std::vector<NumberRow>& rows) {
    for (const NumberRow& row : rows) {
        const std::optional<double> value = codingNumberTyped(*row.field);
        if (value && *value != row.get(coding))
            row.set(coding, *value);
    }
}

// The operator pages show the rows their kinds call for once their fields are filled.
void showOperatorRows(CVantrixDialog* dialog) {
    if (auto* sequence = dynamic_cast<GaSequenceDlg*>(dialog))
        sequence->GetGaSequenceOperatorsPage()->showControls();
    else if (auto* selection = dynamic_cast<GaSelectionDlg*>(dialog))
        selection->GetGaSelectionOperatorsPage()->showControls();
}

// The table the button of the pages (action 1) opens: a sequence's mutation plan, a set
// allocation's default set; null for the codings without one.
Table* buttonTable(const Coding& coding) {
    if (auto* sequence = dynamic_cast<const SequenceChromosomeCoding*>(&coding))
        return sequence->mutationPlan();
    if (auto* set = dynamic_cast<const SetAllocChromoCoding*>(&coding))
        return set->defaultSet();
    return nullptr;
}

// Editable unless it is still the origin's very table, which a derived coding only reads.
void openButtonTable(NwObj& frame, const Coding& coding) {
    Table* table = buttonTable(coding);
    if (!table)
        return;
    const Coding* origin = coding.originCoding();
    const bool inherited = origin && buttonTable(*origin) == table;
    if (!inherited)
        table->setOwner(&frame);
    table->setEditMode(inherited ? List::readOnlyEditMode : List::editableEditMode);
    ListEditor::open(*table);
}

template <class Dialog> CVantrixDialog* createDialog(NwObj& object) {
    return new Dialog(object.getObjLink());
}

} // namespace

void GaCodingDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* frame = dynamic_cast<NwChromosomeCoding*>(&object);
    ChromosomeCoding* coding = frame ? frame->coding() : nullptr;
    if (!coding)
        return;
    if (code == actionOpenTable) {
        openButtonTable(object, *coding);
        return;
    }
    if (code != actionFill && code != actionApply)
        return;
    const std::vector<NumberRow> rows = numberRows(dialog);
    if (rows.empty())
        return;
    if (code == actionFill) {
        fill(*coding, rows);
        showOperatorRows(dialog);
    } else {
        apply(*coding, rows);
    }
}

void GaCodingDialog::install() {
    ObjectDialogs::registerClass(
        {NwSequenceChromoCoding::Class(), createDialog<GaSequenceDlg>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwSelectChromoCoding::Class(), createDialog<GaSelectionDlg>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwRangeAllocChromoCoding::Class(), createDialog<GaRangeAllocDlg>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwSetAllocChromoCoding::Class(), createDialog<GaSetAllocDlg>, onDialogEvent, false});
}
