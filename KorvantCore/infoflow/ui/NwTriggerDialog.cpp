/*
 * Connects a trigger object with the four pages of its dialog and with the editors of its tables.
 * Each event passes through onDialogEvent, which bundles the pages into one Pages value, and
 * onAction then picks the step for the code. A fill clears the edit marks of the tables, and a
 * close looks at those marks to decide whether the trigger must compute or tell its observers. An
 * apply stores every setting first, then hands them to the derivatives, and only then recomputes,
 * notifies and redraws the graph. Settings that are not the trigger's own are taken from its
 * origin, not from the fields.
 */
#include "KorvantCore/infoflow/ui/NwTriggerDialog.h"

#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/infoflow/TriggerEditor.h"
#include "KorvantCore/infoflow/ui/TimeSequencePages.h"
#include "KorvantCore/infoflow/ui/TriggerGraphView.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/objectdialogs/CNwTriggerDialog.h"
#include "KorvantUI/objectdialogs/pages/CTriggerActions.h"
#include "KorvantUI/objectdialogs/pages/CTriggerRepresentation.h"
#include "KorvantUI/objectdialogs/pages/CTriggerTimes.h"
#include "KorvantUI/objectdialogs/pages/CTriggerValues.h"

#include <QComboBox>
#include <QString>
#include <QWidget>

#include <string>

