// The worker pool's "NwWorkerPool" block in the model file.
#include "KorvantCore/blocks/BlockFrame.h"
#include "KorvantCore/broker/BrokerRecordFile.h"
#include "KorvantCore/carriers/WorkerPointArrayCarrier.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <functional>
#include <string>

// An optional value gets a keyword only if the pool owns it, and readOwnKey sets the same flag
// when it meets that keyword, so ownership survives saving and loading without a field of its own.
// If Node's part fails, false is returned before the block is ended.
bool NwWorkerPool::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwWorkerPool");
    if (ownsValue(ownBrokerPath)) {
        writer.writeKeyword("brokerPath");
        PathVar::writeTo(&brokerPath_, writer);
    }
    if (ownsValue(ownPartsBuffer)) {
        writer.writeKeyword("partsBuffer");
        PathVar::writeTo(&partsBuffer_, writer);
    }
    // The worker list has no ownership flag: an empty list writes nothing, any other a count
    // followed by that many object references.
    if (!assignedWorkers_.empty()) {
        writer.writeKeyword("assignedWorkers");
        writer.writeSpacedInt(static_cast<int>(assignedWorkers_.size()));
        for (const NwWorker* worker : assignedWorkers_)
            writer.writeObjectRef(worker);
    }
    if (ownsValue(ownCreationTable)) {
        writer.writeKeyword("workerCreationDataAmount");
        writer.writeSpacedInt(static_cast<int>(creationTable_.size()));
        for (const WorkerCreationDataEntry& entry : creationTable_)
            entry.writeTo(writer);
    }
    if (ownsValue(ownJobOrdersInPool)) {
        // This keyword carries jobOrdersInPoolOnly_ and the next one workersCanWorkRemotely_,
        // neither of them inverted. readOwnKey pairs them the same way, so changing a keyword or
        // its field on one side alone would break saved models.
        writer.writeKeyword("workersMustReturnToHome");
        writer.writeBool(jobOrdersInPoolOnly_);
    }
    if (ownsValue(ownRemoteWork)) {
        writer.writeKeyword("workersCanWorkInPool");
        writer.writeBool(workersCanWorkRemotely_);
    }
    if (ownsValue(ownTravelMode)) {
        writer.writeKeyword("workersTravel");
        writer.writeSpacedInt(travelMode_);
    }
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

// The flags have to be cleared before the block is read, because readOwnKey sets them again key by
// key; a key absent from the block leaves its value marked as not owned.
int NwWorkerPool::readFrom(ObjFileReader& reader) {
    // A pool read holds what its block says as its own.
    ownValues_ = 0;
    return BlockFrame::readBlock(*this, reader,
                                 [&](const char* keyword) { return readOwnKey(keyword, reader); });
}

// True means the keyword and its values have been dealt with; false leaves the keyword unconsumed.
// The branch for a nested worker is the one that does not consume its keyword before handing over
// to the reader.
bool NwWorkerPool::readOwnKey(std::string_view keyword, ObjFileReader& reader) {
    if (keyword == "brokerPath" || keyword == "partsBuffer") {
        reader.consumeKeyword();
        const bool broker = keyword == "brokerPath";
        (broker ? brokerPath_ : partsBuffer_).readFrom(reader);
        ownValues_ |= broker ? ownBrokerPath : ownPartsBuffer;
    } else if (keyword == ArrayCarrier::factory.keyword && !getCarrier()) {
        // An older file's grid of the workers at home; its block is the same.
        reader.consumeKeyword();
        setCarrier(std::make_unique<WorkerPointArrayCarrier>(*this, nullptr, modeCopy));
        getCarrier()->readFrom(reader);
    } else if (keyword == "assignedWorkers") {
        reader.consumeKeyword();
        // Only object numbers are gathered here; relocate looks up the workers behind them.
        // Clearing first lets a repeated key replace the earlier list.
        savedWorkers_.clear();
        BrokerRecordFile::readExactlyCounted(reader,
                                             [&] { savedWorkers_.push_back(reader.readHex64()); });
    } else if (keyword == "workerCreationDataAmount") {
        reader.consumeKeyword();
        readCreationTable(reader);
        ownValues_ |= ownCreationTable;
    } else if (keyword == "workersMustReturnToHome") {
        reader.consumeKeyword();
        jobOrdersInPoolOnly_ = reader.readBool();
        ownValues_ |= ownJobOrdersInPool;
    } else if (keyword == "workersCanWorkInPool") {
        reader.consumeKeyword();
        workersCanWorkRemotely_ = reader.readBool();
        ownValues_ |= ownRemoteWork;
    } else if (keyword == "workersTravel") {
        reader.consumeKeyword();
        // Clamping comes before the narrowing cast: -1 becomes 0 and 7 becomes 2, whereas a bare
        // cast would turn -1 into 255.
        travelMode_ = static_cast<std::uint8_t>(std::clamp(reader.readInt(), 0, 2));
        ownValues_ |= ownTravelMode;
    } else if (keyword == "workersCanBeam") {
        // The older form of the travel mode.
        reader.consumeKeyword();
        travelMode_ = reader.readBool() ? footpathsAndBeaming : footpaths;
        ownValues_ |= ownTravelMode;
    } else if (keyword == "broker") {
        // The values of this key and of "available" are read and dropped, which moves the reader
        // past them without touching the pool.
        reader.consumeKeyword();
        reader.readHex64();
    } else if (keyword == "available") {
        reader.consumeKeyword();
        reader.readBool();
    } else if (keyword == NwWorker::classKeyword) {
        // A worker written inside the pool's block belongs to the pool, which deletes it.
        addWorker(*static_cast<NwWorker*>(reader.readUnit()));
    } else {
        return false;
    }
    return true;
}

