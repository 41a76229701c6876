// Whether new fixed dimensions of a list would leave data outside: in the list itself, or only
// in the derived lists that take their format from it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;
class ListFormat;

class KORVANT_CORE_API ListLooseDataVisitor {
public:
    static constexpr std::uint32_t lossInListMessage = 8279;
    static constexpr std::uint32_t lossInDerivedMessage = 8682;

    // Counts of 0 or less are unlimited.
    ListLooseDataVisitor(std::int32_t columns, std::int32_t rows);

    // The list, then every derived list that shares its format.
    void visit(List& list);
    bool lossFound() const { return lossFound_; }
    bool lossInList() const { return lossInList_; }
    // The question to ask before the data goes: 0 when nothing would be lost.
    std::uint32_t question() const;

private:
    // visitDerivedLists' callback; the argument is the visitor.
    static void countDerived(List& list, void* visitor);
    void count(const List& list);

    const ListFormat* format_ = nullptr;

    std::int32_t columns_;
    std::int32_t rows_;
    bool lossFound_ = false;
    bool lossInList_ = false;
    bool firstList_ = true;
};
