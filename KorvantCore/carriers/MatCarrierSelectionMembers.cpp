#include "KorvantCore/carriers/MatCarrierSelectionMembers.h"

#include "KorvantCore/blocks/Buffer.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NW_Store.h"
#include "KorvantCore/blocks/NwAssembler.h"
#include "KorvantCore/blocks/NwIOBuffer.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ExitStrategyMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(exitStrategy, "ExitStrategy", english, dtString).writable().expert().in(categorySimulation),
    member(exitStrategy, "AusgangsStrategie", german, dtString).writable().expert().in(categorySimulation),
    member(blocking, "ExitStrategyBlocking", english, dtBoolean).writable().expert().in(categorySimulation),
    member(blocking, "AusgangsStrategieBlockierend", german, dtBoolean).writable().expert().in(categorySimulation),
    member(percentageValues, "ExitStrategyPercentageValues", english, dtArray).writable().expert().in(categorySimulation),
    member(percentageValues, "AusgangsStrategieProzentwerte", german, dtArray).writable().expert().in(categorySimulation),
    member(sequence, "ExitStrategySequence", english, dtArray).writable().expert().in(categorySimulation),
    member(sequence, "AusgangsStrategieReihenfolge", german, dtArray).writable().expert().in(categorySimulation),
    member(muTarget, "MUTarget", english, dtPath).writable().expert().in(categorySimulation),
    member(muTarget, "BEZiel", german, dtPath).writable().expert().in(categorySimulation),
    member(maxDwellTime, "MaxDwellTime", english, dtTime).writable().expert().in(categorySimulation),
    member(maxDwellTime, "MaxVerweilzeit", german, dtTime).writable().expert().in(categorySimulation),
    member(attributeList, "ExitStrategyMUAttributeList", english, dtTable).writable().expert().in(categorySimulation),
    member(attributeList, "AusgangsStrategieBEAttributListe", german, dtTable).writable().expert().in(categorySimulation),
    member(attributeType, "AttributeType", english, dtString).writable().expert().in(categorySimulation),
    member(attributeType, "AttributTyp", german, dtString).writable().expert().in(categorySimulation),
    member(defaultSuccessor, "DefaultSuccessor", english, dtInteger).writable().expert().in(categorySimulation),
    member(defaultSuccessor, "StandardNachfolger", german, dtInteger).writable().expert().in(categorySimulation),
    // Outdated names.
    member(percentageList, "ExitStrategyPercentageList", outdated, dtList).writable().expert().in(categorySimulation),
    member(percentageList, "AusgangsStrategieProzentListe", outdated, dtList).writable().expert().in(categorySimulation),
    member(sequenceList, "ExitStrategySequenceList", outdated, dtList).writable().expert().in(categorySimulation),
    member(sequenceList, "AusgangsStrategieReihenfolgeListe", outdated, dtList).writable().expert().in(categorySimulation),
    member(randomPercentageList, "ExitStrategyRandomPercentageList", outdated, dtList).writable().expert().in(categorySimulation),
    member(randomPercentageList, "AusgangsStrategieZufallProzentListe", outdated, dtList).writable().expert().in(categorySimulation),
    endOfRows(MatCarrierSelection::members),
};
// clang-format on
} // namespace ExitStrategyMember

constinit MemberTable MatCarrierSelection::members("MatCarrierSelection", ExitStrategyMember::rows);

