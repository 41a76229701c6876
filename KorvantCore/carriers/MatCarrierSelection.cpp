/*
 * Chooses the connector by which a unit leaves a node and keeps the settings of the rule that
 * chooses. Kind, blocking and data are turned into an iterator by rebuildIterator; askSuccessor
 * moves it on or returns the standing choice, and unitLeftTo reports the exit, after which a new
 * choice is due. The flag accepted_ links these two steps. The data is either owned, as marked by
 * dataOwned in local_, or belongs to the ancestor, and propagateToDerivatives carries changes down
 * through inheritFrom. Iterators point into the data and must be rebuilt or dropped when it is
 * replaced.
 */
#include "KorvantCore/carriers/MatCarrierSelection.h"

#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/carriers/AttributeListIterator.h"
#include "KorvantCore/carriers/AvailabilityIterator.h"
#include "KorvantCore/carriers/BestIterator.h"
#include "KorvantCore/carriers/CyclicIterator.h"
#include "KorvantCore/carriers/IndexIterator.h"
#include "KorvantCore/carriers/LinearIterator.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierSelectionMembers.h"
#include "KorvantCore/carriers/PreAvailabilityIterator.h"
#include "KorvantCore/carriers/RandomIterator.h"
#include "KorvantCore/carriers/RatioIterator.h"
#include "KorvantCore/carriers/compareAttribute.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <iterator>
#include <string>

// Shared by all selections, as is acceptingConnector. It has to name the unit before a choice is
// made: while it is null, successorAccepts finds no new acceptor.
MatToken* MatCarrierSelection::routedUnit = nullptr;
// The resolved connector that successorAccepts found last. chooseSuccessor clears it before moving
// the iterator, so that an earlier result is not taken for the present one.
NwArc* MatCarrierSelection::acceptingConnector = nullptr;

namespace {

// Column headings of the attribute rows' table.
constexpr std::uint32_t attributeHeading = 8956;
constexpr std::uint32_t valueHeading = 9161;
constexpr std::uint32_t successorHeading = 9147;

// The saved names of the kinds; a name's id is its kind.
constinit const KeywordRow kindRows[] = {
    {MatCarrierSelection::cyclic, "cyclic"},
    {MatCarrierSelection::linear, "linear"},
    {MatCarrierSelection::absRatio, "abs_ratio"},
    {MatCarrierSelection::cyclicSequence, "cyclic_sequence"},
    {MatCarrierSelection::linearSequence, "linear_sequence"},
    {MatCarrierSelection::random, "random"},
    {MatCarrierSelection::requestWorker, "requestWorker"},
    {MatCarrierSelection::relRatio, "rel_ratio"},
    {MatCarrierSelection::leastRecentDemand, "least_recent_demand"},
    {10, "most_recent_demand"},
    {11, "min_contents"},
    {12, "max_contents"},
    {13, "min_rel_occu"},
    {14, "max_rel_occu"},
    {15, "min_num_in"},
    {16, "max_num_in"},
    {MatCarrierSelection::minProcTime, "min_proc_time"},
    {18, "max_proc_time"},
    {19, "min_set_up_time"},
    {MatCarrierSelection::maxSetUpTime, "max_set_up_time"},
    {MatCarrierSelection::minNumOut, "min_num_out"},
    {MatCarrierSelection::maxNumOut, "max_num_out"},
    {MatCarrierSelection::muAttribute, "mu_attribute"},
    {0, nullptr},
};

// By kind; the code decides which data class a kind uses.
constexpr char dataClassCodes[] = "\0CL%SSRW\0"
                                  "1234567890abcdA";

// The keywords of the saved settings, read and written inside the owner's block.
constinit const KeywordRow settingsRows[] = {
    {1, "strategy"},          {2, "blocking"},          {3, "ch_flags"},      {4, "accepted"},
    {5, "nom_ratio"},         {6, "percentage_list"},   {7, "sequence_list"}, {8, "stream"},
    {9, "denominal_values"},  {10, "MUTargetPath"},     {11, "maxDwellTime"}, {12, "MUsWaiting"},
    {13, "attrList"},         {14, "attrType"},         {15, "defSucc"},      {16, "current"},
    {17, "inherit_strategy"}, {18, "inherit_blocking"}, {19, "inherit_data"}, {0, nullptr},
};

// Relies on the property kinds being numbered without a gap; buildRule and createData both count
// from this range.
bool isPropertyKind(std::uint8_t kind) {
    return kind >= MatCarrierSelection::leastRecentDemand &&
           kind <= MatCarrierSelection::maxSetUpTime;
}

// The property rules by kind, from least_recent_demand on: the property and the order that
// ranks one successor below another, so that `greater` takes the smallest value first.
constexpr compareAttribute propertyRules[] = {
    {MatCarrierAttribute::recent_demand, compareAttribute::greater},
    {MatCarrierAttribute::recent_demand, compareAttribute::less},
    {MatCarrierAttribute::contents, compareAttribute::greater},
    {MatCarrierAttribute::contents, compareAttribute::less},
    {MatCarrierAttribute::rel_occu, compareAttribute::greater},
    {MatCarrierAttribute::rel_occu, compareAttribute::less},
    {MatCarrierAttribute::num_in, compareAttribute::greater},
    {MatCarrierAttribute::num_in, compareAttribute::less},
    {MatCarrierAttribute::proc_time, compareAttribute::greater},
    {MatCarrierAttribute::proc_time, compareAttribute::less},
    {MatCarrierAttribute::set_up_time, compareAttribute::greater},
    {MatCarrierAttribute::set_up_time, compareAttribute::less},
};
// buildRule indexes the table with the kind minus leastRecentDemand, so there must be one row for
// each kind in the range. least_recent_demand takes row 0, and kind 10 takes the row after it.
static_assert(std::size(propertyRules) ==
              MatCarrierSelection::maxSetUpTime - MatCarrierSelection::leastRecentDemand + 1);

} // namespace

