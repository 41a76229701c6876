// The ordered user-defined attributes of one object. The lists of an origin and its derived
// objects are index-aligned: an inherited attribute stands where its origin's does, the
// object's own additions follow.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/attributes/FreeAttr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API FreeAttrList {
public:
    std::int32_t count() const {
        return records_ ? static_cast<std::int32_t>(records_->size()) : 0;
    }
    FreeAttr& at(std::int32_t index) const { return *(*records_)[static_cast<std::size_t>(index)]; }
    // Index -1 appends.
    void insert(std::unique_ptr<FreeAttr> record, std::int32_t index);
    std::unique_ptr<FreeAttr> remove(std::int32_t index);
    // -1 when the record is not in the list.
    std::int32_t indexOf(const FreeAttr* record) const;
    // The last record of the name, -1 when none.
    std::int32_t lastIndexOf(const ZYQ_TableStringEntry* name) const;

    std::size_t memUsage() const;
    // Nothing for an empty list; else a "freeAttr" block with one "-" line per record.
    void writeTo(ObjFileWriter& writer) const;
    // False, reading nothing, unless the next keyword is "freeAttr"; the records read are
    // appended. Method values need the owner.
    bool readFrom(ObjFileReader& reader, NwObj* owner);

private:
    using Records = std::vector<std::unique_ptr<FreeAttr>>;

    Records& records();

    // Out of line: the teardown of the records would fill the destructor of every object.
    struct RecordsDeleter {
        [[gnu::noinline]] void operator()(Records* records) const;
    };

    // Made at the first record and dropped with the last: nearly every object, and every
    // unit, has none, so an empty list costs one pointer.
    std::unique_ptr<Records, RecordsDeleter> records_;
};
