// The result of a model comparison: one entry per compared object, folder or frame (and per
// sensor), each with its attribute records. An entry links only to objects of the open model,
// so the tree outlives the second model; its texts and records live in the comparison's arena.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class NwObj;
class ObjLink;

// What a comparison found, OR-ed upwards from records to entries and from entries to their
// parents.
enum CompState : std::int32_t {
    compSame = 1,
    compOnlyFirst = 2,  // only in the open model (or unreadable in the second)
    compOnlySecond = 4, // only in the compared model
    compDiffers = 8,
    compKindDiffers = 16, // value kinds, distributions or table row counts differ
    compBothErrors = 32,
    compFormatDiffers = 64,
    compContentDiffers = 128,
};

// 32 bytes, carved from the arena.
struct CompAttrRecord {
    enum ContentKind : std::uint8_t { plain = 0, commentText = 12, methodSource = 27 };

    const char* name;
    const char* firstText;  // the open model's value; null when not shown
    const char* secondText; // the compared model's value; null when not shown
    std::int32_t state;
    std::uint8_t contentKind;
};

class KORVANT_CORE_API CompTreeEntry {
public:
    enum Kind : std::uint8_t { kindObject = 0, kindFolder = 1, kindFrame = 2 };

    CompTreeEntry(Kind kind, std::int32_t state, const char* name);
    CompTreeEntry(const CompTreeEntry&) = delete;
    CompTreeEntry& operator=(const CompTreeEntry&) = delete;
    ~CompTreeEntry();

    Kind kind() const { return kind_; }
    void setKind(Kind kind) { kind_ = kind; }
    std::int32_t state() const { return state_; }
    void setState(std::int32_t state) { state_ = state; }
    void addState(std::int32_t bits) { state_ |= bits; }
    // A text of the arena.
    const char* name() const { return name_; }
    void setName(const char* name) { name_ = name; }
    std::int32_t imageIndex() const { return image_; }
    void setImageIndex(std::int32_t image) { image_ = image; }

    // The element in the open model; null for elements of the compared model only.
    NwObj* object() const;
    // Holds a counted link to the object; null lets the link go.
    void linkObject(NwObj* object);

    CompTreeEntry* addChild(Kind kind, std::int32_t state, const char* name);
    std::size_t childCount() const { return children_.size(); }
    CompTreeEntry* childAt(std::size_t index) const { return children_[index].get(); }

    // Records come from the arena; the entry only lists them.
    void addRecord(CompAttrRecord* record) { records_.push_back(record); }
    std::size_t recordCount() const { return records_.size(); }
    CompAttrRecord* recordAt(std::size_t index) const { return records_[index]; }

    // Children and records go; the object link stays.
    void dropContents();
    // Everything goes, the object link too.
    void clear();

private:
    Kind kind_;
    std::int32_t state_;
    const char* name_;
    std::int32_t image_ = -1;
    ObjLink* link_ = nullptr;
    std::vector<std::unique_ptr<CompTreeEntry>> children_;
    std::vector<CompAttrRecord*> records_;
};