// Data classes

std::unique_ptr<MatCarrierSelection::BehaviorData> MatCarrierSelection::CyclicData::clone() const {
    return std::make_unique<CyclicData>(*this);
}

std::unique_ptr<MatCarrierSelection::BehaviorData> MatCarrierSelection::LinearData::clone() const {
    return std::make_unique<LinearData>(*this);
}

std::unique_ptr<MatCarrierSelection::BehaviorData>
MatCarrierSelection::NomRatioData::clone() const {
    return std::make_unique<NomRatioData>(*this);
}

std::unique_ptr<MatCarrierSelection::BehaviorData>
MatCarrierSelection::SequenceData::clone() const {
    return std::make_unique<SequenceData>(*this);
}

std::unique_ptr<MatCarrierSelection::BehaviorData> MatCarrierSelection::RandomData::clone() const {
    return std::make_unique<RandomData>(*this);
}

std::size_t MatCarrierSelection::RandomData::memUsage() const {
    return sizeof(*this) + weights.size() * sizeof(double);
}

std::unique_ptr<MatCarrierSelection::BehaviorData>
MatCarrierSelection::MatCarrierPropertyData::clone() const {
    return std::make_unique<MatCarrierPropertyData>(*this);
}

MatCarrierSelection::RequestWorkerData::RequestWorkerData()
    : target(PathVar::create()), targetLocal(true) {}

// The path is destroyed whether or not targetLocal is set: the flag tells if the value is set here
// or follows the origin, not who owns the object.
MatCarrierSelection::RequestWorkerData::~RequestWorkerData() {
    PathVar::destroy(target);
}

// Starts with no target and a shared zero dwell time, neither marked as set here, so a target that
// is not read in can still come from the origin through inheritFrom.
std::unique_ptr<MatCarrierSelection::RequestWorkerData>
MatCarrierSelection::RequestWorkerData::forReading() {
    auto data = std::make_unique<RequestWorkerData>();
    data->setTarget(nullptr, false);
    data->maxDwellTime.shareZero();
    return data;
}

// The copy follows its source: the target is marked as not local and the dwell time is shared. The
// waiting units are not taken along, as they belong to the station that holds them.
std::unique_ptr<MatCarrierSelection::BehaviorData>
MatCarrierSelection::RequestWorkerData::clone() const {
    auto copy = std::make_unique<RequestWorkerData>();
    copy->setTarget(target, false);
    copy->maxDwellTime.shareGenerator(maxDwellTime);
    return copy;
}

// Keeps the present values and only stops following the origin. An absent target is created, so
// that a local target is never null afterwards.
void MatCarrierSelection::RequestWorkerData::makeOwn() {
    targetLocal = true;
    if (!target)
        target = PathVar::create();
    if (!maxDwellTime.ownsGenerator())
        maxDwellTime.makeOwn();
}

// Target and dwell time are followed separately: a selection may set one itself and still take the
// other from the origin.
void MatCarrierSelection::RequestWorkerData::inheritFrom(const RequestWorkerData& origin) {
    if (!targetLocal)
        setTarget(origin.target, false);
    if (!maxDwellTime.ownsGenerator())
        maxDwellTime.shareGenerator(origin.maxDwellTime);
}

void MatCarrierSelection::RequestWorkerData::setTarget(const PathVar* value, bool local) {
    // assignIfDifferent overwrites target, so the old pointer is saved first. It is destroyed only
    // when the call reports a replacement; otherwise it is still in use.
    PathVar* previous = target;
    if (PathVar::assignIfDifferent(value, target))
        PathVar::destroy(previous);
    targetLocal = local;
}

void MatCarrierSelection::RequestWorkerData::changeMaxDwellTime(const DistributedTime& value,
                                                                bool setLocally,
                                                                const RequestWorkerData* origin) {
    // Giving up the own value returns to the origin's generator and ignores the value passed in. A
    // dwell time that is already shared needs no change. Without an origin to return to, the value
    // is assigned as if set here.
    if (!setLocally) {
        if (!maxDwellTime.ownsGenerator())
            return;
        if (origin) {
            maxDwellTime.shareGenerator(origin->maxDwellTime);
            return;
        }
    }
    if (maxDwellTime.ownsGenerator())
        maxDwellTime.assignUnlessSame(value);
    else
        maxDwellTime.assign(value);
}

// A shared generator is left out, so that it is not counted again with each selection that follows
// it.
std::size_t MatCarrierSelection::RequestWorkerData::memUsage() const {
    return sizeof(*this) + waiting.capacity() * sizeof(MatToken*) +
           (target ? target->contentSize() : 0) +
           (maxDwellTime.ownsGenerator() ? maxDwellTime.getGenerator()->memUsage() : 0);
}

// A unit that is not waiting is ignored. The order of the others stays as it was.
void MatCarrierSelection::RequestWorkerData::removeWaitingUnit(const MatToken* unit) {
    const auto found = std::find(waiting.begin(), waiting.end(), unit);
    if (found != waiting.end())
        waiting.erase(found);
}

