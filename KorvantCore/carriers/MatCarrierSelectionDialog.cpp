// The settings' side of the exit-strategy page: filling it, applying it against the origin's
// settings, and the temporary tables the page edits the shares, the sequence and the attribute
// rows in, at most one per settings and purpose, which an apply takes over.
#include "KorvantCore/carriers/ExitStrategyPage.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace {

constexpr std::uint32_t nextSuccessorMessage = 9096;
constexpr std::uint8_t leastRecentDemandKind = 10;

// List::setEditMode: an inherited table may be looked at, not changed.
constexpr std::uint8_t readOnlyMode = 0;
constexpr std::uint8_t editableMode = 2;

using EditTables = std::array<List*, 4>;

// The open tables of every settings object, by purpose.
std::unordered_map<const MatCarrierSelection*, EditTables>& openTables() {
    static std::unordered_map<const MatCarrierSelection*, EditTables> tables;
    return tables;
}

// Relies on the numbers of the kinds: 3 to 6 are absRatio, cyclicSequence, linearSequence and
// random without a gap, and attribute rows (23) are tested apart. A kind numbered into that range
// would count as one with a value table.
bool listsValues(std::uint8_t kind) {
    return (kind >= MatCarrierSelection::absRatio && kind <= MatCarrierSelection::random) ||
           kind == MatCarrierSelection::muAttribute;
}

// The table of a member's values, named "object.member" in the model language.
Table* valueTable(const Node& owner, const char* english, const char* german, std::uint8_t type) {
    // Created with a null owner, which is why dropEditTable releases it with null as well. The
    // caller keeps the pointer in its slot of openTables.
    auto* table = new Table(nullptr, List::copyMode);
    table->setColumnDataType(1, type);
    const std::string name =
        std::string(owner.getName()) + "." + (modelLanguage == memberGerman ? german : english);
    table->setName(name.c_str());
    return table;
}

} // namespace

ExitStrategyPage::~ExitStrategyPage() = default;

// Null is a normal answer. Callers take it to mean that there is nothing to inherit, so applyPage
// then makes kind, data and blocking the node's own.
const MatCarrierSelection* MatCarrierSelection::originSettings() const {
    return settingsOf(owner_.origin());
}

List* MatCarrierSelection::editTable(EditTable purpose) const {
    // Looks up with find because operator[] would add an empty entry for every settings object
    // that is merely asked. The table handed out still belongs to the slot.
    const auto found = openTables().find(this);
    return found == openTables().end() ? nullptr : found->second[static_cast<std::size_t>(purpose)];
}

void MatCarrierSelection::dropEditTable(EditTable purpose) {
    const auto found = openTables().find(this);
    if (found == openTables().end())
        return;
    // A reference to the slot, so that clearing it takes effect in the map. With the slot null,
    // the next press of the list button builds a table from the current data instead of reusing a
    // released one.
    if (List*& table = found->second[static_cast<std::size_t>(purpose)]) {
        table->releaseFrom(nullptr);
        table = nullptr;
    }
}

void MatCarrierSelection::dropEditTables() {
    for (EditTable purpose :
         {EditTable::weights, EditTable::percentages, EditTable::sequence, EditTable::attributes})
        dropEditTable(purpose);
    // Comes after the releases, since dropEditTable finds its tables through this entry. Erasing
    // first would lose the pointers while the tables still exist.
    openTables().erase(this);
}

void MatCarrierSelection::onDialogEvent(int code, ExitStrategyPage& page) {
    switch (code) {
    case dialogFill:
        fillPage(page);
        break;
    case dialogApply:
        // The order matters: the settings must be settled before derived objects take them over,
        // and the page is filled again last because the result can differ from what was entered,
        // such as a refused kind or a share raised to 0.
        applyPage(page);
        propagateToDerivatives();
        fillPage(page);
        break;
    case listButton:
        openEditTable(page);
        break;
    case typeBoxChanged:
        // Touches just the open table, whose column 2 holds the attribute values. The settings
        // keep their old type until the page is applied.
        if (List* table = editTable(EditTable::attributes))
            table->setColumnDataType(2, static_cast<std::uint8_t>(page.chosenAttributeType()));
        break;
    case dialogClose:
        dropEditTables();
        break;
    default:
        break;
    }
}

