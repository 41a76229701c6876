/*
 * Moves the values of a chromosome coding between the coding and its dialog. codingRows turns the
 * open dialog into tables of rows, each tying a control to a getter and a setter; fill walks the
 * rows to show the values and apply walks them to store the changed ones. onDialogEvent receives
 * the dialog's actions, and opening the button's table bypasses the rows. install binds each frame
 * class to its dialog type, and the downcasts in the getters and setters depend on that pairing.
 * The rows are rebuilt for each fill or apply, so none are kept between events.
 */
#include "KorvantCore/optimizer/ui/GaCodingDialog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/lists/ListDataType.h"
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
#include "KorvantCore/util/ResMessage.h"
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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Coding = ChromosomeCoding;

// One edit field and the coding's number behind it.
struct NumberRow {
    // Points into a page of the dialog and owns nothing, so a row must not outlive the dialog it
    // was built from.
    EditChCtrl* field;
    // Plain function pointers over the base class let one table mix values of all codings; an
    // accessor for one kind of coding casts down itself.
    double (*get)(const Coding&);
    void (*set)(Coding&, double);
};

double initRate(const Coding& c) {
    return c.initRate();
}
void setInitRate(Coding& c, double v) {
    c.setInitRate(v);
}
// The operator values are read straight from the parameter structure but written through the
// coding's setters, because setting is what turns an inherited value into the coding's own.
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

// The index is the same one setCount hands on to the coding, so the order of the array has to
// match the numbering there. Valid for a sequence coding only: the cast is unchecked, and
// codingRows uses these rows just for GaSequenceDlg.
template <int which> double count(const Coding& c) {
    const auto& sequence = static_cast<const SequenceChromosomeCoding&>(c);
    const std::int32_t counts[] = {sequence.numOfGAsamples(), sequence.numOfCrossOverTrials(),
                                   sequence.numOfMutationTrials(), sequence.degreeOfCorrection()};
    return counts[which];
}
// Counts are whole and not negative.
template <int which> void setCount(Coding& c, double v) {
    // The bounds are tested before the cast, because converting a double outside the 32-bit range
    // is undefined. A fraction is cut off: 2.7 is stored as 2, while -1 or 3e9 leaves the count as
    // it was.
    if (v >= 0 && v <= 2147483647.0)
        static_cast<SequenceChromosomeCoding&>(c).setCount(which, static_cast<std::int32_t>(v));
}

// Requires a selection coding, since the cast does not check; only the GaSelectionDlg branch of
// codingRows refers to it.
double selectionQuantity(const Coding& c) {
    return static_cast<const SelectionChromosomeCoding&>(c).selection();
}
void setSelectionQuantity(Coding& c, double v) {
    // Zero is accepted, and a number outside the range is dropped without a message, so the old
    // quantity stays.
    if (v >= 0 && v <= 2147483647.0)
        static_cast<SelectionChromosomeCoding&>(c).setSelection(static_cast<std::int32_t>(v));
}

// The two overloads keep getters on a const coding and setters on a changeable one. Neither checks
// the type, so they may be called only for rows of GaRangeAllocDlg.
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

// One drop-down list: the codes of its entries in their order, the text of each, and the
// coding's code behind it.
struct ChoiceRow {
    ComboChCtrl* list;
    // A view, not a copy: the array behind it has to live as long as the row. An entry's position
    // in the list is its index here.
    std::span<const std::uint8_t> codes;
    std::u16string (*text)(std::uint8_t code);
    // Returns int rather than a byte, so a value that is not among the codes reaches the search in
    // fill without being narrowed into one that is.
    int (*get)(const Coding&);
    void (*set)(Coding&, std::uint8_t code);
};

// The gene types a range can be drawn over; the other codings offer every type a list has.
constexpr std::uint8_t rangeGeneTypes[] = {ldtInteger, ldtReal,         ldtLength, ldtWeight,
                                           ldtSpeed,   ldtAcceleration, ldtMoney,  ldtTime,
                                           ldtDate,    ldtDateTime};
// The two-entry lists keep the entry's position as the code: the crossover operator OX or
// PMX, plain mutation or inversion, a sequence's random or fixed number of mutations.
constexpr std::uint8_t twoEntries[] = {0, 1};