std::unique_ptr<MatCarrierSelection::BehaviorData>
MatCarrierSelection::MUAttributeData::clone() const {
    // Copies the pointer to the list, not its rows, so both objects see the same list. Clearing
    // own marks list, default successor and attribute type as following the source; callers that
    // want them own must set the marks again.
    auto copy = std::make_unique<MUAttributeData>(*this);
    copy->own = 0;
    return copy;
}

// The attribute type serves as the data type of the second column. Without a list the table gets
// its headings and name but no rows.
void MatCarrierSelection::MUAttributeData::fillEditTable(List& table) const {
    table.headColumn(1, ldtString, attributeHeading);
    table.headColumn(2, static_cast<std::uint8_t>(attributeType), valueHeading);
    table.headColumn(3, ldtInteger, successorHeading);
    table.setName(modelLanguage == memberGerman ? "AusgangsStrategieBEAttributListe"
                                                : "ExitStrategyMUAttributeList");
    if (list)
        list->writeToTable(table, true);
}

std::size_t MatCarrierSelection::MUAttributeData::memUsage() const {
    return sizeof(*this) + ((own & listLocal) && list ? list->memUsage() : 0);
}

// Several rows may name the same successor; one matching row is enough. Without a list nothing
// matches.
bool MatCarrierSelection::MUAttributeData::unitMatches(MatToken& unit,
                                                       std::int32_t successor) const {
    if (!list)
        return false;
    for (std::int32_t i = 0; i < list->count(); ++i)
        if (list->at(i).successor == successor && list->rowMatches(i, unit))
            return true;
    return false;
}

// Kinds

constinit KeywordTable MatCarrierSelection::keywords("matCarrierSelection", settingsRows);
constinit KeywordTable MatCarrierSelection::kindKeywords("exitStrategyKinds", kindRows);

// Returns null for a number outside 1 to lastKind; reportNoRule relies on this to word its message
// for an unknown kind.
const char* MatCarrierSelection::kindName(std::uint8_t kind) {
    return kind >= 1 && kind <= lastKind ? kindKeywords.byId(kind).keyword : nullptr;
}

std::uint8_t MatCarrierSelection::kindNamed(const char* name) {
    return name ? static_cast<std::uint8_t>(kindKeywords.find(name)) : std::uint8_t{unknownKind};
}

// Kinds with the same code share a data class, so setKind can keep the data when it changes, say,
// from cyclic_sequence to linear_sequence. A number above lastKind gives the code zero, for which
// createData has no case of its own.
char MatCarrierSelection::dataClassCode(std::uint8_t kind) {
    return kind <= lastKind ? dataClassCodes[kind] : '\0';
}

// Settings

MatCarrierSelection::MatCarrierSelection(Node& owner, const MatCarrierSelection* source, int mode)
    : owner_(owner) {
    tellStation();
    if (!source) {
        // Without a source, modeCopy builds neither data nor iterator here; the other modes start
        // with cyclic data of their own.
        if (mode != NwObj::modeCopy) {
            local_ = allLocal;
            setOwnedData(std::make_unique<CyclicData>());
            settingsChanged();
        }
        return;
    }
    blocking_ = source->blocking_;
    kind_ = source->kind_;
    // A duplicate sets itself what its source sets itself, and a new class sets everything itself.
    // In the remaining modes the flags are not touched, so settings not marked local go on
    // following the ancestor.
    if (mode == NwObj::modeDuplicate)
        local_ = source->local_;
    else if (mode == NwObj::modeNewClass)
        local_ = allLocal;
    if (kind_ == requestWorker) {
        // The waiting units are the station's own; the target and dwell time follow the
        // source's unless the copy sets them itself.
        const auto* from = dynamic_cast<const RequestWorkerData*>(source->data_);
        // The source may hold no worker data; fresh data is created then, and neither mode below
        // has anything to take over.
        std::unique_ptr<BehaviorData> copy = from ? from->clone() : createData();
        auto& workers = static_cast<RequestWorkerData&>(*copy);
        // clone has marked both parts as followed, so a duplicate has to restore the marks of its
        // source. The dwell time becomes own only if it was own there.
        if (from && mode == NwObj::modeDuplicate) {
            workers.targetLocal = from->targetLocal;
            if (from->maxDwellTime.ownsGenerator())
                workers.maxDwellTime.assign(from->maxDwellTime);
        } else if (from && mode == NwObj::modeNewClass) {
            workers.targetLocal = true;
            workers.maxDwellTime.assign(from->maxDwellTime);
        }
        local_ |= dataOwned;
        data_ = copy.release();
    } else if (ownsData() && source->data_) {
        // The flags taken over above make this object delete its data, so it needs an object of
        // its own; with the source's pointer both would delete the same one.
        std::unique_ptr<BehaviorData> copy = source->data_->clone();
        if (kind_ == muAttribute) {
            auto& rows = static_cast<MUAttributeData&>(*copy);
            rows.own = MUAttributeData::allOwn;
            if (mode == NwObj::modeDuplicate)
                rows.own = static_cast<const MUAttributeData*>(source->data_)->own;
            // clone shares the list, so an own list must be copied here, or changing its rows
            // would change the source as well.
            if ((rows.own & MUAttributeData::listLocal) && rows.list)
                rows.list = std::make_shared<MUAttributeList>(*rows.list);
        }
        data_ = copy.release();
    } else if (ownsData()) {
        data_ = createData().release();
    } else {
        // This is the ancestor's object, which dropData must not delete. When the ancestor
        // replaces it, the new pointer has to come down through inheritFrom.
        data_ = source->data_;
    }
    settingsChanged();
}

