/*
 * Fills the entries that the header's inline checks read. Reads, integer writes and text writes
 * have tables of their own, so what one kind of access learned never admits another. Each learn
 * call overwrites the site's entry, even with an answer that admits nothing.
 */
#include "KorvantCore/script/CellCallSiteCache.h"

#include "KorvantCore/script/TransientObject.h"

CellCallSiteCache::Answer CellCallSiteCache::readAnswers_[CellCallSiteCache::answerCount];
CellCallSiteCache::Answer CellCallSiteCache::integerWriteAnswers_[CellCallSiteCache::answerCount];
CellCallSiteCache::Answer CellCallSiteCache::textWriteAnswers_[CellCallSiteCache::answerCount];

CellCallSiteCache::Answer CellCallSiteCache::answerOf(const List2D& table, std::int32_t column) {
    const ListFormat* format = table.format();
    // Without a format the version and the rows stay 0, an answer that holdsFor accepts for no
    // table.
    return format ? Answer{format->version(), column, table.addressableDataRows(column)} : Answer{};
}

void CellCallSiteCache::learnRead(const ByteCode::Cell* site, const List2D& table,
                                  std::int32_t column) {
    answerFor(readAnswers_, site) = answerOf(table, column);
}

CellCallSiteCache::Answer CellCallSiteCache::writeAnswerOf(const List2D& table, std::int32_t column,
                                                           std::uint8_t kind) {
    // A refused kind yields the empty answer, so such writes keep going the whole way.
    return table.takesAsTheyAre(column, kind) ? answerOf(table, column) : Answer{};
}

void CellCallSiteCache::learnIntegerWrite(const ByteCode::Cell* site, const List2D& table,
                                          std::int32_t column) {
    answerFor(integerWriteAnswers_, site) =
        writeAnswerOf(table, column, TransientObject::kindInteger);
}

void CellCallSiteCache::learnTextWrite(const ByteCode::Cell* site, const List2D& table,
                                       std::int32_t column) {
    answerFor(textWriteAnswers_, site) = writeAnswerOf(table, column, TransientObject::kindString);
}