void MatCarrierSelection::fillPage(ExitStrategyPage& page) const {
    using Group = ExitStrategyPage::Group;
    page.showGroup(Group::listButtons, listsValues(kind_));
    page.showGroup(Group::workerRequest, kind_ == requestWorker);
    page.showGroup(Group::attributes, kind_ == muAttribute);
    page.showKind(kind_, (local_ & kindLocal) != 0);
    // Carrying away passes false as the last argument because applyPage sets blocking on for that
    // kind whatever the box says.
    page.showBlocking(blocking_, (local_ & blockingLocal) != 0, kind_ != requestWorker);
    if (kind_ == requestWorker && data_) {
        const auto& workers = static_cast<const RequestWorkerData&>(*data_);
        page.showTarget(workers.target, workers.targetLocal);
        page.showMaxDwellTime(workers.maxDwellTime, workers.maxDwellTime.ownsGenerator());
    }
    if (kind_ == muAttribute && data_) {
        const auto& attributes = static_cast<const MUAttributeData&>(*data_);
        // Inherited data is the ancestor's own object, so its flags tell what the ancestor set.
        // They count for this node only while it owns the data; without this test the ancestor's
        // local settings would show as local here.
        const bool owned = ownsData();
        page.showAttributeType(attributes.attributeType,
                               owned && (attributes.own & MUAttributeData::typeLocal));
        page.showDefaultSuccessor(attributes.defaultSuccessor,
                                  owned && (attributes.own & MUAttributeData::defaultLocal));
        // For the attribute rule this button stands for the row list alone, as the type and the
        // default successor each show their own state. For other kinds it stands for the whole
        // data.
        page.showInherited(!(owned && (attributes.own & MUAttributeData::listLocal)));
    } else {
        page.showInherited(!ownsData());
        page.showDefaultSuccessor(1, false);
    }
    const std::int32_t successors = static_cast<std::int32_t>(owner_.successors().count());
    // The iterator counts from 0 and the page from 1. Without an iterator, or with index -1, the
    // result is 0 and fails the range test below.
    const std::int32_t next = iterator_ ? iterator_->currentIndex() + 1 : 0;
    // The next successor is shown only while a choice stands that has not been taken and there is
    // more than one to choose from. With 3 successors and index 1 the page names successor 2; a
    // stale index of 3 gives 4 and shows nothing.
    if (!accepted_ && successors >= 2 && next >= 1 && next <= successors)
        page.showNextSuccessor(
            ResMessage::loadUtf8With1(nextSuccessorMessage, MsgArg::fromInt(next)).formatUtf8());
    else
        page.showNextSuccessor(std::nullopt);
}