MatCarrierSelection::~MatCarrierSelection() {
    dropEditTables();
    dropData();
}

// The flag is set last because dropData clears it. The present iterator may still point into the
// deleted data, so the caller has to rebuild or reset it before the next choice.
void MatCarrierSelection::setOwnedData(std::unique_ptr<BehaviorData> data) {
    dropData();
    data_ = data.release();
    local_ |= dataOwned;
}

// Followed data is only let go, never deleted here. Afterwards the selection owns nothing,
// whatever its flags said before.
void MatCarrierSelection::dropData() {
    if (ownsData())
        delete data_;
    data_ = nullptr;
    local_ &= static_cast<std::uint8_t>(~dataOwned);
}

// Works from kind_, so the new kind must be stored before the call. Kinds without a data class of
// their own get cyclic data, so the result is never null.
std::unique_ptr<MatCarrierSelection::BehaviorData> MatCarrierSelection::createData() const {
    switch (dataClassCode(kind_)) {
    case 'L':
        return std::make_unique<LinearData>();
    case '%':
        return std::make_unique<NomRatioData>();
    case 'S':
        return std::make_unique<SequenceData>();
    case 'R':
        return std::make_unique<RandomData>();
    case 'W':
        return std::make_unique<RequestWorkerData>();
    case 'A': {
        auto rows = std::make_unique<MUAttributeData>();
        rows->list = std::make_shared<MUAttributeList>();
        rows->own = MUAttributeData::allOwn;
        return rows;
    }
    default:
        // Property data is numbered by the kind less 8: kind 10, most_recent_demand, gives 2, and
        // kind 16, max_num_in, gives 8.
        if (isPropertyKind(kind_))
            return std::make_unique<MatCarrierPropertyData>(kind_ - 8);
        return std::make_unique<CyclicData>();
    }
}

// Gives data that may be changed without touching the ancestor, cloning followed data first. The
// iterator still points to the former object afterwards, so settingsChanged or a reset has to
// follow. The reference holds until the data is next replaced.
MatCarrierSelection::BehaviorData& MatCarrierSelection::ownData() {
    if (!data_)
        setOwnedData(createData());
    else if (!ownsData()) {
        setOwnedData(data_->clone());
        makeDataOwn();
    }
    return *data_;
}

// Needs data_ to be set and to fit kind_, since the casts are unchecked. The other kinds have no
// parts that are followed one by one.
void MatCarrierSelection::makeDataOwn() {
    if (kind_ == muAttribute)
        static_cast<MUAttributeData&>(*data_).own = MUAttributeData::allOwn;
    else if (kind_ == requestWorker)
        static_cast<RequestWorkerData&>(*data_).makeOwn();
}

void MatCarrierSelection::setKind(std::uint8_t kind) {
    tellStation();
    // Compared before kind_ is overwritten, as the code of the old kind is needed. Data of the
    // same class keeps its contents, such as the entries of a sequence; otherwise new, default
    // data is made.
    const bool sameClass = dataClassCode(kind) == dataClassCode(kind_) && data_;
    kind_ = kind;
    if (!sameClass) {
        setOwnedData(createData());
    } else if (!ownsData()) {
        ownData();
    } else if (kind_ == requestWorker) {
        // Worker data is owned even while its target or dwell time follows the origin, so owning
        // it is not enough: both parts are cut loose here.
        static_cast<RequestWorkerData&>(*data_).makeOwn();
    }
    if (kind_ == requestWorker)
        iterator_.reset();
    // Marked even if the kind is the same as before: setting it once ends the inheritance of the
    // kind.
    local_ |= kindLocal | dataOwned;
    fitTransportImporter();
    // Carrying away made the station's own keeps the importer, with its settings made own too.
    if (sameClass && kind_ == requestWorker)
        if (ImporterCollection* importers = owner_.importers())
            importers->makeTransportImporterOwn();
    settingsChanged();
}

// Keeps the importer in step with kind_: it exists only for requestWorker. Must therefore run
// after kind_ has changed. A given model takes the place of the origin as the pattern for a new
// importer.
void MatCarrierSelection::fitTransportImporter(const Node* model) {
    ImporterCollection* importers = owner_.importers();
    if (!importers)
        return;
    if (kind_ != requestWorker) {
        importers->removeTransportImporter();
        return;
    }
    if (!model && owner_.origin() && owner_.origin()->isKindOf(Node::Class()))
        model = static_cast<const Node*>(owner_.origin());
    const ImporterCollection* from = model ? model->importers() : nullptr;
    importers->addTransportImporter(from ? from->transportImporter() : nullptr,
                                    (local_ & kindLocal) ? ResImporter::copyWay
                                                         : ResImporter::newWay);
}

void MatCarrierSelection::setBlocking(bool blocking) {
    tellStation();
    // Marked before the comparison, so that setting the inherited value again still makes it the
    // selection's own.
    local_ |= blockingLocal;
    if (blocking_ == blocking)
        return;
    blocking_ = blocking;
    rebuildIterator();
}

