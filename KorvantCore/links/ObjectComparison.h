// Compares the open model with a second model object by object and attribute by attribute and
// records what is the same, what exists in only one of them and what differs, as a tree of
// entries with attribute records. Values, paths and names of the second model are read with
// its folder as the root folder, so that paths name places within each model.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/links/CompTreeEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CompArena;
class DistributedTime;
class List;
class NwObj;
class NwObjFolder;
class TransientObject;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API ObjectComparison {
public:
    // Texts of the records.
    static constexpr std::uint32_t formatDiffersMessage = 9970;
    static constexpr std::uint32_t contentDiffersMessage = 9971;

    explicit ObjectComparison(CompArena& arena);

    // The states (CompState bits) of the compared elements, OR-ed into the entry.
    std::int32_t compareFolderContents(CompTreeEntry& entry, NwObj& first, NwObj& second);
    std::int32_t compareFrameContents(CompTreeEntry& entry, NwObj& first, NwObj& second);
    std::int32_t compareObjects(CompTreeEntry& entry, NwObj& first, NwObj& second);
    std::int32_t compareAttributes(CompTreeEntry& entry, NwObj& first, NwObj& second);
    // Sets the record's texts where the comparison makes them; its state. A time may come with
    // the distribution that draws it.
    std::int32_t compareValues(CompAttrRecord& record, const TransientObject& firstValue,
                               const TransientObject& secondValue,
                               const DistributedTime* firstDistribution = nullptr,
                               const DistributedTime* secondDistribution = nullptr);
    // The contents of an element found in one model only (side 2 the open model, 4 the
    // second), entries and attributes, all with that state.
    void listOneSidedSubtree(CompTreeEntry& entry, NwObj& element, std::int32_t side);
    void listOneSidedAttributes(CompTreeEntry& entry, NwObj& object, std::int32_t side);
    // The attributes of two stations' importers, which a station reaches through its member
    // `slot` ("SetupImp"): compared under their own names. For an importer of one model only
    // they are listed under the shown slot name, "." and their names.
    std::int32_t compareImporterAttributes(CompTreeEntry& entry, NwObj& first, NwObj& second,
                                           const char* slot);
    void listImporterAttributes(CompTreeEntry& entry, NwObj& object, const char* slot,
                                std::string_view shownSlot, std::int32_t side);
    // The value as the records show it, in the arena; the caller chooses the model's context.
    const char* formatValueText(const TransientObject& value,
                                const DistributedTime* distribution = nullptr);

    static CompTreeEntry::Kind kindOf(const NwObj& element);
    // The attribute that holds a method's source: "program" or "programm", in any case.
    static bool isProgramName(const char* name);
    // 0 equal, 1 the format differs, 2 the content differs.
    static int compareLists(const TransientObject& first, const TransientObject& second);
    static int compareLists(const List& mine, const List& theirs);

    // Record texts of the arena.
    const char* formatDiffersText();
    const char* contentDiffersText();
    const char* encryptedSourceText();

    // One attribute as the comparison reads it.
    struct Attribute;

private:
    // The value as the records show it, except that the program of an encrypted method shows
    // 8890; the caller chooses the model's context.
    const char* attributeText(NwObj& object, const char* attribute, const TransientObject& value,
                              const DistributedTime* distribution);
    // The program texts of two methods of which one at least is encrypted: the same only when
    // both are and their plain texts are; an encrypted side shows 8890 instead of its text.
    // False, with nothing set, for any other attribute.
    bool compareEncryptedPrograms(CompAttrRecord& record, NwObj& first, NwObj& second,
                                  const char* attribute, const TransientObject& firstValue,
                                  const TransientObject& secondValue);
    // The children of two containers matched by name; frames and folders match only their own
    // kind and are compared as containers.
    std::int32_t compareChildren(CompTreeEntry& entry, NwObj& first, NwObj& second);
    // The cells of tables and lists placed as objects, which no attribute shows: a record with
    // an empty name when they differ.
    std::int32_t compareCarrierLists(CompTreeEntry& entry, NwObj& first, NwObj& second);
    std::int32_t compareMatchedContainers(CompTreeEntry& entry, NwObj& first, NwObj& second);
    CompTreeEntry* addOneSided(CompTreeEntry& parent, NwObj& element, std::int32_t side);
    // Records for both objects' attributes, matched by kind and name; each of `theirs` once.
    std::int32_t compareAttributeLists(CompTreeEntry& entry, NwObj& first,
                                       const std::vector<Attribute>& mine, NwObj& second,
                                       std::vector<Attribute>& theirs);
    // Records of one side's attributes with the prefix before their names.
    void listAttributes(CompTreeEntry& entry, NwObj& object,
                        const std::vector<Attribute>& attributes, std::int32_t side,
                        const std::string& prefix);
    // An importer's attributes, read through the station's member `slot`.
    static std::vector<Attribute> importerAttributes(const ZYQ_TableStringEntry* slot);

    CompArena& arena_;
    const char* formatDiffers_ = nullptr;
    const char* contentDiffers_ = nullptr;
    const char* encryptedSource_ = nullptr;
};