void MatCarrierSelection::applyPage(ExitStrategyPage& page) {
    tellStation();
    const MatCarrierSelection* origin = originSettings();
    // The state before the change is kept because the steps below overwrite it, while later
    // decisions compare against it: whether workers' data stays, whether ownership changed and
    // whether the rule must be rebuilt.
    const std::uint8_t before = kind_;
    const BehaviorData* dataBefore = data_;
    const bool blockingBefore = blocking_;
    const bool ownedBefore = ownsData();
    const bool keepsWorkers = before == requestWorker && data_;

    // The kind: the box's when there is no origin or the box was changed, else the origin's.
    const bool kindOwn = !origin || page.kindChanged();
    std::uint8_t kind = kindOwn ? page.chosenKind() : origin->kind_;
    // A kind that this owner may not be given falls back to the present one. An inherited kind is
    // not tested, as it comes from the origin.
    if (kindOwn && !offersKind(kind))
        kind = kind_;

    // The data: with an own kind all its parts are own; with an inherited one only the values
    // of a list kind whose data class stays and whose inherit button is clear, or an attribute
    // rule's type or default successor changed in the page.
    const bool sameData = dataClassCode(kind) == dataClassCode(kind_);
    const bool dataOwn =
        kindOwn || (listsValues(kind) && sameData && !page.inheritedSet()) ||
        (kind == muAttribute && (page.defaultSuccessorChanged() || page.attributeTypeChanged()));
    // Shares and weights go over between the percentages and the random rule.
    std::vector<double> carried;
    const bool shareSwap =
        (kind_ == absRatio && kind == random) || (kind_ == random && kind == absRatio);
    // Copied now because the change of kind replaces the data object, and shares() reads by the
    // current kind. The values go over unscaled: weights 2 and 3 become percentages 2 and 3.
    if (shareSwap && data_)
        carried = shares();

    if (kindOwn) {
        // Also runs when the kind is the same but inherited so far, to make it local. With the
        // same kind already local it is skipped and the data stays as it is.
        if (kind != kind_ || !(local_ & kindLocal))
            setKind(kind);
    } else {
        // Must be cleared before inheritFrom, which passes over whatever is set locally. Data that
        // is to be dropped goes before that call for the same reason, so that the origin's can
        // take its place.
        local_ &= static_cast<std::uint8_t>(~kindLocal);
        // The waiting units stay with carrying away; the fields then give its values.
        if ((!dataOwn || !sameData) && !(keepsWorkers && kind == requestWorker))
            dropData();
        inheritFrom(*origin);
    }
    // Data still shared at this point is cloned, since the writes below go straight into the
    // object and would otherwise change the ancestor's values. When the data class has changed,
    // the new kind starts from default data instead.
    if (dataOwn && (!data_ || !ownsData()))
        setOwnedData(data_ && sameData ? data_->clone() : createData());
    if (shareSwap && dataOwn) {
        for (double& share : carried)
            share = std::max(share, 0.0);
        // Here kind_ is already the new kind, so it names the destination of the carried values,
        // and the data behind it has the matching class.
        if (kind_ == random)
            static_cast<RandomData&>(*data_).weights = std::move(carried);
        else
            static_cast<NomRatioData&>(*data_).percentages = std::move(carried);
    }

    // Blocking: off for the least-recent-demand kind, on for carrying away and for a change to
    // the attribute rule, else the box's when there is no origin or the box was changed.
    if (kind_ == requestWorker || kind_ == leastRecentDemandKind) {
        blocking_ = kind_ == requestWorker;
        // The kind dictates blocking here, so its flag copies the kind's: own with an own kind,
        // inherited with an inherited one. The box is not consulted.
        local_ = (local_ & kindLocal) ? local_ | blockingLocal
                                      : local_ & static_cast<std::uint8_t>(~blockingLocal);
    } else if (!origin || page.blockingChanged()) {
        blocking_ = page.blockingChecked();
        local_ |= blockingLocal;
    } else {
        blocking_ = origin->blocking_;
        local_ &= static_cast<std::uint8_t>(~blockingLocal);
    }
    // Comes after the box has been read and overrides it, but just on the apply that switches to
    // the attribute rule. On later applies `before` is already muAttribute and the box decides.
    if (kindOwn && kind_ == muAttribute && before != muAttribute) {
        blocking_ = true;
        local_ |= blockingLocal;
    }

    // Done only if the node carried units away before this apply too. A node that has just changed
    // to this kind keeps the default or inherited values.
    if (keepsWorkers && kind_ == requestWorker)
        takeWorkerFields(page, origin);
    if (ownsData() != ownedBefore)
        dropEditTable(EditTable::attributes);
    // Needs own data because the table contents are written into the object in place; inherited
    // data belongs to an ancestor.
    if (ownsData())
        takeOverEditTables(page, origin);
    // Own data may have changed in place with the pointer unchanged, so it leads to a rebuild each
    // time. Inherited data needs one only when another object or another blocking value came in.
    if (data_ != dataBefore || blocking_ != blockingBefore || ownsData())
        settingsChanged();
}