void MatCarrierSelection::inheritFrom(const MatCarrierSelection& origin) {
    tellStation();
    bool changed = false;
    if (!(local_ & blockingLocal) && blocking_ != origin.blocking_) {
        blocking_ = origin.blocking_;
        changed = true;
    }
    if (!(local_ & kindLocal)) {
        // Worker data is cloned rather than followed by pointer, because each station keeps its
        // own waiting units. The kind has no iterator, so the old one is dropped and
        // settingsChanged is not needed.
        if (origin.kind_ == requestWorker && kind_ != requestWorker) {
            kind_ = requestWorker;
            setOwnedData(origin.data_ ? origin.data_->clone() : createData());
            iterator_.reset();
            fitTransportImporter();
            return;
        }
        // Both kinds are requestWorker here, since the branch above has returned for any other, so
        // the casts hold. The waiting units stay untouched.
        if (origin.kind_ == requestWorker && data_ && origin.data_) {
            static_cast<RequestWorkerData&>(*data_).inheritFrom(
                static_cast<const RequestWorkerData&>(*origin.data_));
            return;
        }
        if (origin.kind_ != kind_) {
            kind_ = origin.kind_;
            // Data of the old kind is dropped so that the selection owns nothing and takes the
            // origin's pointer in the step below.
            dropData();
            fitTransportImporter();
            changed = true;
        }
    }
    // Also catches an origin that has replaced its data under the same kind: the iterator would
    // otherwise go on reading the former object.
    if (!ownsData() && data_ != origin.data_) {
        data_ = origin.data_;
        settingsChanged();
        return;
    }
    if (kind_ == muAttribute && origin.kind_ == muAttribute && ownsData() && origin.data_ &&
        data_) {
        auto& rows = static_cast<MUAttributeData&>(*data_);
        const auto& from = static_cast<const MUAttributeData&>(*origin.data_);
        // Own row data may still follow the origin in single parts; each part without its mark is
        // taken over. If all three are own there is nothing to take.
        if (rows.own != MUAttributeData::allOwn) {
            if (!(rows.own & MUAttributeData::listLocal))
                rows.list = from.list;
            if (!(rows.own & MUAttributeData::defaultLocal))
                rows.defaultSuccessor = from.defaultSuccessor;
            if (!(rows.own & MUAttributeData::typeLocal))
                rows.attributeType = from.attributeType;
            settingsChanged();
            return;
        }
    }
    if (changed)
        settingsChanged();
}

// Iterators

std::unique_ptr<SelectionStrategy> MatCarrierSelection::buildRule() const {
    // Reads successors_, which rebuildIterator has to set first. Kinds without a rule here, such
    // as rel_ratio and requestWorker, give null.
    const SelectionContainer arcs{successors_, nullptr};
    if (isPropertyKind(kind_))
        return std::make_unique<BestIterator<compareAttribute>>(
            arcs, propertyRules[kind_ - leastRecentDemand]);
    switch (kind_) {
    case cyclic:
        return std::make_unique<CyclicIterator>(arcs);
    case linear:
        return std::make_unique<LinearIterator>(arcs);
    case cyclicSequence:
    case linearSequence: {
        // Static because the iterator keeps a pointer to the entries after this method has
        // returned. It stands in when there is no sequence data.
        static const std::vector<std::int32_t> noEntries;
        const auto* sequence = dynamic_cast<const SequenceData*>(data_);
        const SelectionContainer entries{nullptr, sequence ? &sequence->entries : &noEntries};
        std::unique_ptr<SelectionStrategy> walk;
        if (kind_ == linearSequence)
            walk = std::make_unique<LinearIterator>(entries);
        else
            walk = std::make_unique<CyclicIterator>(entries);
        // Two levels: the inner walk moves through the entries of the sequence, and the
        // IndexIterator uses them to pick among the connectors.
        return std::make_unique<IndexIterator>(arcs, std::move(walk), kind_ == linearSequence);
    }
    case random: {
        const auto* weights = dynamic_cast<const RandomData*>(data_);
        return std::make_unique<RandomIterator>(arcs, weights ? &weights->weights : nullptr);
    }
    case muAttribute: {
        const auto* rows = dynamic_cast<const MUAttributeData*>(data_);
        // Successors are numbered from 1 in the settings and from 0 in the iterator: 3 becomes 2.
        // Zero and negative numbers are passed on as they are.
        const std::int32_t number = rows ? rows->defaultSuccessor : 1;
        return std::make_unique<AttributeListIterator>(arcs, rows ? rows->list.get() : nullptr,
                                                       number > 0 ? number - 1 : number);
    }
    default:
        return nullptr;
    }
}

std::unique_ptr<SelectionStrategy> MatCarrierSelection::buildIterator() const {
    if (kind_ == absRatio) {
        // The ratio rule measures the shares among the successors that accept by itself.
        const auto* ratio = dynamic_cast<const NomRatioData*>(data_);
        const std::vector<double>* percentages = ratio ? &ratio->percentages : nullptr;
        const SelectionContainer arcs{successors_, nullptr};
        // With blocking the rule alone decides, even for a successor that cannot accept. Without
        // it, availability is taken into account: here by a ratio rule of its own, for the other
        // rules by the wrapper below.
        if (blocking_)
            return std::make_unique<RatioIterator>(arcs, percentages);
        return std::make_unique<PreAvailabilityIterator>(arcs, percentages);
    }
    std::unique_ptr<SelectionStrategy> rule = buildRule();
    if (rule && !blocking_)
        return std::make_unique<AvailabilityIterator>(std::move(rule));
    return rule;
}