namespace {

constexpr std::uint32_t incompatibleAssignment = 8048;
constexpr std::uint32_t onlyWhenCarryingAway = 8205;
constexpr std::uint32_t notAnAttributeType = 8526;

struct AttributeTypeName {
    std::int32_t code;
    const char* name;
};

// The list column types an attribute rule compares.
constexpr AttributeTypeName attributeTypeNames[] = {
    {1, "Boolean"},       {2, "Integer"}, {3, "Real"},      {4, "String"},  {5, "Object"},
    {10, "Time"},         {14, "Money"},  {15, "Length"},   {16, "Weight"}, {24, "Speed"},
    {27, "Acceleration"}, {11, "Date"},   {23, "DateTime"},
};

const char* attributeTypeName(std::int32_t code) {
    for (const AttributeTypeName& type : attributeTypeNames)
        if (type.code == code)
            return type.name;
    return "";
}

std::int32_t attributeTypeNamed(const char* text) {
    for (const AttributeTypeName& type : attributeTypeNames)
        if (text && compareNamesNoCase(text, type.name) == 0)
            return type.code;
    return 0;
}

// The owners that may send their units away with a worker.
bool handsUnitsToWorkers(const Node& owner) {
    for (const XQHRuntimeClass* kind :
         {Place::Class(), Machine::Class(), NwAssembler::Class(), NwSource::Class(),
          NwIOBuffer::Class(), Buffer::Class(), Sorter::Class(), NW_Store::Class()})
        if (owner.isKindOf(kind))
            return true;
    return false;
}

// A number the member language gives as an integer, or a real truncated within the 32-bit
// range; false for anything else.
bool wholeNumber(const TransientObject& value, std::int32_t& number) {
    if (value.getKind() == TransientObject::kindInteger) {
        number = value.getInteger();
        return true;
    }
    if (!TransientObject::isNumberKind(value.getKind()))
        return false;
    const double real = std::trunc(value.numericValue());
    if (!(real >= std::numeric_limits<std::int32_t>::min() &&
          real <= std::numeric_limits<std::int32_t>::max()))
        return false;
    number = static_cast<std::int32_t>(real);
    return true;
}

} // namespace

bool MatCarrierSelection::offersKind(std::uint8_t kind) const {
    if (kind == unknownKind || kind == relRatio || kind == minNumOut || kind == maxNumOut ||
        kind > lastKind)
        return false;
    return kind != requestWorker || handsUnitsToWorkers(owner_);
}

bool MatCarrierSelection::accessMember(MemberAccess& request) {
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            const bool write = request.mode == MemberAccess::assignment;
            bool changed = write;
            if (!(write ? writeMember(id, request, changed) : readMember(id, request)))
                return false;
            if (changed && request.result->getErrorNumber() == 0)
                propagateToDerivatives();
            return true;
        },
        [] { return false; });
}

bool MatCarrierSelection::readMember(std::int32_t id, MemberAccess& request) {
    using namespace ExitStrategyMember;
    TransientObject& result = *request.result;
    switch (id) {
    case exitStrategy: {
        const char* name = offersKind(kind_) ? kindName(kind_) : nullptr;
        result.setString(name ? name : "");
        request.ownership = (local_ & kindLocal) != 0 ? 1 : 0;
        return true;
    }
    case ExitStrategyMember::blocking:
        result.setBoolean(blocking_);
        request.ownership = (local_ & blockingLocal) != 0 ? 1 : 0;
        return true;
    case percentageValues:
    case sequence:
        request.ownership = ownsData() ? 1 : 0;
        if (holdsShares()) {
            const std::vector<double>& values = shares();
            result.setScalarArray(TransientObject::kindReal, sizeof(double), values.data(),
                                  static_cast<std::int32_t>(values.size()));
        } else if (holdsSequence()) {
            std::vector<std::int32_t> numbers = static_cast<SequenceData&>(*data_).entries;
            for (std::int32_t& number : numbers)
                ++number;
            result.setScalarArray(TransientObject::kindInteger, sizeof(std::int32_t),
                                  numbers.data(), static_cast<std::int32_t>(numbers.size()));
        }
        return true;
    case percentageList:
    case sequenceList:
    case randomPercentageList:
        if (List* list = valueList()) {
            ListVar* variable = ListVar::constructForList(list, true);
            variable->setText(request.name ? request.name->getText() : nullptr, 0);
            result.setOwnedObject(TransientObject::kindListVar, variable, true);
        }
        return true;
    case muTarget:
    case maxDwellTime: {
        if (kind_ != requestWorker) {
            result.setErrorIdName(onlyWhenCarryingAway, request.name);
            return true;
        }
        auto& worker = static_cast<RequestWorkerData&>(*data_);
        if (id == maxDwellTime) {
            // The member's own name is no member of the time: the read asks for its value.
            MemberAccess access = request;
            access.name = nullptr;
            return worker.maxDwellTime.getFromLanguage(access, &owner_);
        }
        result.setObject(worker.target ? worker.target->resolveObject(owner_.location()) : nullptr);
        request.ownership = worker.targetLocal ? 1 : 0;
        return true;
    }
    case attributeList: {
        if (kind_ != muAttribute)
            return false;
        const auto& attributes = static_cast<const MUAttributeData&>(*data_);
        auto* table = new Table(nullptr, List::copyMode);
        attributes.fillEditTable(*table);
        result.setOwnedObject(TransientObject::kindListVar, ListVar::constructForList(table, true),
                              true);
        request.ownership =
            ownsData() && (attributes.own & MUAttributeData::listLocal) != 0 ? 1 : 0;
        return true;
    }
    case attributeType:
    case defaultSuccessor: {
        if (kind_ != muAttribute)
            return false;
        const auto& attributes = static_cast<const MUAttributeData&>(*data_);
        const std::uint8_t own =
            id == attributeType ? MUAttributeData::typeLocal : MUAttributeData::defaultLocal;
        request.ownership = ownsData() && (attributes.own & own) != 0 ? 1 : 0;
        if (id == attributeType)
            result.setString(attributeTypeName(attributes.attributeType));
        else
            result.setInteger(attributes.defaultSuccessor);
        return true;
    }
    default:
        return false;
    }
}