void MatCarrierSelection::takeWorkerFields(const ExitStrategyPage& page,
                                           const MatCarrierSelection* origin) {
    auto& workers = static_cast<RequestWorkerData&>(*data_);
    // Null unless the origin carries units away too; data of another class holds no target or
    // dwell time to follow.
    const auto* from = origin && origin->kind_ == requestWorker
                           ? dynamic_cast<const RequestWorkerData*>(origin->data_)
                           : nullptr;
    // With the local box clear but no such origin, the typed target is stored and still marked as
    // not local.
    if (!page.targetLocalSet() && from)
        workers.setTarget(from->target, false);
    else
        workers.setTarget(&page.typedTarget(), page.targetLocalSet());
    // An own kind has no origin to return to.
    workers.changeMaxDwellTime(page.typedMaxDwellTime(), page.maxDwellTimeChanged(),
                               (local_ & kindLocal) ? nullptr : from);
}

void MatCarrierSelection::takeOverEditTables(const ExitStrategyPage& page,
                                             const MatCarrierSelection* origin) {
    TransientObject cell;
    if (kind_ == absRatio) {
        if (List* table = editTable(EditTable::percentages)) {
            std::vector<double> percentages(static_cast<std::size_t>(table->lastUsedRow()));
            // Table rows count from 1 and the vector from 0. Cells holding 50, a text and -5 give
            // 50, 0 and 0.
            for (std::size_t row = 1; row <= percentages.size(); ++row) {
                table->getCell(1, static_cast<std::int32_t>(row), cell);
                const double value =
                    TransientObject::isPlainNumberKind(cell.getKind()) ? cell.numericValue() : 0;
                percentages[row - 1] = std::max(value, 0.0);
            }
            // An empty table sends everything to the first successor rather than leaving the rule
            // without any share.
            if (percentages.empty())
                percentages.push_back(100);
            static_cast<NomRatioData&>(*data_).percentages = std::move(percentages);
        }
    } else if (kind_ == cyclicSequence || kind_ == linearSequence) {
        if (List* table = editTable(EditTable::sequence)) {
            // The table shows successor numbers from 1, while the data holds positions from 0: a
            // cell with 3 is stored as 2, the reverse of the +1 in openEditTable.
            readValueList(*table);
            // An empty table stands for one empty row: the first successor.
            std::vector<std::int32_t>& entries = static_cast<SequenceData&>(*data_).entries;
            if (entries.empty())
                entries.push_back(0);
        }
    } else if (kind_ == random) {
        // No fallback for an empty table here, unlike the percentages, because a random rule
        // without weights gives its successors equal chances.
        if (List* table = editTable(EditTable::weights))
            readValueList(*table);
    } else if (kind_ == muAttribute) {
        auto& attributes = static_cast<MUAttributeData&>(*data_);
        const auto* from = origin && origin->kind_ == muAttribute && origin->data_
                               ? static_cast<const MUAttributeData*>(origin->data_)
                               : nullptr;
        // The box's value when it was changed, else the origin's; without an origin the value
        // stays.
        auto take = [&](bool changed, std::uint8_t own, std::int32_t typed,
                        std::int32_t MUAttributeData::*field) {
            // Value and flag change together, so a set flag marks a value typed here and a clear
            // one a value that follows the origin.
            if (changed) {
                attributes.*field = typed;
                attributes.own |= own;
            } else if (from) {
                attributes.*field = from->*field;
                attributes.own &= static_cast<std::uint8_t>(~own);
            }
        };
        take(page.defaultSuccessorChanged(), MUAttributeData::defaultLocal,
             page.typedDefaultSuccessor(), &MUAttributeData::defaultSuccessor);
        take(page.attributeTypeChanged(), MUAttributeData::typeLocal, page.chosenAttributeType(),
             &MUAttributeData::attributeType);
        // Without an attribute rule in the origin there is no list to share, so the list becomes
        // own even if the inherit button is set. A shared list is copied first; otherwise reading
        // the table would rewrite the origin's rows.
        if (!page.inheritedSet() || !from) {
            if (!(attributes.own & MUAttributeData::listLocal) || !attributes.list)
                attributes.list = attributes.list
                                      ? std::make_shared<MUAttributeList>(*attributes.list)
                                      : std::make_shared<MUAttributeList>();
            attributes.own |= MUAttributeData::listLocal;
            // If the table was not opened, the rows stay as they are or as just copied.
            if (List* table = editTable(EditTable::attributes))
                attributes.list->readFromTable(*table, 1);
        } else {
            // Shares the origin's list object again; the node's own rows are given up, and an open
            // table is not read.
            attributes.list = from->list;
            attributes.own &= static_cast<std::uint8_t>(~MUAttributeData::listLocal);
        }
    }
}