void MatCarrierSelection::rebuildIterator() {
    successors_ = &owner_.lastingSuccessors();
    // A kind without a rule drops the old iterator: a stale rule must not route on.
    std::unique_ptr<SelectionStrategy> previous = std::move(iterator_);
    // The new iterator is built while the old one still lives, as the state of the pass may have
    // to be handed over.
    iterator_ = buildIterator();
    // Settings bound to their ancestor's data while loading go on with the pass read.
    if (passRead_ && previous && iterator_)
        iterator_->takePassStateFrom(*previous);
}

void MatCarrierSelection::settingsChanged() {
    rebuildIterator();
    // Rebuilding makes a new random stream, which needs its seed. While a read pass is to go on,
    // seeding would throw away the state just taken over.
    if (kind_ == random && !passRead_)
        seedStream(EventCtl::controllerOf(owner_));
}

RandomStream* MatCarrierSelection::randomStream() const {
    // Without blocking the random rule sits inside the availability wrapper, so that is opened
    // first. Returns null for rules that do not draw.
    SelectionStrategy* rule = iterator_.get();
    if (auto* wrapper = dynamic_cast<AvailabilityIterator*>(rule))
        rule = &wrapper->rule();
    auto* draws = dynamic_cast<RandomIterator*>(rule);
    return draws ? &draws->stream() : nullptr;
}

void MatCarrierSelection::seedStream(EventCtl* controller) {
    RandomStream* stream = randomStream();
    if (!stream)
        return;
    // Outside a simulation there is nothing to derive a seed from, so the stream gets its default
    // state; simReset seeds it again with the controller.
    if (!controller) {
        stream->setDefaultState();
        return;
    }
    stream->seedFromVariant2(*controller, ownerSeed(), randomSubStream);
}

std::uint32_t MatCarrierSelection::ownerSeed() const {
    // An interface has no station carrier and keeps a seed number of its own.
    if (owner_.isKindOf(Interface::Class()))
        return static_cast<const Interface&>(owner_).seed();
    const auto* carrier = dynamic_cast<const MatCarrier*>(owner_.getCarrier());
    return carrier ? carrier->seedNumber() : 0;
}

void MatCarrierSelection::simReset(EventCtl& controller) {
    // No choice is standing after a reset, so the first askSuccessor makes a new one. The report
    // about an absent rule may appear once more in each run.
    accepted_ = true;
    noRuleReported_ = false;
    if (iterator_) {
        if (kind_ == random)
            seedStream(&controller);
        iterator_->reset();
    } else if (kind_ == requestWorker && data_) {
        // Worker requests have no iterator, which is why their reset is handled here. The list is
        // emptied but its units are not touched.
        static_cast<RequestWorkerData*>(data_)->waiting.clear();
    }
}

// Routing

bool MatCarrierSelection::successorAccepts(NwArc* arc) {
    // The target is resolved before acceptingConnector is tested, so that a connector noted while
    // resolving counts as well. Once one is noted, each further call answers true until
    // chooseSuccessor clears it.
    NwArc* candidate = arc ? arc->resolveTarget(routedUnit) : nullptr;
    if (acceptingConnector)
        return true;
    if (!candidate || !routedUnit)
        return false;
    BaseNode* target = candidate->succNode();
    if (!target || !target->isKindOf(Node::Class()) ||
        !static_cast<Node*>(target)->canAcceptUnit(*routedUnit, nullptr, -1))
        return false;
    acceptingConnector = candidate;
    return true;
}

void MatCarrierSelection::reportNoRule() {
    // The worker request hands units to workers instead.
    if (noRuleReported_ || kind_ == requestWorker)
        return;
    // Set before the message is written, so that a node asked again and again for a successor
    // reports only once until simReset.
    noRuleReported_ = true;
    const std::string owner = owner_.getPath().value_or("<NULL>");
    const char* name = kindName(kind_);
    const std::string line =
        name ? "The exit strategy \"" + std::string(name) + "\" of '" + owner + "' has no rule"
             : "The exit strategy of '" + owner + "' is of an unknown kind and has no rule";
    consoleWrite((line + ": no units leave by it.\n").c_str(), consolePrint);
}

NwArc* MatCarrierSelection::chooseSuccessor() {
    acceptingConnector = nullptr;
    if (!iterator_) {
        reportNoRule();
        return nullptr;
    }
    // The attributes of the present unit decide, so the search starts afresh for each unit and not
    // where the last one ended.
    if (kind_ == muAttribute)
        iterator_->reset();
    const std::int32_t position = iterator_->next();
    // A position at or past the end means that no successor was found. No choice stands then, so
    // the next call tries again.
    if (position >= iterator_->end()) {
        accepted_ = true;
        return nullptr;
    }
    // These kinds leave accepted_ alone, so that their choice does not stand and the next call
    // chooses anew. For the others the choice is kept until the exit is noted. The range is that
    // of processing and set-up times, without blocking it does not apply.
    const bool choosesAgain = blocking_ && kind_ >= minProcTime && kind_ <= maxSetUpTime;
    if (kind_ != muAttribute && !choosesAgain)
        accepted_ = false;
    // This connector is resolved already and was found to accept the unit. Without one, as when
    // blocking skips the test, the chosen connector is resolved now.
    if (acceptingConnector)
        return acceptingConnector;
    return successors_->at(position)->resolveTarget(routedUnit);
}

// Looks up the standing choice without moving the iterator. Null means that there is no iterator
// or that its position lies past the end.
NwArc* MatCarrierSelection::currentArc() {
    if (!iterator_)
        return nullptr;
    const std::int32_t position = iterator_->currentChoice();
    return position < iterator_->end() ? successors_->at(position) : nullptr;
}

