/*
 * Keeps per supplier how many of its flows run through each successor, with a running number of
 * the successors in use. A record is fetched with findOrAdd, which makes its counters wide enough,
 * and then passed to the static counting methods, which index it unchecked. Loading takes two
 * steps: readFrom keeps the suppliers' saved numbers in a second list parallel to the records, and
 * relocate turns them into links and drops that list.
 */
#include "KorvantCore/fluids/SourceTransfer.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

NwObj* SourceTransfer::supplierObject() const {
    return supplier ? dynamic_cast<NwObj*>(supplier->getOLObject()) : nullptr;
}

// A linear search by living object; a null argument would match the first record without one.
SourceTransfer* SourceTransferList::find(const NwObj* supplier) {
    for (SourceTransfer& record : records_)
        if (record.supplierObject() == supplier)
            return &record;
    return nullptr;
}

// The reference points into the vector, so it holds only until records are added or removed.
SourceTransfer& SourceTransferList::findOrAdd(NwObj& supplier, std::size_t successors) {
    SourceTransfer* record = find(&supplier);
    if (!record) {
        records_.push_back({supplier.getObjLink(), 0, std::vector<std::int32_t>(successors, 0)});
        record = &records_.back();
    }
    // When this record is too short, other short ones are widened in the same pass; longer ones
    // are never cut.
    if (record->routes.size() < successors)
        for (SourceTransfer& each : records_)
            if (each.routes.size() < successors)
                each.routes.resize(successors, 0);
    return *record;
}

void SourceTransferList::countRoute(SourceTransfer& record, std::size_t index, bool tookFlow) {
    std::int32_t& count = record.routes[index];
    if (tookFlow) {
        // Only the step from 0 to 1 makes the successor a used one. Two flows taking it leave the
        // counter at 2 and routed up by 1.
        if (count == 0)
            ++record.routed;
        ++count;
    } else if (count > 0) {
        leaveRoute(record, index);
    }
}

void SourceTransferList::leaveRoute(SourceTransfer& record, std::size_t index) {
    std::int32_t& count = record.routes[index];
    if (count <= 0)
        return;
    // From 2 the counter falls to 1 and routed stays; the next call brings 0 and lowers routed.
    if (--count == 0)
        --record.routed;
}

void SourceTransferList::endRoute(SourceTransfer& record, std::size_t index) {
    std::int32_t& count = record.routes[index];
    if (count <= 0)
        return;
    count = 0;
    // One successor less, however many flows it had: a counter of 3 still lowers routed by 1.
    --record.routed;
}

void SourceTransferList::clearRouteCounts() {
    for (SourceTransfer& record : records_) {
        record.routed = 0;
        // With no counters left, a record must go through findOrAdd again before anything is
        // counted in it.
        record.routes.clear();
    }
}

void SourceTransferList::insertRouteColumn(std::size_t index) {
    // An index equal to the size appends. Records without counters are left alone, since findOrAdd
    // fills them with zeros later; routed stays right because the new counter is 0.
    for (SourceTransfer& record : records_)
        if (!record.routes.empty() && index <= record.routes.size())
            record.routes.insert(record.routes.begin() + static_cast<std::ptrdiff_t>(index), 0);
}

void SourceTransferList::clear() {
    // Records that were read but not yet relocated have no link to give back.
    for (SourceTransfer& record : records_)
        if (record.supplier)
            record.supplier->forgetIt();
    records_.clear();
    loadedSuppliers_.clear();
}

std::size_t SourceTransferList::memUsage() const {
    std::size_t bytes = records_.capacity() * sizeof(SourceTransfer);
    for (const SourceTransfer& record : records_)
        bytes += record.routes.capacity() * sizeof(std::int32_t);
    return bytes;
}

void SourceTransferList::writeTo(ObjFileWriter& writer) const {
    if (records_.empty())
        return;
    // The number stands before the records, so the living ones are counted first, by the same test
    // the writing loop uses.
    int live = 0;
    for (const SourceTransfer& record : records_)
        if (record.supplierObject())
            ++live;
    writer.writeKeyword("sourceTransferVector");
    writer.writeSpacedInt(live);
    for (const SourceTransfer& record : records_) {
        NwObj* supplier = record.supplierObject();
        if (!supplier)
            continue;
        writer.writeObjectRef(supplier);
        writer.writeSpacedInt(record.routed);
        writer.writeSpacedInt(static_cast<int>(record.routes.size()));
        for (std::int32_t count : record.routes)
            writer.writeSpacedInt(count);
    }
}

void SourceTransferList::readFrom(ObjFileReader& reader) {
    clear();
    // A damaged count sizes nothing: records and counters are read only as far as the line
    // holds them.
    reader.readCounted([&] {
        SourceTransfer record;
        const std::uint64_t number = reader.readHex64();
        record.routed = reader.readInt();
        const int length = reader.readInt();
        for (int i = 0; i < length && !reader.atLineEnd(); ++i)
            record.routes.push_back(reader.readInt());
        records_.push_back(std::move(record));
        // Pushed together with the record, so that both lists share their indexes until relocate.
        loadedSuppliers_.push_back(number);
    });
}

void SourceTransferList::relocate() {
    // Going backwards, an erase shifts only records already handled, so the index still fits the
    // list of numbers, from which nothing is erased.
    for (std::size_t i = records_.size(); i-- > 0;) {
        const std::uint64_t number = i < loadedSuppliers_.size() ? loadedSuppliers_[i] : 0;
        auto* supplier =
            dynamic_cast<NwObj*>(ObjFileReader::lookupSavedObject(static_cast<int>(number), true));
        if (supplier) {
            records_[i].supplier = supplier->getObjLink();
            continue;
        }
        if (number != 0)
            reportMissingRelocation(number);
        records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    loadedSuppliers_.clear();
}
