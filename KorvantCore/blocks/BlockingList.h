// The objects waiting for a blocker, in the order in which they began to wait (the first has
// waited longest). Each waiting object records the blocker in its own blocked-by list; the two
// sides withdraw from each other when the wait ends. Saved as object numbers, which stand in
// the list until it is relinked after loading. Units that wait in long lists register and leave
// at every move: a long list finds its entries through an index of their counts, and the first
// entry leaves without moving the others.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/KeywordTable.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class List;
struct MemberAccess;
class ObjFileReader;
class ObjFileWriter;
class TolvaneObject;

class KORVANT_CORE_API BlockingList {
public:
    // The keywords of both list kinds, blocking and blocked-by.
    enum Keyword : std::int32_t {
        blockedByKeyword = 1,  // "blkListBy"
        blockKeyword,          // "blkListFwd"
        exitKeyword,           // "blkListEx"
        secondExitKeyword,     // "blkListExB"
        entryKeyword,          // "obj"
        countedExitKeyword,    // "blkListExit"
        ownerBlockedByKeyword, // "blkListByOwner"
        olderBlockKeyword,     // "blkList"
        olderBlockedByKeyword, // "blkByList"
    };
    static KeywordTable keywords;

    BlockingList();
    ~BlockingList();
    BlockingList(const BlockingList&) = delete;
    BlockingList& operator=(const BlockingList&) = delete;

    std::uint32_t count() const { return static_cast<std::uint32_t>(entries_.size() - head_); }
    bool empty() const { return count() == 0; }
    TolvaneObject* at(std::uint32_t index) const { return entries_[head_ + index]; }
    bool contains(const TolvaneObject* object) const;
    // Appends without a check for the same entry.
    void append(TolvaneObject* object);
    // Appends an object not listed yet, searching once; false, nothing changed, when it is.
    // Inline for a list without an index, which is what a unit registering at a station
    // nearly always finds.
    bool appendUnlessListed(TolvaneObject* object) {
        if (index_)
            return appendUnlessCounted(object);
        for (const TolvaneObject* entry : entries())
            if (entry == object)
                return false;
        if (entries_.size() == entries_.capacity())
            growEntries();
        entries_.push_back(object);
        if (count() >= indexedFrom)
            indexIfLong();
        return true;
    }
    // Removes the first occurrence; the others keep their order. Answers whether there was one.
    bool remove(const TolvaneObject* object);
    // The entry found searching from the last becomes the last; absent, nothing changes.
    void moveToEnd(const TolvaneObject* object);
    // The entry becomes the first, the others keeping their order; absent, nothing changes.
    void moveToFront(const TolvaneObject* object);
    // Withdraws the blocker from every waiting object, the last first: each drops this list's
    // owner from its blocked-by list, and one left with no blocker reads block begin -1.
    void destroy();

    // The block form ("blkListFwd" or "blkList" and "obj" lines); null when the pending keyword
    // opens no such block, nothing consumed then.
    static BlockingList* readBlock(ObjFileReader& reader);
    // The "obj" lines of a block whose keyword was consumed, up to the closing brace.
    void readBlockEntries(ObjFileReader& reader);
    // Nothing for an empty list.
    void writeBlock(ObjFileWriter& writer) const;
    // The exit forms of carriers: with `second` only "blkListExB", else "blkListEx",
    // "blkListExit" or "blkList"; null for any other pending keyword.
    static BlockingList* readExitList(ObjFileReader& reader, bool second);
    // The numbers up to the line end, after a consumed "blkListEx" or "blkListExB".
    void readExitLine(ObjFileReader& reader);
    void writeExitList(ObjFileWriter& writer, bool second) const;
    // A count and as many numbers, after an owner's own keyword.
    static BlockingList* readCounted(ObjFileReader& reader);
    void writeCounted(ObjFileWriter& writer) const;

    // The numbers read become objects; unknown ones are dropped, the order kept.
    void relinkAfterLoad();
    // After every list read is relinked: an entry that does not record its wait here records
    // the owner as its blocker; one that cannot wait at all, or that reading deleted since,
    // leaves the list.
    void checkAfterLoad(TolvaneObject& owner);

    // The list as a member of its owner: with a table argument the table is filled anew with
    // the waiting objects and the times they began to wait, without one the answer is an array
    // of the waiting objects in order.
    void answerMember(MemberAccess& request, const char* ownerName) const;
    static constexpr std::uint32_t noTableMessage = 8734;
    void fillTable(List& table) const;

private:
    struct Index;

    // Below this many entries a search is as fast as the index.
    static constexpr std::uint32_t indexedFrom = 32;

    // appendUnlessListed for an indexed list.
    bool appendUnlessCounted(TolvaneObject* object);
    // Room for one more entry, by the lists' growth.
    void growEntries();

    std::span<TolvaneObject* const> entries() const { return std::span(entries_).subspan(head_); }
    std::span<TolvaneObject*> entries() { return std::span(entries_).subspan(head_); }
    // The index of a list that has grown long, built from its entries.
    void indexIfLong();
    void dropFirst();
    void clear();
    void appendNumber(std::uint64_t number);
    void appendNewNumber(std::uint64_t number);
    void writeNumbers(ObjFileWriter& writer) const;

    // The entries from head_ on; those before it have left.
    std::vector<TolvaneObject*> entries_;
    std::uint32_t head_ = 0;
    std::unique_ptr<Index> index_;
    // Object numbers read, until relinking.
    std::vector<std::uint64_t> numbers_;
};