NwArc* MatCarrierSelection::currentSuccessor() {
    NwArc* arc = currentArc();
    return arc ? arc->resolveTarget(routedUnit) : nullptr;
}

NwArc* MatCarrierSelection::askSuccessor() {
    // While accepted_ is false the last choice stands, and repeated calls give the same connector
    // instead of moving the rule on for a unit that has not left.
    if (NwArc* arc = accepted_ ? chooseSuccessor() : currentSuccessor())
        return arc;
    NwArc* standing = currentArc();
    // A standing connector that no longer leads to a real successor would hold the unit for good,
    // so another is chosen. In other cases null tells the caller that there is no way out now.
    return standing && !standing->firstRealSuccessor() ? chooseSuccessor() : nullptr;
}

namespace {

Interface* interfaceBehind(const NwArc* arc) {
    BaseNode* target = arc ? arc->succNode() : nullptr;
    return target && target->isKindOf(Interface::Class()) ? static_cast<Interface*>(target)
                                                          : nullptr;
}

} // namespace

// Returns the first connector that leads to the successor, directly or through an interface, or
// -1. Asking an interface is not a mere question: its leadsTo notes the exit there when the answer
// is true.
std::int32_t MatCarrierSelection::positionLeadingTo(MatToken& unit, const Node* successor) const {
    const ArcList& arcs = owner_.successors();
    for (std::int32_t i = 0; i < arcs.count(); ++i) {
        NwArc* arc = arcs.at(i);
        if (arc->succNode() == successor)
            return i;
        Interface* through = interfaceBehind(arc);
        if (through && through->exitStrategy().leadsTo(unit, successor))
            return i;
    }
    return -1;
}

void MatCarrierSelection::unitLeftTo(MatToken& unit, const Node* successor) {
    // The cyclic rule counts no exits. When its first connector leads straight to the
    // successor, and with `blocking` is its only one and the standing choice, that is the
    // connector the unit left by and no interface behind another one learns of it: only a new
    // choice is left to make.
    if (kind_ == cyclic && successors_ && !successors_->empty() &&
        successors_->at(0)->succNode() == successor &&
        (!blocking_ ||
         (successors_->count() == 1 && (!iterator_ || iterator_->keptCurrent() == 0)))) {
        accepted_ = true;
        return;
    }
    noteExitByRule(unit, successor);
}

// Out of line, so that the cyclic rule's exit above saves no registers for it.
[[gnu::noinline]] void MatCarrierSelection::noteExitByRule(MatToken& unit, const Node* successor) {
    if (iterator_) {
        if (blocking_) {
            // The interface is told before onAccepted, because currentArc has to be read while the
            // choice still stands.
            if (Interface* through = interfaceBehind(currentArc())) {
                through->exitStrategy().unitLeftTo(unit, successor);
                through->notePassage();
            }
            iterator_->onAccepted();
        } else {
            // Without blocking the unit may have left by another connector than the standing
            // choice, so the one used is searched for.
            const std::int32_t position = positionLeadingTo(unit, successor);
            // The search runs over all successors, while the iterator was built on the lasting
            // ones, so a position may lie outside its range. Such an exit is not counted by the
            // rule.
            if (position >= 0 && position < iterator_->size())
                iterator_->onAcceptedAt(position);
        }
    }
    accepted_ = true;
}

// Besides answering, a true result counts the exit in this selection and in the interfaces behind
// it, so it must be called once per exit. Without an iterator nothing can be led on.
bool MatCarrierSelection::leadsTo(MatToken& unit, const Node* successor) {
    if (!iterator_)
        return false;
    if (!blocking_) {
        const std::int32_t position = positionLeadingTo(unit, successor);
        if (position < 0)
            return false;
        if (position < iterator_->size())
            iterator_->onAcceptedAt(position);
        accepted_ = true;
        return true;
    }
    NwArc* arc = currentArc();
    if (!arc)
        return false;
    Interface* through = interfaceBehind(arc);
    // With blocking only the standing choice can have been used; other connectors are not searched
    // even if they lead to the successor.
    if (through ? !through->exitStrategy().leadsTo(unit, successor) : arc->succNode() != successor)
        return false;
    iterator_->onAccepted();
    accepted_ = true;
    if (owner_.isKindOf(Interface::Class()))
        static_cast<Interface&>(owner_).notePassage();
    return true;
}

// With a single successor there is nothing to choose. The time kinds and those from muAttribute on
// are excluded; min_contents, kind 11, may still choose ahead.
bool MatCarrierSelection::canChooseAhead() const {
    if (kind_ == requestWorker || owner_.successors().count() == 1)
        return false;
    return !(kind_ >= minProcTime && kind_ <= maxSetUpTime) && kind_ < muAttribute;
}

std::size_t MatCarrierSelection::memUsage() const {
    return sizeof(*this) + (iterator_ ? iterator_->memUsage() : 0) +
           (ownsData() && data_ ? data_->memUsage() : 0);
}

// Members and copies

std::unique_ptr<MemberList> MatCarrierSelection::memberTable() const {
    using namespace ExitStrategyMember;
    // Starts from all visible members and takes out those the present kind does not use, so the
    // list must be made anew after a change of kind. The percentages serve both random and
    // abs_ratio.
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    std::vector<std::int32_t> unused;
    if (kind_ != requestWorker)
        unused.insert(unused.end(), {muTarget, maxDwellTime});
    if (kind_ != muAttribute)
        unused.insert(unused.end(), {attributeList, attributeType, defaultSuccessor});
    if (kind_ != random && kind_ != absRatio)
        unused.push_back(percentageValues);
    if (kind_ != cyclicSequence && kind_ != linearSequence)
        unused.push_back(sequence);
    for (std::int32_t id : unused)
        list->removeById(members, id);
    return list;
}