std::u16string typeText(std::uint8_t code) {
    return BaseDLL::toUnicodeString(ListEditor::dataTypeTitle(code).c_str());
}
std::u16string crossOverText(std::uint8_t code) {
    return code == 0 ? u"OX" : u"PMX";
}
std::u16string mutationKindText(std::uint8_t code) {
    return code == 0 ? u"Mutation" : u"Inversion";
}
std::u16string mutationTypeText(std::uint8_t code) {
    return loadResourceStringW(code == 0 ? SequenceChromosomeCoding::randomMutationsText
                                         : SequenceChromosomeCoding::fixedMutationsText);
}

int geneType(const Coding& c) {
    return c.geneDataType();
}
void setGeneType(Coding& c, std::uint8_t code) {
    c.setDataType(code);
}
int crossOverOperator(const Coding& c) {
    return c.operatorParameters().crossOverOperator;
}
void setCrossOverOperator(Coding& c, std::uint8_t code) {
    c.setCrossOverOperator(code);
}
// The flag and the code run in opposite directions: true is code 0, the first entry, and false is
// code 1. setMutationKind reverses this with code == 0, so the two and mutationKindText have to
// change together.
int mutationKind(const Coding& c) {
    return c.operatorParameters().mutation ? 0 : 1;
}
void setMutationKind(Coding& c, std::uint8_t code) {
    c.setMutation(code == 0);
}
// Requires a sequence coding, as the cast is unchecked; its row is built for GaSequenceDlg alone.
int mutationType(const Coding& c) {
    return static_cast<const SequenceChromosomeCoding&>(c).mutationOperator();
}
void setMutationType(Coding& c, std::uint8_t code) {
    static_cast<SequenceChromosomeCoding&>(c).setMutationOperator(code);
}

// The caller passes the types because the same position means different codes in different lists:
// index 2 of rangeGeneTypes is ldtLength, whatever stands third among the types of ListEditor.
ChoiceRow geneTypeRow(ComboChCtrl& list, std::span<const std::uint8_t> types) {
    return {&list, types, typeText, geneType, setGeneType};
}
ChoiceRow crossOverRow(ComboChCtrl& list) {
    return {&list, twoEntries, crossOverText, crossOverOperator, setCrossOverOperator};
}
ChoiceRow mutationKindRow(ComboChCtrl& list) {
    return {&list, twoEntries, mutationKindText, mutationKind, setMutationKind};
}

// Serves both allocation dialogs, which share this page type. It appends, so it has to run after
// the caller assigns its own rows; an assignment afterwards would throw these away.
void addAllocationOperators(std::vector<NumberRow>& rows, GaAllocationOperators& page) {
    rows.insert(rows.end(), {{&page.crossoverStart, crossOverProb, setCrossOverProb},
                             {&page.crossoverDelta, crossOverDelta, setCrossOverDelta},
                             {&page.mutationStart, mutationProb, setMutationProb},
                             {&page.mutationDelta, mutationDelta, setMutationDelta}});
}

// Both pages are needed at once, because the rows of one dialog span the two; either pointer may
// also be null.
bool created(const CBasePropertyPage* attributes, const CBasePropertyPage* operators) {
    return attributes && operators && attributes->isCreated() && operators->isCreated();
}

// An empty numbers list doubles as the sign that there is nothing to work on. This holds because
// each branch of codingRows that finds its pages adds at least the initial rate.
struct CodingRows {
    std::vector<NumberRow> numbers;
    std::vector<ChoiceRow> choices;
};

