// The turntable's side of its dialog: filling and applying its pages, and the tables in which
// its entry and exit angles are edited while the dialog shows them, at most one of each kind
// per turntable, closed with their editors when the dialog closes or the angles change.
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/TurnTablePages.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>

namespace {

// Carries the turntable's settings to the dialog's pages and back. onDialogEvent sends a fill to
// fillDialog and an apply to applyDialog; both handle a setting as a value plus a mark that tells
// whether it is the turntable's own or its origin's. The angle tables sit outside the turntable in
// two static maps: openAngleTable fills them, applyAngles reads them back, and closing the dialog
// discards what was not applied. Angles are radians in the members and degrees on the pages.
constexpr double dialogRadiansPerDegree = 0.017453292519943295;
constexpr double dialogDegreesPerRadian = 57.29577951308232;

using TablePageField = TurnTablePage::Field;

// The dialogs' angle tables of each kind, by turntable.
using AngleTables = std::map<const NwTurnTable*, std::unique_ptr<Table>>;
// The maps are handed out by reference, so callers insert and erase in them directly. The key is
// the turntable's address, so an entry has to go before its turntable does.
AngleTables& dialogAngleTables(bool exit) {
    static AngleTables entryTables;
    static AngleTables exitTables;
    return exit ? exitTables : entryTables;
}

} // namespace

TurnTablePage::~TurnTablePage() = default;
TurnTableControlsPage::~TurnTableControlsPage() = default;
TurnTableStatisticsPage::~TurnTableStatisticsPage() = default;
TurnTablePages::~TurnTablePages() = default;

// Uses find rather than operator[], so that asking leaves no empty entry behind. The map keeps
// ownership: the pointer is good only until dropDialogAngleTable runs.
Table* NwTurnTable::dialogAngleTable(bool exit) const {
    const AngleTables& tables = dialogAngleTables(exit);
    const auto found = tables.find(this);
    return found == tables.end() ? nullptr : found->second.get();
}

// Does nothing when there is no table, so dialogClose and applyAngles can call it without asking
// first. Erasing the entry destroys the table.
void NwTurnTable::dropDialogAngleTable(bool exit) {
    AngleTables& tables = dialogAngleTables(exit);
    const auto found = tables.find(this);
    if (found == tables.end())
        return;
    // The editor goes first: it must not outlive its list.
    ListEditor::listDeleted(*found->second);
    tables.erase(found);
}

// fillDialog needs the dialog's pages, which are not at hand here, so the fill goes as an event
// through the window layer, and only if this turntable has a dialog.
void NwTurnTable::refillOpenDialog() {
    ObjectDialogWindows* windows = ObjectDialogWindows::installed();
    if (windows && windows->hasDialog(*this))
        windows->dialogEvent(*this, ObjectDialogWindows::dialogFill);
}

void NwTurnTable::openAngleTable(bool exit, bool inherited) {
    const AngleArray* array = exit ? exitAngles_ : entryAngles_;
    if (!array || array->empty())
        return;
    // Read-only takes both an origin and the inherited mark; a turntable without an origin gets an
    // editable table even if inherited is true.
    const std::uint8_t mode =
        origin() && inherited ? List::readOnlyEditMode : List::editableEditMode;
    // A table already there is shown again and not refilled, which keeps edits not yet applied;
    // only its mode is brought up to date.
    if (Table* shown = dialogAngleTable(exit)) {
        shown->setEditMode(mode);
        ListEditor::open(*shown);
        return;
    }
    // operator[] makes the entry, and the reference stays valid because std::map does not move its
    // elements.
    std::unique_ptr<Table>& table = dialogAngleTables(exit)[this];
    table = std::make_unique<Table>(nullptr, List::copyMode);
    fillAngleTable(*table, exit);
    table->setEditMode(mode);
    const bool german = Palete::modelLanguageCode() == Palete::germanLanguageCode;
    const char* name = exit ? (german ? "AusgangsWinkelTabelle" : "ExitAngleTable")
                            : (german ? "EingangsWinkelTabelle" : "EntryAngleTable");
    // With the path .Models.Hall.Turn the entry table becomes .Models.Hall.Turn.EntryAngleTable,
    // unless the model's language is German; without a path the name is just .EntryAngleTable.
    table->setName((getPath().value_or("") + "." + name).c_str());
    ListEditor::open(*table);
}