// False means the count or an expected entry was not there; entries read up to that point remain
// in the table.
bool NwWorkerPool::readCreationTable(ObjFileReader& reader) {
    creationTable_.clear();
    int count = 0;
    if (!BrokerRecordFile::readBlockCount(reader, count))
        return false;
    // The count sizes nothing: each entry is read from a block that is there.
    for (int i = 0; i < count; ++i) {
        if (!BrokerRecordFile::expectBlock(reader, "workerCreationDataEntry"))
            return false;
        creationTable_.emplace_back().readFrom(reader);
    }
    return true;
}

void NwWorkerPool::relocate() {
    // Before the numbers are resolved the pool lists only the workers nested in its block.
    forEachNestedWorker([](NwWorker& worker) { worker.relocate(); });
    for (std::uint64_t number : savedWorkers_) {
        // The number is compared in its full 64 bits before it is cast to int. Cast unchecked,
        // 4294967301 would turn into 5 and could name an unrelated object.
        Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                            : nullptr;
        // The cast yields null both for a number that found nothing and for an object of another
        // class, so the two are reported and skipped alike.
        auto* worker = dynamic_cast<NwWorker*>(found);
        if (!worker) {
            BrokerRecordFile::reportMissing(static_cast<std::uint32_t>(number));
            continue;
        }
        // Only one pool lists and deletes a worker: a second claim is refused.
        if (NwWorkerPool* owner = worker->exporter().pool();
            owner && owner != this && owner->listsWorker(*worker)) {
            reportSecondClaim(*worker, *owner);
            continue;
        }
        // Reached also when the worker already names this pool, or names another pool that does
        // not list it; such a mere reference is no claim.
        addWorker(*worker);
    }
    // The numbers are used up here, so a later call would not add the workers again.
    savedWorkers_.clear();
    Node::relocate();
}

void NwWorkerPool::afterLoad(int phase) {
    forEachNestedWorker([phase](NwWorker& worker) { worker.afterLoad(phase); });
    Node::afterLoad(phase);
}

// The list is walked directly, so a step must not add or remove workers of this pool. In relocate
// it runs before addWorker extends the list.
void NwWorkerPool::forEachNestedWorker(const std::function<void(NwWorker&)>& step) {
    // A worker read in a place lies there; one nested in the pool's block lies nowhere.
    for (NwWorker* worker : assignedWorkers_)
        if (!worker->location())
            step(*worker);
}

// Either pool is named by its path, or by its bare name if it has none.
void NwWorkerPool::reportSecondClaim(const NwWorker& worker, const NwWorkerPool& owner) const {
    const std::string note = "The worker " + std::string(worker.getName()) + " listed by " +
                             getPath().value_or(getName()) + " belongs to " +
                             owner.getPath().value_or(owner.getName()) + " and stays there.";
    consoleWriteLine(note.c_str(), consoleMessage);
}