// The fields and lists of the dialog's pages with the coding's values behind them; none while
// the pages are not made.
CodingRows codingRows(CVantrixDialog* dialog) {
    CodingRows rows;
    const std::span<const std::uint8_t> listTypes = ListEditor::listDataTypes();
    // A dynamic_cast of a null pointer gives null, so without a dialog each branch is passed over
    // and the empty rows are returned.
    if (auto* sequence = dynamic_cast<GaSequenceDlg*>(dialog)) {
        GaSequenceAttributes* a = sequence->GetGaSequenceAttributesPage();
        GaSequenceOperators* o = sequence->GetGaSequenceOperatorsPage();
        if (!created(a, o))
            return rows;
        rows.numbers = {{&a->initialRate, initRate, setInitRate},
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
        rows.choices = {
            geneTypeRow(a->dataType, listTypes),
            crossOverRow(o->crossoverKind),
            mutationKindRow(o->inversionKind),
            {&o->mutationType, twoEntries, mutationTypeText, mutationType, setMutationType}};
    } else if (auto* selection = dynamic_cast<GaSelectionDlg*>(dialog)) {
        GaSelectionAttributes* a = selection->GetGaSelectionAttributesPage();
        GaSelectionOperators* o = selection->GetGaSelectionOperatorsPage();
        if (!created(a, o))
            return rows;
        // The second list's pairs: inversion for its second entry, mutation for its first.
        rows.numbers = {{&a->initialRate, initRate, setInitRate},
                        {&a->quantity, selectionQuantity, setSelectionQuantity},
                        {&o->crossoverStart, crossOverProb, setCrossOverProb},
                        {&o->crossoverDelta, crossOverDelta, setCrossOverDelta},
                        {&o->secondStart, inversionProb, setInversionProb},
                        {&o->secondDelta, inversionDelta, setInversionDelta},
                        {&o->firstEntryStart, mutationProb, setMutationProb},
                        {&o->firstEntryDelta, mutationDelta, setMutationDelta}};
        rows.choices = {geneTypeRow(a->dataType, listTypes), crossOverRow(o->crossoverKind),
                        mutationKindRow(o->secondKind)};
    } else if (auto* rangeDialog = dynamic_cast<GaRangeAllocDlg*>(dialog)) {
        GaRangeAllocAttributes* a = rangeDialog->GetGaRangeAllocAttributesPage();
        GaAllocationOperators* o = rangeDialog->GetGaAllocationOperatorsPage();
        if (!created(a, o))
            return rows;
        rows.numbers = {{&a->initialRate, initRate, setInitRate},
                        {&a->minimum, defaultMinimum, setDefaultMinimum},
                        {&a->maximum, defaultMaximum, setDefaultMaximum},
                        {&a->interval, defaultInterval, setDefaultInterval}};
        addAllocationOperators(rows.numbers, *o);
        rows.choices = {geneTypeRow(a->dataType, rangeGeneTypes)};
    } else if (auto* set = dynamic_cast<GaSetAllocDlg*>(dialog)) {
        GaSetAllocAttributes* a = set->GetGaSetAllocAttributesPage();
        GaAllocationOperators* o = set->GetGaAllocationOperatorsPage();
        if (!created(a, o))
            return rows;
        rows.numbers = {{&a->initialRate, initRate, setInitRate}};
        addAllocationOperators(rows.numbers, *o);
        rows.choices = {geneTypeRow(a->dataType, listTypes)};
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
        // Fifteen significant digits avoid the noise of binary fractions, so 0.1 appears as 0.1,
        // and 2500000 is written out without an exponent.
        const QString text = QString::number(row.get(coding), 'g', 15);
        // utf16() points into the string's own buffer, so the text is kept in a named variable
        // until the call has returned.
        row.field->SetEditField(reinterpret_cast<const char16_t*>(text.utf16()));
    }
}

// A code the list does not offer selects no entry.
void fill(Coding& coding, const std::vector<ChoiceRow>& rows) {
    for (const ChoiceRow& row : rows) {
        // Filling can happen more than once for the same dialog; without the reset the entries
        // would be appended again and positions would no longer match the codes.
        row.list->ResetContent();
        for (std::uint8_t code : row.codes)
            row.list->AddString(row.text(code).c_str());
        const auto at = std::find(row.codes.begin(), row.codes.end(), row.get(coding));
        // With -1 selected, apply later finds no choice and leaves the coding's unlisted code
        // alone.
        row.list->SetCurSel(at == row.codes.end() ? -1 : at - row.codes.begin());
    }
}

// Only a changed value is set: setting one makes it the coding's own, and a derived coding
// keeps following its origin in the fields left as they were.
void apply(Coding& coding, const CodingRows& rows) {
    // The lists go first, so the comparisons for the numbers below see the coding as the new
    // choices left it.
    for (const ChoiceRow& row : rows.choices) {
        const long chosen = row.list->GetCurSel();
        // The position is checked for being negative before the conversion to an unsigned type,
        // where -1 would become a huge index. For a range dialog, position 1 looks up ldtReal and
        // sets it only if the coding has another type.
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < row.codes.size() &&
            row.codes[static_cast<std::size_t>(chosen)] != row.get(coding))
            row.set(coding, row.codes[static_cast<std::size_t>(chosen)]);
    }
    for (const NumberRow& row : rows.numbers) {
        const std::optional<double> value = codingNumberTyped(*row.field);
        // A field that is empty or holds no number gives no value, and the coding keeps what it
        // had.
        if (value && *value != row.get(coding))
            row.set(coding, *value);
    }
}

