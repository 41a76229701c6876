// The routes along which suppliers' flows pass an object: per supplier, one counter per real
// successor of the object (the number of that supplier's flows running through it) and the
// number of successors whose counter is above 0. Fluid objects and pipes keep one list each.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;

struct SourceTransfer {
    // Null once the supplier is gone.
    NwObj* supplierObject() const;

    ObjLink* supplier = nullptr;
    std::int32_t routed = 0;
    std::vector<std::int32_t> routes;
};

class KORVANT_CORE_API SourceTransferList {
public:
    SourceTransferList() = default;
    SourceTransferList(const SourceTransferList&) = delete;
    SourceTransferList& operator=(const SourceTransferList&) = delete;
    ~SourceTransferList() { clear(); }

    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }
    SourceTransfer* find(const NwObj* supplier);
    // The supplier's record, added when missing; every record's routes widened with zeros to
    // the number of successors.
    SourceTransfer& findOrAdd(NwObj& supplier, std::size_t successors);
    // A successor took flow (its counter rises) or took none (it falls, when above 0).
    static void countRoute(SourceTransfer& record, std::size_t index, bool tookFlow);
    // A withdrawn flow leaves the route: the counter falls, and the routed count when it reaches
    // 0.
    static void leaveRoute(SourceTransfer& record, std::size_t index);
    // No flow of the supplier runs through the successor any more: its counter becomes 0.
    static void endRoute(SourceTransfer& record, std::size_t index);
    // Every record keeps its supplier and loses its counters.
    void clearRouteCounts();
    // A new successor at the index: a 0 in every record that has counters.
    void insertRouteColumn(std::size_t index);
    void clear();
    std::size_t memUsage() const;

    // "sourceTransferVector" with the records whose supplier still lives; nothing when empty.
    void writeTo(ObjFileWriter& writer) const;
    // The records after the keyword; counts and lengths are bounded by what the line holds.
    void readFrom(ObjFileReader& reader);
    // Supplier numbers become suppliers, from the last record to the first; unknown ones go.
    void relocate();

private:
    std::vector<SourceTransfer> records_;
    std::vector<std::uint64_t> loadedSuppliers_;
};
