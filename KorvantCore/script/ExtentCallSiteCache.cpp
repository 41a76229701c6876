/*
 * Answers a cache miss and overwrites the site's entry; none is remembered too, so asking again
 * for the same class and name skips the lookup.
 */
#include "KorvantCore/script/ExtentCallSiteCache.h"

#include "KorvantCore/lists/Table.h"

ExtentCallSiteCache::Answer ExtentCallSiteCache::answers_[ExtentCallSiteCache::answerCount];

List2D::Extent ExtentCallSiteCache::lookUp(const ByteCode::Cell* site, const XQHRuntimeClass* type,
                                           const ZYQ_TableStringEntry* name) {
    List2D::Extent extent =
        type == Table::Class() ? Table::extentNamed(name) : List2D::Extent::none;
    answerFor(site) = {type, name, extent};
    return extent;
}
