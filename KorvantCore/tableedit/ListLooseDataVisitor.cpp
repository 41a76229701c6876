#include "KorvantCore/tableedit/ListLooseDataVisitor.h"

#include "KorvantCore/lists/List.h"

ListLooseDataVisitor::ListLooseDataVisitor(std::int32_t columns, std::int32_t rows)
    : columns_(columns), rows_(rows) {}

void ListLooseDataVisitor::visit(List& list) {
    format_ = list.format();
    list.visitDerivedLists(countDerived, this);
}

void ListLooseDataVisitor::countDerived(List& list, void* visitor) {
    auto& self = *static_cast<ListLooseDataVisitor*>(visitor);
    // A derived list with a format of its own keeps its dimensions.
    if (self.firstList_ || list.format() == self.format_)
        self.count(list);
}

void ListLooseDataVisitor::count(const List& list) {
    const bool first = firstList_;
    firstList_ = false;
    // Contents shared with the origin were counted with it.
    if (!first && !list.ownsContents())
        return;
    const bool outside = (columns_ > 0 && columns_ < list.lastUsedColumn()) ||
                         (rows_ > 0 && rows_ < list.lastUsedRow());
    if (!outside)
        return;
    lossFound_ = true;
    lossInList_ = lossInList_ || first;
}

std::uint32_t ListLooseDataVisitor::question() const {
    if (!lossFound_)
        return 0;
    return lossInList_ ? lossInListMessage : lossInDerivedMessage;
}