void NwTurnTable::onDialogEvent(int code, TurnTablePages& pages) {
    TurnTablePage* page = pages.attributes();
    switch (code) {
    case dialogFill:
        fillDialog(pages);
        return;
    case dialogApply:
        applyDialog(pages);
        return;
    case dialogClose:
        dropDialogAngleTable(false);
        dropDialogAngleTable(true);
        return;
    case openEntryTableEvent:
    case openExitTableEvent:
        if (page)
            openAngleTable(code == openExitTableEvent,
                           page->anglesInherited(code == openExitTableEvent));
        return;
    case entryInheritChanged:
    case exitInheritChanged: {
        // An open table opens again in the new state.
        const bool exit = code == exitInheritChanged;
        Table* shown = dialogAngleTable(exit);
        // A table whose editor is no longer open is left alone: openAngleTable sets its mode when
        // it is next opened.
        if (!page || !shown || !ListEditor::findForList(shown))
            return;
        // The table itself stays in the map, so openAngleTable finds it again and its edits
        // survive the change of mode.
        ListEditor::listDeleted(*shown);
        openAngleTable(exit, page->anglesInherited(exit));
        return;
    }
    default:
        return;
    }
}

void NwTurnTable::fillDialog(TurnTablePages& pages) const {
    const bool derived = origin() != nullptr;
    // Without an origin there is nothing to inherit, so the values count as own whatever the bits
    // say.
    auto own = [&](OwnValue value) { return !derived || ownsValue(value); };
    if (TurnTablePage* page = pages.attributes()) {
        page->show(TablePageField::width, width(), !derived || ownsWidth());
        page->show(TablePageField::rotationTime, rotationTime_, own(ownRotationTime));
        page->show(TablePageField::rotationPoint, rotationPoint_, own(ownRotationPoint));
        page->showRotateWhen(rotateWhen_, own(ownRotateWhen));
        page->show(TablePageField::defaultAngle, defaultAngle_ * dialogDegreesPerRadian,
                   own(ownDefaultAngle));
        page->showGoToDefault(goToDefault_, own(ownGoToDefault));
        page->showRotationAttribute(rotationAttribute_.getText() ? rotationAttribute_.getText()
                                                                 : "",
                                    own(ownRotationAttribute));
        // The last argument is the inherited mark, the reverse of the own mark passed with the
        // other settings.
        page->showAngles(false, entryAngles_ != nullptr, !own(ownEntryAngles));
        page->showAngles(true, exitAngles_ != nullptr, !own(ownExitAngles));
    }
    if (TurnTableControlsPage* controls = pages.controls())
        controls->showTargetControl(
            targetCtrl_ ? targetCtrl_->getPath().value_or("") : std::string{}, own(ownTargetCtrl));
    if (TurnTableStatisticsPage* statistics = pages.statistics()) {
        // The portions are fractions, so 0.25 is shown as 25. When nothing was gathered the page
        // gets nullopt, which it can tell from a true zero.
        bool gathered = false;
        const double empty = rotationStatistic(false, true, gathered);
        const double loaded = rotationStatistic(true, true, gathered);
        if (gathered)
            statistics->showRotation(TurnTableStatisticsPage::Rotation{100 * empty, 100 * loaded});
        else
            statistics->showRotation(std::nullopt);
    }
}

