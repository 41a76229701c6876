// The exit-strategy settings as a block of keyword text, their reading with the forms of older
// files, and the links and repairs after loading.
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SelectionStrategy.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

namespace SettingsKey {
enum : std::int32_t {
    strategy = 1,
    blocking,
    chFlags,
    accepted,
    nomRatio,
    percentageList,
    sequenceList,
    stream,
    denominalValues,
    muTargetPath,
    maxDwellTime,
    musWaiting,
    attrList,
    attrType,
    defSucc,
    current,
    inheritStrategy,
    inheritBlocking,
    inheritData,
};
} // namespace SettingsKey

// Files before 15.0 carry a stream number after "stream".
constexpr std::int64_t streamNumberBound = 14999998;

const char* settingsKeyName(std::int32_t key) {
    return MatCarrierSelection::keywords.byId(key).keyword;
}

std::uint8_t flagIf(bool on, std::uint8_t flag) {
    return on ? flag : std::uint8_t{0};
}

std::string ownerPathOf(const MatCarrierSelection& settings) {
    return settings.owner().getPath().value_or("<NULL>");
}

} // namespace

void MatCarrierSelection::RequestWorkerData::afterLoad(int phase,
                                                       const MatCarrierSelection& settings) {
    if (phase == 1) {
        waiting.erase(std::remove(waiting.begin(), waiting.end(), nullptr), waiting.end());
        return;
    }
    if (phase != 0 || !(settings.localFlags() & kindLocal))
        return;
    // A kind of its own has nothing to inherit its dwell time and target from.
    if (!maxDwellTime.ownsGenerator()) {
        maxDwellTime.setConstant(60);
        consoleWrite(("The maximum dwell time of '" + ownerPathOf(settings) +
                      "' was set to a default value due to inconsistencies.\n")
                         .c_str(),
                     consolePrint);
    }
    if (!targetLocal) {
        PathVar::destroy(target);
        target = PathVar::create();
        targetLocal = true;
        consoleWrite(("MUTarget of the station '" + ownerPathOf(settings) +
                      "' was set to empty due to inconsistencies.\n")
                         .c_str(),
                     consolePrint);
    }
}

// Writing

void MatCarrierSelection::writeTo(ObjFileWriter& writer, const char* key) const {
    writer.beginBlock(key);
    writer.writeKeyword(settingsKeyName(SettingsKey::chFlags));
    writer.writeBool((local_ & blockingLocal) != 0);
    writer.writeBool((local_ & kindLocal) != 0);
    writer.writeKeyword(settingsKeyName(SettingsKey::blocking));
    writer.writeBool(blocking_);
    writer.writeKeyword(settingsKeyName(SettingsKey::accepted));
    writer.writeBool(accepted_);
    writer.writeKeyword(settingsKeyName(SettingsKey::strategy));
    writer.writeString(kindName(kind_));
    if (ownsData() && data_)
        writeData(writer);
    if (SelectionStrategy* rule = iterator_.get()) {
        // The property rules save a position that a reset would give again.
        if (kind_ >= leastRecentDemand && kind_ <= maxNumOut) {
            const std::int32_t position = rule->currentIndex();
            rule->reset();
            rule->setCurrent(position);
        }
        rule->writeTo(writer);
    }
    writer.endBlock();
}

void MatCarrierSelection::writeData(ObjFileWriter& writer) const {
    switch (dataClassCode(kind_)) {
    case '%': {
        const auto& percentages = static_cast<const NomRatioData&>(*data_).percentages;
        writer.writeKeyword(settingsKeyName(SettingsKey::percentageList));
        writer.writeSpacedInt(static_cast<int>(percentages.size()));
        for (double value : percentages)
            writer.writeSpacedDouble(value);
        break;
    }
    case 'S': {
        const auto& entries = static_cast<const SequenceData&>(*data_).entries;
        writer.writeKeyword(settingsKeyName(SettingsKey::sequenceList));
        writer.writeSpacedInt(static_cast<int>(entries.size()));
        for (std::int32_t entry : entries)
            writer.writeSpacedInt(entry + 1);
        break;
    }
    case 'R': {
        const auto& weights = static_cast<const RandomData&>(*data_).weights;
        writer.writeKeyword(settingsKeyName(SettingsKey::stream));
        if (weights.empty())
            break;
        writer.writeKeyword(settingsKeyName(SettingsKey::denominalValues));
        writer.writeSpacedInt(static_cast<int>(weights.size()));
        for (double weight : weights)
            writer.writeSpacedDouble(weight);
        break;
    }
    case 'W': {
        const auto& workers = static_cast<const RequestWorkerData&>(*data_);
        if (workers.targetLocal) {
            writer.writeKeyword(settingsKeyName(SettingsKey::muTargetPath));
            PathVar::writeTo(workers.target, writer);
        }
        if (!workers.waiting.empty()) {
            writer.writeKeyword(settingsKeyName(SettingsKey::musWaiting));
            writer.writeSpacedInt(static_cast<int>(workers.waiting.size()));
            for (const MatToken* unit : workers.waiting)
                writer.writeObjectRef(unit);
        }
        workers.maxDwellTime.writeTo(writer, settingsKeyName(SettingsKey::maxDwellTime));
        break;
    }
    case 'A': {
        const auto& rows = static_cast<const MUAttributeData&>(*data_);
        if ((rows.own & MUAttributeData::listLocal) && rows.list)
            rows.list->writeTo(writer, settingsKeyName(SettingsKey::attrList));
        if (rows.own & MUAttributeData::typeLocal) {
            writer.writeKeyword(settingsKeyName(SettingsKey::attrType));
            writer.writeSpacedInt(rows.attributeType);
        }
        if (rows.own & MUAttributeData::defaultLocal) {
            writer.writeKeyword(settingsKeyName(SettingsKey::defSucc));
            writer.writeSpacedInt(rows.defaultSuccessor);
        }
        break;
    }
    default:
        break;
    }
}