// An interface holds its settings itself and is asked first. The result is null for a node with
// neither an interface's settings nor a carrier.
MatCarrierSelection* MatCarrierSelection::settingsOf(NwObj* node) {
    if (node && node->isKindOf(Interface::Class()))
        return &static_cast<Interface*>(node)->exitStrategy();
    MatCarrier* carrier = MatCarrier::carrierOf(node);
    return carrier ? carrier->exitStrategy() : nullptr;
}

void MatCarrierSelection::propagateToDerivatives() {
    for (std::int32_t i = 0; i < owner_.derivativeCount(); ++i) {
        MatCarrierSelection* derived = settingsOf(owner_.derivativeAt(i));
        if (!derived)
            continue;
        // Each derivative is brought up to date before it passes its settings on, so the next
        // level down reads the new values. A derivative without settings ends its branch.
        derived->inheritFrom(*this);
        derived->propagateToDerivatives();
    }
}

void MatCarrierSelection::tellStation() const {
    if (MatCarrier* station = MatCarrier::carrierOf(&owner_))
        station->exitSettingsChanged();
}

void MatCarrierSelection::copyMemberValuesFrom(const MatCarrierSelection& source,
                                               std::vector<std::int32_t>& memberIds,
                                               bool wholeSettings) {
    using namespace ExitStrategyMember;
    tellStation();
    // For single members only the dwell time is settled here. Its id is removed from the list
    // whether or not it was taken over, so the caller does not copy it again.
    if (!wholeSettings) {
        // An inherited dwell time becomes the own one of the ancestor that set it; the member
        // needs no copy then.
        if (kind_ == requestWorker && source.kind_ == requestWorker) {
            auto* mine = dynamic_cast<RequestWorkerData*>(data_);
            const auto* theirs = dynamic_cast<const RequestWorkerData*>(source.data_);
            if (mine && theirs && !mine->maxDwellTime.ownsGenerator() &&
                theirs->maxDwellTime.ownsGenerator())
                mine->maxDwellTime.assign(theirs->maxDwellTime);
            std::erase(memberIds, std::int32_t{maxDwellTime});
        }
        return;
    }
    bool changed = false;
    if (kind_ != source.kind_) {
        // As in setKind, the classes are compared before kind_ changes. Either way the data is
        // owned afterwards, so the values copied later do not end up in the ancestor's object.
        const bool sameClass = dataClassCode(source.kind_) == dataClassCode(kind_) && data_;
        kind_ = source.kind_;
        if (sameClass)
            ownData();
        else
            setOwnedData(createData());
        local_ |= kindLocal | dataOwned;
        changed = true;
    }
    // The importer is modelled on the one at the source's node, not on the origin's. Kind and
    // flags must be settled by now, as both are read there.
    fitTransportImporter(&source.owner_);
    // The values themselves are not copied here: the ids of the members that the kind uses are
    // added to memberIds for the caller.
    switch (kind_) {
    case absRatio:
    case random:
        memberIds.push_back(percentageValues);
        break;
    case cyclicSequence:
    case linearSequence:
        memberIds.push_back(sequence);
        break;
    case requestWorker: {
        iterator_.reset();
        memberIds.push_back(muTarget);
        auto* mine = dynamic_cast<RequestWorkerData*>(data_);
        const auto* theirs = dynamic_cast<const RequestWorkerData*>(source.data_);
        if (mine && theirs)
            mine->maxDwellTime.setKind(theirs->maxDwellTime.getGenerator()->kindNumber());
        break;
    }
    case muAttribute:
        memberIds.insert(memberIds.end(), {defaultSuccessor, attributeType, attributeList});
        break;
    default:
        break;
    }
    if (source.blocking_ != blocking_) {
        blocking_ = source.blocking_;
        local_ |= blockingLocal;
        changed = true;
    }
    if (changed && kind_ != requestWorker)
        settingsChanged();
}

void MatCarrierSelection::takeDataFrom(const MatCarrierSelection& source) {
    // Needs equal kinds, since the clone must fit kind_. Data already shared with the source stays
    // shared, which also covers a call with the selection itself.
    if (!source.data_ || source.kind_ != kind_ || source.data_ == data_)
        return;
    setOwnedData(source.data_->clone());
    if (kind_ == requestWorker) {
        // The clone follows the source in target and dwell time; this makes both the selection's
        // own.
        static_cast<RequestWorkerData&>(*data_).makeOwn();
        iterator_.reset();
    } else {
        settingsChanged();
    }
}

void MatCarrierSelection::replaceIterator(const SelectionStrategy* other) {
    // Takes a clone, so the two selections do not move each other's position. Null leaves the
    // selection without a rule.
    iterator_ = other ? other->clone() : nullptr;
}

void MatCarrierSelection::initDefaultLinear() {
    // successors_ is set by rebuildIterator, so settings that have already been built are left as
    // they are.
    if (successors_)
        return;
    tellStation();
    kind_ = linear;
    // Only a node without an origin gets data of its own. Otherwise the flags stay, so that the
    // data can still be inherited.
    if (!owner_.origin()) {
        local_ = allLocal;
        setOwnedData(std::make_unique<LinearData>());
    }
    rebuildIterator();
}