bool MatCarrierSelection::writeMember(std::int32_t id, MemberAccess& request, bool& changed) {
    using namespace ExitStrategyMember;
    TransientObject& result = *request.result;
    const TransientObject& value = *request.assigned;
    switch (id) {
    case exitStrategy: {
        const std::uint8_t kind = kindNamed(value.getString());
        if (!offersKind(kind)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        if (kind != kind_ || !(local_ & kindLocal))
            setKind(kind);
        return true;
    }
    case ExitStrategyMember::blocking:
        setBlocking(value.getBoolean());
        return true;
    case percentageValues:
    case sequence:
        writeValues(value, result);
        return true;
    case percentageList:
    case sequenceList:
    case randomPercentageList:
        writeValueList(value, result);
        return true;
    case muTarget:
    case maxDwellTime: {
        if (kind_ != requestWorker) {
            result.setErrorIdName(onlyWhenCarryingAway, request.name);
            return true;
        }
        auto& worker = static_cast<RequestWorkerData&>(*data_);
        if (id == muTarget) {
            const PathVar path = PathVar::fromValue(value);
            changed = !worker.targetLocal || !worker.target || !(*worker.target == path);
            if (changed)
                worker.setTarget(&path, true);
            return true;
        }
        // The write goes to a copy, which becomes the dwell time unless it refused the value.
        DistributedTime copy;
        copy.assign(worker.maxDwellTime);
        MemberAccess access = request;
        access.name = nullptr;
        copy.setFromLanguage(access, &owner_);
        if (result.getErrorNumber() == 0)
            worker.changeMaxDwellTime(copy, true, nullptr);
        return true;
    }
    case attributeList: {
        if (kind_ != muAttribute)
            return false;
        List* table = value.getList();
        if (!table) {
            result.setErrorId(incompatibleAssignment);
            return true;
        }
        auto& attributes = static_cast<MUAttributeData&>(ownAttributeData());
        // A list shared with the origin becomes a copy of this settings' own.
        if (!(attributes.own & MUAttributeData::listLocal) || !attributes.list) {
            attributes.list = attributes.list ? std::make_shared<MUAttributeList>(*attributes.list)
                                              : std::make_shared<MUAttributeList>();
            attributes.own |= MUAttributeData::listLocal;
        }
        if (attributes.list->readFromTable(*table, 1))
            rebuildIterator();
        return true;
    }
    case attributeType:
    case defaultSuccessor: {
        if (kind_ != muAttribute)
            return false;
        std::int32_t number = 0;
        if (id == attributeType) {
            number = attributeTypeNamed(value.getString());
            if (number == 0) {
                result.setErrorIdString(notAnAttributeType, value.getString());
                return true;
            }
        } else if (!wholeNumber(value, number) || (number <= 0 && number != -1)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        }
        auto& attributes = static_cast<MUAttributeData&>(ownAttributeData());
        if (id == attributeType) {
            attributes.attributeType = number;
            attributes.own |= MUAttributeData::typeLocal;
        } else {
            attributes.defaultSuccessor = number;
            attributes.own |= MUAttributeData::defaultLocal;
        }
        rebuildIterator();
        return true;
    }
    default:
        return false;
    }
}

MatCarrierSelection::BehaviorData& MatCarrierSelection::ownAttributeData() {
    // A clone shares the list and starts with none of its parts set locally.
    if (!data_ || !ownsData())
        setOwnedData(data_ ? data_->clone() : createData());
    return *data_;
}

const std::vector<double>& MatCarrierSelection::shares() const {
    return kind_ == absRatio ? static_cast<const NomRatioData&>(*data_).percentages
                             : static_cast<const RandomData&>(*data_).weights;
}

void MatCarrierSelection::writeValues(const TransientObject& value, TransientObject& result) {
    if (holdsShares()) {
        std::vector<double> reals;
        if (!value.getRealVector(reals)) {
            result.setErrorId(incompatibleAssignment);
            return;
        }
        storeShares(std::move(reals));
    } else if (holdsSequence()) {
        std::vector<std::int32_t> numbers;
        if (!value.getIntVector(numbers)) {
            result.setErrorId(incompatibleAssignment);
            return;
        }
        storeSequence(std::move(numbers));
    }
}

void MatCarrierSelection::writeValueList(const TransientObject& value, TransientObject& result) {
    if (!holdsShares() && !holdsSequence())
        return;
    const List* list = value.getList();
    if (!list) {
        result.setErrorId(incompatibleAssignment);
        return;
    }
    readValueList(*list);
}

void MatCarrierSelection::readValueList(const List& list) {
    const auto rows = static_cast<std::size_t>(std::max(list.lastUsedRow(), 0));
    TransientObject cell;
    if (holdsShares()) {
        // Read from the last row up: a cell without a number repeats the value below it.
        std::vector<double> reals(rows);
        double below = 0;
        for (std::size_t row = rows; row >= 1; --row) {
            list.getCell(1, static_cast<std::int32_t>(row), cell);
            if (TransientObject::isNumberKind(cell.getKind()))
                below = cell.numericValue();
            reals[row - 1] = below;
        }
        storeShares(std::move(reals));
        return;
    }
    std::vector<std::int32_t> numbers(rows);
    for (std::size_t row = 1; row <= rows; ++row) {
        list.getCell(1, static_cast<std::int32_t>(row), cell);
        std::int32_t number = 0;
        numbers[row - 1] = wholeNumber(cell, number) ? number : 0;
    }
    storeSequence(std::move(numbers));
}

void MatCarrierSelection::storeShares(std::vector<double> values) {
    std::unique_ptr<BehaviorData> fresh = data_ ? data_->clone() : createData();
    if (kind_ == random) {
        for (double& weight : values)
            weight = std::max(weight, 0.0);
        static_cast<RandomData&>(*fresh).weights = std::move(values);
    } else {
        static_cast<NomRatioData&>(*fresh).percentages = std::move(values);
    }
    setOwnedData(std::move(fresh));
    local_ |= dataOwned;
    rebuildIterator();
}

void MatCarrierSelection::storeSequence(std::vector<std::int32_t> numbers) {
    for (std::int32_t& number : numbers)
        number = std::max(number - 1, 0);
    static_cast<SequenceData&>(ownData()).entries = std::move(numbers);
    local_ |= dataOwned;
    rebuildIterator();
}

List* MatCarrierSelection::valueList() const {
    if (!holdsShares() && !holdsSequence())
        return nullptr;
    auto* list = new List_1D(nullptr, List::copyMode, ldtList);
    list->setDataType(holdsShares() ? ldtReal : ldtInteger);
    TransientObject cell;
    std::int32_t row = 0;
    if (holdsShares()) {
        for (double share : shares()) {
            cell.setNumber(TransientObject::kindReal, share);
            list->setCell(1, ++row, cell, false);
        }
    } else {
        for (std::int32_t entry : static_cast<const SequenceData&>(*data_).entries) {
            cell.setInteger(entry + 1);
            list->setCell(1, ++row, cell, false);
        }
    }
    return list;
}