// Reading

MatCarrierSelection::BehaviorData* MatCarrierSelection::dataForLine(ObjFileReader& reader,
                                                                    char dataClass,
                                                                    std::uint8_t lineKind,
                                                                    bool kindSeen) {
    if (!kindSeen && dataClassCode(kind_) != dataClass) {
        kind_ = lineKind;
        setOwnedData(createData());
    } else if (!ownsData() || !data_) {
        setOwnedData(createData());
    }
    if (dataClassCode(kind_) != dataClass) {
        // The line belongs to the data of another kind: its values stay out of this data.
        reader.skipKeyword();
        return nullptr;
    }
    reader.consumeKeyword();
    return data_;
}

void MatCarrierSelection::readFrom(ObjFileReader& reader) {
    tellStation();
    bool flagsSeen = false;
    bool kindSeen = false;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t key = keywords.find(keyword);
        switch (key) {
        case SettingsKey::chFlags: {
            reader.consumeKeyword();
            const bool blockingHere = reader.readBool();
            const bool kindHere = reader.readBool();
            local_ = static_cast<std::uint8_t>((local_ & dataOwned) |
                                               flagIf(blockingHere, blockingLocal) |
                                               flagIf(kindHere, kindLocal));
            flagsSeen = true;
            continue;
        }
        case SettingsKey::inheritStrategy:
        case SettingsKey::inheritBlocking:
        case SettingsKey::inheritData: {
            reader.consumeKeyword();
            const std::uint8_t bit = key == SettingsKey::inheritStrategy   ? kindLocal
                                     : key == SettingsKey::inheritBlocking ? blockingLocal
                                                                           : dataOwned;
            if (reader.readBool())
                local_ |= bit;
            else if (bit == dataOwned)
                dropData();
            else
                local_ &= static_cast<std::uint8_t>(~bit);
            flagsSeen = true;
            continue;
        }
        case SettingsKey::blocking:
            reader.consumeKeyword();
            blocking_ = reader.readBool();
            if (!flagsSeen)
                local_ |= blockingLocal;
            continue;
        case SettingsKey::accepted:
            reader.consumeKeyword();
            accepted_ = reader.readBool();
            continue;
        case SettingsKey::strategy: {
            reader.consumeKeyword();
            kind_ = kindNamed(reader.readString());
            kindSeen = true;
            if (!flagsSeen)
                local_ |= kindLocal | dataOwned;
            if (kind_ == requestWorker) {
                setOwnedData(RequestWorkerData::forReading());
                continue;
            }
            if (local_ & kindLocal)
                local_ |= dataOwned;
            if (!ownsData())
                continue;
            if (kind_ == muAttribute) {
                auto rows = std::make_unique<MUAttributeData>();
                setOwnedData(std::move(rows));
            } else {
                setOwnedData(createData());
            }
            // A random rule's data follows at once.
            if (kind_ == random &&
                std::strcmp(reader.peekKeyword(), settingsKeyName(SettingsKey::stream)) != 0)
                consoleWrite("Error reading RandomData.\n", consolePrint);
            continue;
        }
        case SettingsKey::percentageList:
            if (auto* data =
                    dynamic_cast<NomRatioData*>(dataForLine(reader, '%', absRatio, kindSeen)))
                reader.readCounted([&] { data->percentages.push_back(reader.readDouble()); });
            continue;
        case SettingsKey::sequenceList:
            if (auto* data =
                    dynamic_cast<SequenceData*>(dataForLine(reader, 'S', cyclicSequence, kindSeen)))
                reader.readCounted([&] { data->entries.push_back(reader.readInt() - 1); });
            continue;
        case SettingsKey::stream:
            if (dataForLine(reader, 'R', random, kindSeen) &&
                reader.fileVersion() < streamNumberBound)
                reader.readInt();
            continue;
        case SettingsKey::denominalValues:
            if (auto* data = dynamic_cast<RandomData*>(dataForLine(reader, 'R', random, kindSeen)))
                reader.readCounted([&] { data->weights.push_back(reader.readDouble()); });
            continue;
        case SettingsKey::musWaiting:
        case SettingsKey::muTargetPath:
        case SettingsKey::maxDwellTime: {
            auto* data =
                dynamic_cast<RequestWorkerData*>(dataForLine(reader, 'W', requestWorker, true));
            if (!data)
                continue;
            if (key == SettingsKey::musWaiting) {
                reader.readCounted([&] { data->savedWaiting.push_back(reader.readHex64()); });
            } else if (key == SettingsKey::muTargetPath) {
                PathVar::destroy(data->target);
                data->target = PathVar::readNew(reader);
                data->targetLocal = true;
            } else {
                data->maxDwellTime.readFrom(reader);
            }
            continue;
        }
        case SettingsKey::attrList:
        case SettingsKey::attrType:
        case SettingsKey::defSucc:
            if (auto* data = dynamic_cast<MUAttributeData*>(
                    dataForLine(reader, 'A', muAttribute, kindSeen))) {
                if (key == SettingsKey::attrList) {
                    data->list = std::make_shared<MUAttributeList>();
                    data->list->readFrom(reader);
                    data->own |= MUAttributeData::listLocal;
                } else if (key == SettingsKey::attrType) {
                    data->attributeType = reader.readInt();
                    data->own |= MUAttributeData::typeLocal;
                } else {
                    data->defaultSuccessor = reader.readInt();
                    data->own |= MUAttributeData::defaultLocal;
                }
            }
            continue;
        case SettingsKey::current:
            reader.consumeKeyword();
            reader.readHex();
            continue;
        default:
            break;
        }
        rebuildIterator();
        if (iterator_ && iterator_->readFrom(reader)) {
            passRead_ = true;
            continue;
        }
        consoleWrite("Reading the exit strategy failed.\n", consolePrint);
        reader.skipBlock();
        return;
    }
}