// A setting comes from the page if it is marked own there or there is no origin; otherwise the
// origin's value is copied and the own bit cleared. An origin that is not a turntable makes the
// cast null and counts as none.
void NwTurnTable::applyDialog(TurnTablePages& pages) {
    const auto* from = dynamic_cast<const NwTurnTable*>(origin());
    // The complement is computed as an int, hence the cast back to 16 bits. With own_ at binary
    // 0110 and value 0010, clearing leaves 0100.
    auto set = [this](OwnValue value, bool own) {
        own_ = own ? own_ | value : own_ & static_cast<std::uint16_t>(~value);
    };
    if (TurnTablePage* page = pages.attributes()) {
        const bool timeOwn = !from || page->own(TablePageField::rotationTime);
        setRotationTime(timeOwn ? page->value(TablePageField::rotationTime) : from->rotationTime_);
        set(ownRotationTime, timeOwn);

        bool pointOwn = !from || page->own(TablePageField::rotationPoint);
        double point = pointOwn ? page->value(TablePageField::rotationPoint) : from->rotationPoint_;
        const PE_TurnTableLine* line = element();
        if (point < 0)
            point = 0;
        // A point inherited from an origin with a longer line may not fit here: 5 on a line of
        // length 3 becomes 3. It then differs from the origin's, so it has to be marked own.
        if (line && point > line->length()) {
            point = line->length();
            pointOwn = true;
        }
        setRotationPoint(point);
        set(ownRotationPoint, pointOwn);

        // A width the user left to the origin stays the origin's; a refused one is told and
        // the rest still applied.
        if (page->own(TablePageField::width) &&
            std::fabs(page->value(TablePageField::width) - width()) >= angleTolerance) {
            // Stays zero if takeWidth refuses without giving a reason, and the general message is
            // shown instead.
            std::uint32_t message = 0;
            if (!takeWidth(page->value(TablePageField::width), message))
                ResMessage::loadUtf8(message ? message : widthRefusedMessage).showErrorUtf8();
        }

        const bool whenOwn = !from || page->rotateWhenOwn();
        rotateWhen_ = static_cast<std::uint8_t>(whenOwn ? page->rotateWhen() : from->rotateWhen_);
        set(ownRotateWhen, whenOwn);
        const bool defaultOwn = !from || page->goToDefaultOwn();
        goToDefault_ = defaultOwn ? page->goToDefault() : from->goToDefault_;
        set(ownGoToDefault, defaultOwn);

        const bool angleOwn = !from || page->own(TablePageField::defaultAngle);
        // Brings the angle into one turn: 450 degrees is stored as 90. fmod keeps the sign, so -90
        // is still negative here and becomes 270 by the addition below.
        defaultAngle_ =
            angleOwn ? std::fmod(page->value(TablePageField::defaultAngle) * dialogRadiansPerDegree,
                                 2 * std::numbers::pi)
                     : from->defaultAngle_;
        if (defaultAngle_ < 0)
            defaultAngle_ += 2 * std::numbers::pi;
        set(ownDefaultAngle, angleOwn);

        const bool attributeOwn = !from || page->rotationAttributeOwn();
        if (attributeOwn) {
            const std::string name = page->rotationAttribute();
            if (name.empty())
                rotationAttribute_.release();
            else
                rotationAttribute_.assign(name.c_str());
        } else {
            rotationAttribute_ = from->rotationAttribute_;
        }
        set(ownRotationAttribute, attributeOwn);

        for (bool exit : {false, true})
            applyAngles(exit, page->anglesInherited(exit));
    }
    if (TurnTableControlsPage* controls = pages.controls()) {
        const bool controlOwn = !from || controls->targetControlOwn();
        const std::string text = controls->targetControlText();
        // Has to come before the assignment, which overwrites the pointer. A control that is not
        // own is the origin's pointer itself, not a copy.
        freeOwnControl();
        targetCtrl_ =
            controlOwn ? (text.empty() ? nullptr : PathVar::createTyped(text)) : from->targetCtrl_;
        set(ownTargetCtrl, controlOwn);
    }
    // Comes last, when the values and own bits are final.
    propagateToDerivatives();
}

void NwTurnTable::applyAngles(bool exit, bool inherited) {
    const auto* from = dynamic_cast<const NwTurnTable*>(origin());
    AngleArray*& array = exit ? exitAngles_ : entryAngles_;
    const OwnValue own = exit ? ownExitAngles : ownEntryAngles;
    if (from && inherited) {
        AngleArray* theirs = exit ? from->exitAngles_ : from->entryAngles_;
        // An own copy of as many angles as the origin's gives way to them; one of another
        // count stays own, as the connectors differ.
        if (ownsValue(own) && array && theirs && array->count() == theirs->count()) {
            // Allowed only because ownsValue was checked: an array that is not own belongs to the
            // origin, and this turntable merely points to it.
            delete array;
            array = theirs;
            own_ &= static_cast<std::uint16_t>(~own);
        } else if (!array && !theirs) {
            own_ &= static_cast<std::uint16_t>(~own);
        }
    } else if (array || dialogAngleTable(exit)) {
        ownArray(exit);
        if (const Table* edited = dialogAngleTable(exit)) {
            // A refused table leaves the angles unchanged, and the reason collected here goes no
            // further.
            TransientObject refusal;
            takeAnglesFromTable(*edited, exit, refusal);
        }
    }
    dropDialogAngleTable(exit);
}

void NwTurnTable::fitRotationPointToLength() {
    const PE_TurnTableLine* line = element();
    if (!line || rotationPoint_ <= line->length())
        return;
    // A shortened point no longer matches the origin's, so it becomes own: 4 on a line now 3 long
    // turns into 3.
    own_ |= ownRotationPoint;
    if (line->length() >= 0)
        setRotationPoint(line->length());
}
