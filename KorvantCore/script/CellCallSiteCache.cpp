#include "KorvantCore/script/CellCallSiteCache.h"

CellCallSiteCache::Answer CellCallSiteCache::readAnswers_[CellCallSiteCache::answerCount];
CellCallSiteCache::Answer CellCallSiteCache::integerWriteAnswers_[CellCallSiteCache::answerCount];

CellCallSiteCache::Answer CellCallSiteCache::answerOf(const List2D& table, std::int32_t column) {
    const ListFormat* format = table.format();
    return format ? Answer{format->version(), column, table.addressableDataRows(column)} : Answer{};
}

void CellCallSiteCache::learnRead(const ByteCode::Cell* site, const List2D& table,
                                  std::int32_t column) {
    answerFor(readAnswers_, site) = answerOf(table, column);
}

void CellCallSiteCache::learnIntegerWrite(const ByteCode::Cell* site, const List2D& table,
                                          std::int32_t column) {
    answerFor(integerWriteAnswers_, site) =
        table.takesIntegersAsTheyAre(column) ? answerOf(table, column) : Answer{};
}