namespace {

using Setting = Trigger::TableSetting;

// "Start date:", "Start time:".
constexpr std::uint32_t startDateLabel = 9129;
constexpr std::uint32_t startTimeLabel = 9130;

// The pages of one event, held by reference: it may be built only once all four are known to
// exist, and it must not outlive the call.
struct Pages {
    CTriggerTimes& times;
    CTriggerValues& values;
    CTriggerActions& actions;
    CTriggerRepresentation& representation;
};

CVantrixDialog* createTriggerDialog(NwObj& object) {
    return new CNwTriggerDialog(object.getObjLink());
}

QString coreText(std::uint32_t number) {
    return QString::fromUtf8(loadResourceStringUtf8(number));
}

void show(EditChCtrl& field, const QString& text, bool own) {
    // The pointer from utf16() lasts only as long as the string, so the field has to take the text
    // during this call. The flag follows the text, so it ends as given whatever writing the text
    // does to it.
    field.SetEditField(reinterpret_cast<const char16_t*>(text.utf16()));
    field.SetChangeFlag(own);
}

// The time typed into the field; the old value, after the message, for a text that is none.
double typedTime(EditChCtrl& field, double old) {
    TimeSequencePages::readTime(field, old);
    return old;
}

void openTable(NwTrigger& node, Setting which) {
    Trigger& trigger = node.trigger();
    Table& table = trigger.tableToOpen(which);
    // An inherited table can be looked at but not edited; the trigger must own it before its
    // editor allows changes.
    const bool own = trigger.ownsTable(which);
    table.setOwner(&node);
    table.setEditMode(own ? List::editableEditMode : List::readOnlyEditMode);
    ListEditor::open(table);
}

void closeEditorOf(const List* list) {
    if (ListEditor* editor = ListEditor::findForList(list))
        ListEditor::discard(editor);
}

// The graph on the representation page, made with the page's first fill.
void showGraph(Trigger& trigger, CTriggerRepresentation& page) {
    QWidget* area = page.graphArea();
    if (!area)
        return;
    TriggerGraphView* view = TriggerGraphView::in(*area);
    // The area is searched for a view first, so later fills and applies reuse the one made by the
    // first.
    if (!view) {
        view = new TriggerGraphView(trigger, area);
        view->setGeometry(area->rect());
        view->show();
    }
    TriggerEditor::show(trigger, *view);
}

void enableInheritButtons(const Pages& pages, bool derived) {
    // The casts give all entries one pointer type; a braced list in a range-for cannot be deduced
    // from mixed types. Without an origin there is nothing to inherit, and the buttons are
    // disabled.
    for (ChangeCtrl* control :
         {static_cast<ChangeCtrl*>(&pages.times.active),
          static_cast<ChangeCtrl*>(&pages.times.absolute),
          static_cast<ChangeCtrl*>(&pages.times.referenceDate),
          static_cast<ChangeCtrl*>(&pages.times.referenceTime),
          static_cast<ChangeCtrl*>(&pages.times.activeInterval),
          static_cast<ChangeCtrl*>(&pages.times.periodic),
          static_cast<ChangeCtrl*>(&pages.times.periodLength),
          static_cast<ChangeCtrl*>(&pages.values.combination),
          static_cast<ChangeCtrl*>(&pages.values.formula), &pages.values.combinationTable,
          &pages.actions.attributes, &pages.actions.methods})
        control->SetEnableChangeFlagWindow(derived);
}

void fill(NwTrigger& node, const Pages& pages) {
    Trigger& trigger = node.trigger();
    TimeSequence& table = *trigger.valueTable();
    // Cleared when the dialog is filled, so that a mark found in close comes from editing since
    // then. The combination table may not exist yet, hence the test below.
    table.setOwnershipFlag(List::modifiedInEditorFlag, false);
    if (Table* combination = trigger.combinationTable())
        combination->setOwnershipFlag(List::modifiedInEditorFlag, false);
    const bool derived = trigger.origin() != nullptr;
    const auto own = [derived](bool ownBit) { return !derived || ownBit; };
    // The own bits are spread over two words: active, periodic and period length are in flags(),
    // while active interval, combination and formula are in ownFlags(). A mask tested against the
    // wrong word still compiles but gives a meaningless answer.
    const std::uint8_t flags = trigger.flags();
    const std::uint8_t ownFlags = trigger.ownFlags();

    CTriggerTimes& times = pages.times;
    times.active.WriteChBox(trigger.isActive(), own(flags & Trigger::ownActive));
    // Index 1 is the absolute start, index 0 the relative one. The labels and the date or time
    // field shown have to follow the same choice, which is why showAbsolute gets the same value.
    times.absolute.SetCurSel(table.isAbsolute() ? 1 : 0);
    times.absolute.SetChangeFlag(own(table.owns(TimeSequence::ownAbsolute)));
    times.setReferenceLabels(coreText(startDateLabel), coreText(startTimeLabel));
    times.showAbsolute(table.isAbsolute());
    TimeSequencePages::showDate(times.referenceDate, table.referenceDate(),
                                own(table.owns(TimeSequence::ownReferenceDate)));
    TimeSequencePages::showTime(times.referenceTime, table.referenceTime(),
                                own(table.owns(TimeSequence::ownReferenceTime)));
    TimeSequencePages::showTime(times.activeInterval, trigger.activeInterval(),
                                own(ownFlags & Trigger::ownActiveInterval));
    times.periodic.WriteChBox(trigger.isPeriodic(), own(flags & Trigger::ownPeriodic));
    TimeSequencePages::showTime(times.periodLength, trigger.periodLength(),
                                own(flags & Trigger::ownPeriodLength));

    CTriggerValues& values = pages.values;
    // Index 1 means combined; applyCombination reads it back by the same number.
    values.combination.SetCurSel(trigger.isCombined() ? 1 : 0);
    values.combination.SetChangeFlag(own(ownFlags & Trigger::ownCombination));
    show(values.formula, QString::fromStdString(trigger.formula()),
         own(ownFlags & Trigger::ownFormula));
    values.combinationTable.SetChangeFlag(own(trigger.ownsTable(Setting::combination)));
    values.showCombination(trigger.isCombined());

    // The objects' button depends on whether the trigger has such a table at this moment;
    // triggeredObjectsDialogEvent repeats this line when that changes.
    pages.actions.showObjects(trigger.triggeredObjects() != nullptr);
    pages.actions.attributes.SetChangeFlag(own(trigger.ownsTable(Setting::attributes)));
    pages.actions.methods.SetChangeFlag(own(trigger.ownsTable(Setting::methods)));

    if (QComboBox* units = pages.representation.timeUnit())
        units->setCurrentIndex(trigger.timeUnit());
    enableInheritButtons(pages, derived);
    showGraph(trigger, pages.representation);
}

// The start of the value table: its kind, then the date or the time of that kind.
void applyStart(TimeSequence& table, const TimeSequence* origin, CTriggerTimes& times) {
    TimeSequencePages::applyReference(table, origin, times.absolute, times.referenceDate,
                                      times.referenceTime);
    // The kind of start and its reference may just have changed, so editors open on this table are
    // refreshed after the change mark is set.
    table.setChangeMarks(1);
    ListEditor::refreshEditorsOf(table);
}

void applyCombination(Trigger& trigger, const Trigger* origin, CTriggerValues& values) {
    const bool own = !origin || values.combination.GetChangeFlag();
    // An inherited choice comes from the origin, not from the box: if the origin is combined, the
    // trigger becomes combined even when the box still shows index 0.
    const bool on = own ? values.combination.GetCurSel() == 1 : origin->isCombined();
    trigger.setCombination(on);
    trigger.markOwn(Trigger::ownCombination, own);
    // With the combination off, the formula and the inheritance of its table stay as they were, so
    // edits to those fields are not taken over.
    if (!on)
        return;
    const bool formulaOwn = !origin || values.formula.GetChangeFlag();
    const std::string formula = formulaOwn ? values.formula.GetEditFieldUtf8() : origin->formula();
    trigger.setFormula(formula.c_str());
    trigger.markOwn(Trigger::ownFormula, formulaOwn);
    // The button's flag means own while the setter asks for inherited, hence the negation here and
    // for the two action tables in apply.
    trigger.setTableInherited(Setting::combination, !values.combinationTable.GetChangeFlag());
}

void apply(NwTrigger& node, const Pages& pages) {
    Trigger& trigger = node.trigger();
    const Trigger* origin = trigger.origin();
    CTriggerTimes& times = pages.times;
    bool periodic = false;
    const bool originPeriodic = origin && origin->isPeriodic();
    // ReadChBox2 fills in the value and returns whether it is the trigger's own. The origin's
    // value is copied to a local so that its address can be passed; null stands for a trigger
    // without an origin.
    const bool periodicOwn =
        times.periodic.ReadChBox2(periodic, origin ? &originPeriodic : nullptr);
    trigger.setPeriodic(periodic);
    trigger.markOwn(Trigger::ownPeriodic, periodicOwn);
    bool active = false;
    const bool originActive = origin && origin->isActive();
    const bool activeOwn = times.active.ReadChBox2(active, origin ? &originActive : nullptr);
    trigger.setActive(active);
    trigger.markOwn(Trigger::ownActive, activeOwn);

    TimeSequence& table = *trigger.valueTable();
    // The start comes after the periodic and active switches and before the interval and length;
    // the header names this order as the one the trigger takes, so keep it when adding a setting.
    applyStart(table, origin ? origin->valueTable() : nullptr, times);

    const bool intervalOwn = !origin || times.activeInterval.GetChangeFlag();
    // An inherited interval is copied from the origin into the trigger, and the mark records that
    // it is not its own. A typed text that is no time keeps the present interval. The period
    // length below works the same way.
    trigger.setActiveInterval(intervalOwn
                                  ? typedTime(times.activeInterval, trigger.activeInterval())
                                  : origin->activeInterval());
    trigger.markOwn(Trigger::ownActiveInterval, intervalOwn);
    const bool lengthOwn = !origin || times.periodLength.GetChangeFlag();
    trigger.setPeriodLength(lengthOwn ? typedTime(times.periodLength, trigger.periodLength())
                                      : origin->periodLength());
    trigger.markOwn(Trigger::ownPeriodLength, lengthOwn);

    applyCombination(trigger, origin, pages.values);
    trigger.setTableInherited(Setting::attributes, !pages.actions.attributes.GetChangeFlag());
    trigger.setTableInherited(Setting::methods, !pages.actions.methods.GetChangeFlag());
    if (QComboBox* units = pages.representation.timeUnit())
        trigger.setTimeUnit(units->currentIndex());

    // Only after the last setter, so that derivatives receive the complete set and not a
    // half-applied one.
    node.propagateToDerivatives();
    // The graph's editor is closed before the trigger computes and is shown again at the end, so
    // it starts from the finished settings.
    TriggerEditor::close(trigger);
    if (trigger.isCombined())
        trigger.compute();
    trigger.notifyValueObservers();
    // The dialog stays open after Apply: its graph shows the settings applied.
    showGraph(trigger, pages.representation);
}

bool modifiedInEditor(const List* list) {
    // A table that does not exist counts as unmodified.
    return list && (list->ownershipFlags() & List::modifiedInEditorFlag);
}

void close(NwTrigger& node) {
    Trigger& trigger = node.trigger();
    TimeSequence* table = trigger.valueTable();
    // All editors go before dropUnusedTable runs below, so that none is left showing a table that
    // is dropped.
    closeEditorOf(table);
    for (Setting which : {Setting::combination, Setting::attributes, Setting::methods})
        closeEditorOf(trigger.table(which));
    if (trigger.triggeredObjects())
        closeEditorOf(trigger.triggeredObjects());
    TriggerEditor::close(trigger);
    for (Setting which : {Setting::combination, Setting::attributes, Setting::methods})
        trigger.dropUnusedTable(which);
    // The marks are taken only if the trigger is combined, since the second test is not reached
    // otherwise; an edited table that is not in use causes no computing.
    if (trigger.isCombined() && trigger.takeCombinationEditMarks())
        trigger.compute();
    // Edits of the value table reach the observers here, when the dialog closes. The mark is
    // cleared first, so the same edits are not reported again by another close.
    if (modifiedInEditor(table)) {
        table->setOwnershipFlag(List::modifiedInEditorFlag, false);
        trigger.notifyValueObservers();
    }
}

void onAction(NwTrigger& node, int code, const Pages& pages) {
    Trigger& trigger = node.trigger();
    switch (code) {
    case NwTriggerDialog::actionFill:
        fill(node, pages);
        break;
    case NwTriggerDialog::actionApply:
        apply(node, pages);
        break;
    case ObjectDialogs::actionClose:
        close(node);
        break;
    case NwTriggerDialog::openValueTable:
        node.openValueTable();
        break;
    case NwTriggerDialog::openCombinationTable:
        openTable(node, Setting::combination);
        break;
    case NwTriggerDialog::openTriggeredAttributes:
        openTable(node, Setting::attributes);
        break;
    case NwTriggerDialog::openTriggeredMethods:
        openTable(node, Setting::methods);
        break;
    case NwTriggerDialog::openTriggeredObjects:
        // The table is opened as it is, with no owner or edit mode set as openTable does; without
        // triggered objects the button does nothing.
        if (Table* objects = trigger.triggeredObjects())
            ListEditor::open(*objects);
        break;
    case NwTriggerDialog::timeUnitPicked:
        if (QComboBox* units = pages.representation.timeUnit()) {
            // The unit takes effect at once, without waiting for an apply. The graph is given the
            // trigger's value and not the box's index, so both agree on what was stored.
            trigger.setTimeUnit(units->currentIndex());
            if (TriggerEditor* graph = TriggerEditor::find(trigger))
                graph->changeTimeUnit(trigger.timeUnit());
        }
        break;
    case Trigger::triggeredObjectsDialogEvent:
        pages.actions.showObjects(trigger.triggeredObjects() != nullptr);
        break;
    default:
        break;
    }
}

} // namespace

void NwTriggerDialog::onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog) {
    auto* node = dynamic_cast<NwTrigger*>(&object);
    auto* triggerDialog = dynamic_cast<CNwTriggerDialog*>(dialog);
    if (!node || !triggerDialog)
        return;
    CTriggerTimes* times = triggerDialog->GetTimesPage();
    CTriggerValues* values = triggerDialog->GetValuesPage();
    CTriggerActions* actions = triggerDialog->GetActionsPage();
    CTriggerRepresentation* representation = triggerDialog->GetRepresentationPage();
    // Every code is ignored until all four pages have been created, because Pages holds references
    // and fill and apply write to or read from each page.
    if (!times || !values || !actions || !representation || !times->isCreated() ||
        !values->isCreated() || !actions->isCreated() || !representation->isCreated())
        return;
    onAction(*node, code, {*times, *values, *actions, *representation});
}

void NwTriggerDialog::install() {
    ObjectDialogs::registerClass({NwTrigger::Class(), createTriggerDialog, onDialogEvent, false});
}
