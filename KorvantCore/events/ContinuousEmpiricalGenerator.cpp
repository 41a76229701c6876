/*
 * Supplies what sets the continuous kind apart from the common empirical generator: its column
 * layout, the type check of both bounds, its cache class and the draw. The base is given the
 * registry of continuous caches; newCache() makes the cache and drawFromCache() casts it back, so
 * both must name the same class.
 */
#include "KorvantCore/events/ContinuousEmpiricalGenerator.h"

#include "KorvantCore/events/ContinuousEmpiricalDeviateCacheData.h"
#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

namespace msg = DistributionMessages;

namespace {

constexpr TableColumnSpec::Row continuousLayout[] = {
    {1, ldtTime, -1, "linke Grenze", "Left bound", {ldtReal, ldtInteger}},
    {2, ldtTime, -1, "rechte Grenze", "Right bound", {ldtReal, ldtInteger}},
    {3, ldtReal, -1, "H\xc3\xa4ufigkeit", "Frequency", {ldtInteger}},
};

// Wider than the types named in the layout: a bound column of money, length, weight, speed or
// acceleration passes too.
constexpr std::uint8_t boundTypes[] = {ldtInteger, ldtReal,   ldtTime,  ldtMoney,
                                       ldtLength,  ldtWeight, ldtSpeed, ldtAcceleration};

bool holdsBounds(const Table& table, std::int32_t column) {
    return std::ranges::find(boundTypes, table.format()->getColumnDataType(column)) !=
           std::end(boundTypes);
}

} // namespace

ContinuousEmpiricalGenerator::ContinuousEmpiricalGenerator()
    : BasicEmpiricalGenerator(3, DeviateCacheRegistry::continuous()) {}

void ContinuousEmpiricalGenerator::writeTo(ObjFileWriter& writer) const {
    BasicEmpiricalGenerator::writeTo(writer);
    for (int field : {3, 0, 1, 2})
        writer.writeSpacedInt(field);
}

int ContinuousEmpiricalGenerator::checkTable(Table* table) const {
    const int message = BasicEmpiricalGenerator::checkTable(table);
    // An empty table still has its column types checked, so a wrong type is reported ahead of the
    // missing rows. Any other message returns before the table's format is touched.
    if (message != msg::none && message != msg::tableEmpty)
        return message;
    if (!holdsBounds(*table, 1))
        return msg::leftBoundColumnType;
    if (!holdsBounds(*table, 2))
        return msg::rightBoundColumnType;
    // Either none or tableEmpty, as the common check found it.
    return message;
}

BasicDeviateCacheData* ContinuousEmpiricalGenerator::newCache() const {
    return new ContinuousEmpiricalDeviateCacheData;
}

double ContinuousEmpiricalGenerator::drawFromCache(RandomStream& stream, DrawContext&,
                                                   BasicDeviateCacheData& cache, Table&) {
    const auto& intervals = static_cast<ContinuousEmpiricalDeviateCacheData&>(cache);
    // Without intervals the result is 0 and no number is taken from the stream.
    return intervals.empty() ? 0 : intervals.draw(stream);
}

std::span<const TableColumnSpec::Row> ContinuousEmpiricalGenerator::layout() const {
    return continuousLayout;
}
