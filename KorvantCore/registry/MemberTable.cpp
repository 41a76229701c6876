/*
 * Answers questions about a class's member rows in two ways. Lookups by interned name go through
 * the one-probe find in the header, while lookups by id and the building of member lists walk the
 * rows in order up to the end row. Tables must be registered before MemberNameIndex builds the
 * hashes, because until then find misses for each name. The static functions work across the
 * tables that the global index holds.
 */
#include "KorvantCore/registry/MemberTable.h"

#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberNameIndex.h"
#include "KorvantCore/registry/RegistrationFault.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"

// Both pointers are null, so with mask_ 0 a probe for a real name finds a different entry, and a
// probe for a null name returns the null row.
const MemberTable::Slot MemberTable::unbuilt{};

void MemberTable::registerRows() {
    // A table added after the build would keep hash_ on the unbuilt slot, and its members would
    // silently never be found.
    if (MemberNameIndex::built())
        RegistrationFault::stop("member table \"%s\" is registered after the member hashes were "
                                "built; it would have no hash.",
                                name_);
    MemberNameIndex::global().add(*this);
}

std::span<MemberTable* const> MemberTable::tableList() {
    return MemberNameIndex::global().tables();
}

bool MemberTable::onlyNotInThisVersion(const char* name) {
    const ZYQ_TableStringEntry* entry =
        MemberNameIndex::built() ? ZYQ_TableStringEntry::find(name) : nullptr;
    if (!entry)
        return false;
    bool found = false;
    for (const MemberTable* table : tableList()) {
        const MemberRow* row = table->find(entry);
        // One row without the flag settles the answer, since that table's objects can have the
        // member.
        if (row && !row->notInThisVersion)
            return false;
        found = found || row;
    }
    return found;
}

std::uint8_t MemberTable::memberKind(const ZYQ_TableStringEntry* name) const {
    const MemberRow* row = find(name);
    return row ? row->kind : std::uint8_t{memberNone};
}

std::int32_t MemberTable::memberId(const ZYQ_TableStringEntry* name,
                                   std::int32_t classNumber) const {
    const MemberRow* row = find(name);
    // Class 3 and row id 5 give 3 * 65536 + 5 = 196613. A miss gives 0, which memberIdOr takes as
    // the sign to ask the base class.
    return row ? (classNumber << 16) + row->id : 0;
}

std::unique_ptr<MemberList> MemberTable::collectVisibleMembers() const {
    auto list = std::make_unique<MemberList>(hiddenNames_);
    // The null test lets a record that carries only hidden names yield a list without rows.
    for (const MemberRow* row = rows_; row && !row->isEnd(); ++row) {
        bool language = memberListLanguage == memberBothLanguages ||
                        row->language == memberListLanguage || row->language == memberBothLanguages;
        // The comparison makes memberListWritableOnly a threshold: at 1 a row whose writable is 0
        // is left out, at 0 it passes.
        if (row->writable >= memberListWritableOnly && language)
            list->append(row);
    }
    return list;
}

std::unique_ptr<MemberList>
MemberTable::collectVisibleMembers(std::unique_ptr<MemberList> base) const {
    std::unique_ptr<MemberList> list = collectVisibleMembers();
    list->mergeAndFree(base);
    return list;
}

void MemberTable::appendRowById(std::int32_t id, MemberList& list) const {
    for (const MemberRow* row = rows_; !row->isEnd(); ++row) {
        if (row->id == id) {
            list.append(row);
            return;
        }
    }
    RegistrationFault::stop("member table \"%s\" has no row of id %d.", name_, id);
}

const char* MemberTable::nameById(std::int32_t id, std::int32_t language) const {
    const char* english = nullptr;
    for (const MemberRow* row = rows_; row && !row->isEnd(); ++row) {
        if (row->id != id)
            continue;
        if (row->language == language || row->language == memberBothLanguages)
            return row->name;
        // The walk goes on after an English row because the wanted language may follow. For
        // German, "append" is remembered first and "anhängen" is then returned; an id without a
        // German row falls back to the English name.
        if (row->language == memberEnglish)
            english = row->name;
    }
    return english;
}

const char* MemberTable::nameInModelLanguage(std::int32_t id) const {
    return nameById(id, modelLanguage);
}

std::string MemberTable::qualifiedMemberName(const char* objectPath, std::int32_t id) const {
    std::string text = objectPath ? objectPath : "";
    // An id without a name leaves the path as it is, with no trailing point. A null path counts as
    // empty, so "Dim" would give ".Dim".
    if (const char* name = nameInModelLanguage(id)) {
        text += ".";
        text += name;
    }
    return text;
}
