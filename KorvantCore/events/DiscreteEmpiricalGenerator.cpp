/*
 * Fills in the discrete kind's share of the common empirical generator: a layout of two columns,
 * the type check of the value column, and the cache with its draw. The cache made by newCache() is
 * the one drawFromCache() casts to, so they change together.
 */
#include "KorvantCore/events/DiscreteEmpiricalGenerator.h"

#include "KorvantCore/events/DeviateCacheRegistry.h"
#include "KorvantCore/events/DiscreteEmpiricalDeviateCacheData.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace msg = DistributionMessages;

namespace {

constexpr TableColumnSpec::Row discreteLayout[] = {
    {1, ldtTime, -1, "Zeit", "Time", {ldtReal, ldtInteger}},
    {2, ldtReal, -1, "H\xc3\xa4ufigkeit", "Frequency", {ldtInteger}},
};

} // namespace

DiscreteEmpiricalGenerator::DiscreteEmpiricalGenerator()
    : BasicEmpiricalGenerator(2, DeviateCacheRegistry::discrete()) {}

void DiscreteEmpiricalGenerator::writeTo(ObjFileWriter& writer) const {
    BasicEmpiricalGenerator::writeTo(writer);
    for (int field : {2, 0, 1})
        writer.writeSpacedInt(field);
}

int DiscreteEmpiricalGenerator::checkTable(Table* table) const {
    const int message = BasicEmpiricalGenerator::checkTable(table);
    // The column type is looked at only after none or tableEmpty; with another message the table
    // is not touched. A wrong type replaces tableEmpty, so it is reported even before the table
    // has rows.
    if ((message == msg::none || message == msg::tableEmpty) && !holdsTimes(*table, 1))
        return msg::discreteValueColumnType;
    return message;
}

BasicDeviateCacheData* DiscreteEmpiricalGenerator::newCache() const {
    return new DiscreteEmpiricalDeviateCacheData;
}

double DiscreteEmpiricalGenerator::drawFromCache(RandomStream& stream, DrawContext&,
                                                 BasicDeviateCacheData& cache, Table&) {
    const auto& pairs = static_cast<DiscreteEmpiricalDeviateCacheData&>(cache);
    // An empty cache gives 0 and leaves the stream where it was, since draw() would have no pair
    // to choose.
    return pairs.empty() ? 0 : pairs.draw(stream);
}

std::span<const TableColumnSpec::Row> DiscreteEmpiricalGenerator::layout() const {
    return discreteLayout;
}
