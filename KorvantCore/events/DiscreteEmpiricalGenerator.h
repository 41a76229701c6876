// Kind 18: a value of column 1 of the table, drawn by the frequencies of column 2.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/events/BasicEmpiricalGenerator.h"

class KORVANT_CORE_API DiscreteEmpiricalGenerator : public BasicEmpiricalGenerator {
public:
    DiscreteEmpiricalGenerator();

    TimeGenerator* clone() const override { return new DiscreteEmpiricalGenerator(*this); }
    // The path, then " 2 0 1".
    void writeTo(ObjFileWriter& writer) const override;
    int kindNumber() const override { return 18; }
    int nameKeyword() const override { return 280; }

    // The checks of every empirical kind; then, unless a worse one failed, column 1 must hold
    // integers, reals or times (8248).
    int checkTable(Table* table) const override;
    BasicDeviateCacheData* newCache() const override;

private:
    double drawFromCache(RandomStream& stream, DrawContext& context, BasicDeviateCacheData& cache,
                         Table& table) override;
    std::span<const TableColumnSpec::Row> layout() const override;
};