void MatCarrierSelection::openEditTable(ExitStrategyPage& page) {
    const std::uint8_t chosen = page.chosenKind();
    // The box may show a kind that has not been applied yet. Its values can be edited only if its
    // data class is that of the present data, as the code below casts data_ by kind_.
    if (dataClassCode(chosen) != dataClassCode(kind_) || !data_)
        return;
    const bool readOnly = originSettings() && page.inheritedSet();
    EditTables& tables = openTables()[this];
    List* table = nullptr;
    TransientObject cell;
    if (kind_ == absRatio || kind_ == random) {
        const bool weights = kind_ == random;
        List*& slot =
            tables[static_cast<std::size_t>(weights ? EditTable::weights : EditTable::percentages)];
        // A table that is already open is used again, so edits not yet applied survive another
        // press of the button.
        if (!slot) {
            Table* made = valueTable(owner_, "ExitStrategyPercentageValues",
                                     "AusgangsStrategieProzentwerte", ldtReal);
            const std::vector<double>& values = shares();
            const auto successors = static_cast<std::int32_t>(owner_.successors().count());
            // At least one row per successor: 4 successors with 2 values give 4 rows, the last two
            // left blank, and 5 values for 3 successors keep all 5 rows.
            if (successors > 0)
                made->setDimensions(1,
                                    std::max(successors, static_cast<std::int32_t>(values.size())));
            std::int32_t row = 0;
            for (double value : values) {
                cell.setNumber(TransientObject::kindReal, value);
                made->setCell(1, ++row, cell, false);
            }
            slot = made;
        }
        table = slot;
    } else if (kind_ == cyclicSequence || kind_ == linearSequence) {
        List*& slot = tables[static_cast<std::size_t>(EditTable::sequence)];
        if (!slot) {
            Table* made = valueTable(owner_, "ExitStrategySequence", "AusgangsStrategieReihenfolge",
                                     ldtInteger);
            std::int32_t row = 0;
            for (std::int32_t entry : static_cast<const SequenceData&>(*data_).entries) {
                cell.setInteger(entry + 1);
                made->setCell(1, ++row, cell, false);
            }
            slot = made;
        }
        table = slot;
    } else if (kind_ == muAttribute) {
        List*& slot = tables[static_cast<std::size_t>(EditTable::attributes)];
        if (!slot) {
            auto* made = new Table(nullptr, List::copyMode);
            static_cast<const MUAttributeData&>(*data_).fillEditTable(*made);
            slot = made;
        }
        table = slot;
    }
    // Kinds without a value table, such as cyclic, end here; their entry in the map then has empty
    // slots.
    if (!table)
        return;
    // Set on every opening, not just when the table is built, because the inherit button may have
    // changed since.
    table->setEditMode(readOnly ? readOnlyMode : editableMode);
    ListEditor::open(*table);
}