// After loading

void MatCarrierSelection::relocate() {
    if (!ownsData())
        return;
    if (auto* rows = dynamic_cast<MUAttributeData*>(data_);
        rows && (rows->own & MUAttributeData::listLocal) && rows->list)
        rows->list->relocate();
    auto* workers = dynamic_cast<RequestWorkerData*>(data_);
    if (!workers)
        return;
    for (std::uint64_t number : workers->savedWaiting) {
        Object* found =
            number != 0 && number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                : nullptr;
        if (!found && number != 0)
            reportMissingRelocation(number);
        workers->waiting.push_back(dynamic_cast<MatToken*>(found));
    }
    workers->savedWaiting.clear();
    if (workers->targetLocal && workers->target)
        workers->target->relocate();
}

void MatCarrierSelection::afterLoad(int phase) {
    tellStation();
    if (phase == 0 && !ownsData()) {
        // The nearest ancestor's settings that own their data.
        for (NwObj* ancestor = owner_.origin(); ancestor; ancestor = ancestor->origin()) {
            MatCarrierSelection* settings = settingsOf(ancestor);
            if (!settings || !settings->ownsData())
                continue;
            // Attribute data that still takes some of its settings from further up is not
            // shared.
            const auto* rows = dynamic_cast<const MUAttributeData*>(settings->data_);
            if (settings->kind_ == muAttribute && rows && rows->own != MUAttributeData::allOwn)
                break;
            data_ = settings->data_;
            if (!(local_ & kindLocal))
                kind_ = settings->kind_;
            rebuildIterator();
            break;
        }
    }
    if (phase == 0 && ownsData() && kind_ == muAttribute)
        completeAttributeList();
    if (phase == 0)
        fitTransportImporter();
    if (!iterator_ && kind_ != requestWorker)
        settingsChanged();
    if (phase == 0) {
        if (iterator_)
            iterator_->candidatesBound();
        passRead_ = false;
    }
    if (data_ && ownsData())
        data_->afterLoad(phase, *this);
}

void MatCarrierSelection::completeAttributeList() {
    auto* rows = dynamic_cast<MUAttributeData*>(data_);
    if (!rows || rows->list)
        return;
    if (!(rows->own & MUAttributeData::listLocal)) {
        // An ancestor of the same kind that has a list hands it down.
        for (NwObj* ancestor = owner_.origin(); ancestor; ancestor = ancestor->origin()) {
            const MatCarrierSelection* settings = settingsOf(ancestor);
            if (!settings || settings->kind_ != muAttribute)
                break;
            const auto* theirs = dynamic_cast<const MUAttributeData*>(settings->data_);
            if (theirs && theirs->list)
                return;
        }
    }
    rows->list = std::make_shared<MUAttributeList>();
    rows->own |= MUAttributeData::listLocal;
    consoleWrite(
        ("Attribute list in exit strategy of '" + ownerPathOf(*this) + "' is missing.\n").c_str(),
        consolePrint);
    rebuildIterator();
}