// The operator pages show the rows their kinds call for once their fields are filled.
void showOperatorRows(CVantrixDialog* dialog) {
    // The pages are used without a null test, so this may be called only after codingRows has
    // returned rows, which proves that they exist.
    if (auto* sequence = dynamic_cast<GaSequenceDlg*>(dialog))
        sequence->GetGaSequenceOperatorsPage()->showControls();
    else if (auto* selection = dynamic_cast<GaSelectionDlg*>(dialog))
        selection->GetGaSelectionOperatorsPage()->showControls();
}

// The table the button of the pages (action 1) opens: a sequence's mutation plan, a set
// allocation's default set; null for the codings without one.
Table* buttonTable(const Coding& coding) {
    // The table comes back changeable although the coding is const, because the caller sets its
    // owner and edit mode.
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
    // Identity of the table decides, not equal contents: a derived coding with a table of its own
    // gets a different pointer and may edit it. Without an origin nothing can be inherited.
    const bool inherited = origin && buttonTable(*origin) == table;
    // An inherited table belongs to the origin, so its owner is left as it is.
    if (!inherited)
        table->setOwner(&frame);
    // Set at each opening, because one and the same table can be reached both from the origin and
    // from codings derived from it.
    table->setEditMode(inherited ? List::readOnlyEditMode : List::editableEditMode);
    ListEditor::open(*table);
}

// Gives the registration one function signature for four dialog types. The new dialog is returned
// as a raw pointer and is not kept here.
template <class Dialog> CVantrixDialog* createDialog(NwObj& object) {
    return new Dialog(object.getObjLink());
}

} // namespace

void GaCodingDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    // The event arrives with the frame object, and the parameters are in the coding it holds; any
    // other object, or a frame without a coding, is ignored.
    auto* frame = dynamic_cast<NwChromosomeCoding*>(&object);
    ChromosomeCoding* coding = frame ? frame->coding() : nullptr;
    if (!coding)
        return;
    // Handled before the rows are built, since the table comes from the coding and needs no page.
    if (code == actionOpenTable) {
        openButtonTable(object, *coding);
        return;
    }
    if (code != actionFill && code != actionApply)
        return;
    const CodingRows rows = codingRows(dialog);
    if (rows.numbers.empty())
        return;
    if (code == actionFill) {
        fill(*coding, rows.numbers);
        fill(*coding, rows.choices);
        // Comes last, because which rows the operator page shows depends on the kinds just
        // selected in its lists.
        showOperatorRows(dialog);
    } else {
        apply(*coding, rows);
    }
}

void GaCodingDialog::install() {
    // Each frame class has to be paired with the dialog whose codingRows branch casts to the
    // matching coding. Registering a sequence frame with GaSelectionDlg, for example, would make
    // selectionQuantity cast a sequence coding to the wrong class.
    ObjectDialogs::registerClass(
        {NwSequenceChromoCoding::Class(), createDialog<GaSequenceDlg>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwSelectChromoCoding::Class(), createDialog<GaSelectionDlg>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwRangeAllocChromoCoding::Class(), createDialog<GaRangeAllocDlg>, onDialogEvent, false});
    ObjectDialogs::registerClass(
        {NwSetAllocChromoCoding::Class(), createDialog<GaSetAllocDlg>, onDialogEvent, false});
}
