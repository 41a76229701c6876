// Kind 19: a uniform point between the bounds of columns 1 and 2 of a row of the table, the row
// drawn by the frequencies of column 3.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BasicEmpiricalGenerator.h"

class KORVANT_CORE_API ContinuousEmpiricalGenerator : public BasicEmpiricalGenerator {
public:
    ContinuousEmpiricalGenerator();

    TimeGenerator* clone() const override { return new ContinuousEmpiricalGenerator(*this); }
    // The path, then " 3 0 1 2".
    void writeTo(ObjFileWriter& writer) const override;
    int kindNumber() const override { return 19; }
    int nameKeyword() const override { return 281; }

    // The checks of every empirical kind; then, unless a worse one failed, columns 1 and 2
    // must hold numbers of a kind that bounds take (8176, 8177).
    int checkTable(Table* table) const override;
    BasicDeviateCacheData* newCache() const override;

private:
    double drawFromCache(RandomStream& stream, DrawContext& context, BasicDeviateCacheData& cache,
                         Table& table) override;
    std::span<const TableColumnSpec::Row> layout() const override;
};
