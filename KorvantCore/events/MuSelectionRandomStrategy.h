// Draws the row of the next creation at random, weighted by the frequency column (per unit of a
// row that makes several), with a stream of its own. The cumulative weights live in the
// empirical cache of the table.
#pragma once

#include "KorvantCore/events/MuSelectionStrategy.h"
#include "KorvantCore/events/RandomStream.h"

#include <memory>
#include <vector>

class EmpiricalDeviateCacheData;
class EmpiricalGenerator;
class EventCtl;
class List;
class MuSelectionEntry;

class KORVANT_CORE_API MuSelectionRandomStrategy : public MuSelectionStrategy {
public:
    // For the reader: no generator until read.
    MuSelectionRandomStrategy();
    // The frequencies in column 2 of the table; `message` is the table's check.
    MuSelectionRandomStrategy(List& table, std::uint32_t& message);
    ~MuSelectionRandomStrategy() override;

    // Without entries 9591, shown with the source and the table.
    std::uint32_t prepare(const MuSelection& selection, const NwObj* source) override;
    std::int32_t selectRow() override;
    // The generator, then after a "G" the stream's packed state.
    void readFrom(ObjFileReader& reader) override;
    void writeTo(ObjFileWriter& writer) const override;
    std::size_t memUsage() const override;

    // From the controller with the seed number and the selection's sub-stream; without one
    // the state of no run.
    void seed(const EventCtl* controller, std::uint32_t seedNumber);
    // From the seed number and the selection's sub-stream, without the run's variant.
    void seedFromNumber(std::uint32_t seedNumber);
    bool hasNumberColumn() const { return numberColumn_; }
    // The cumulative weight of each table row up to the last entry's; empty before prepare.
    std::vector<double> cumulativeWeights() const;

private:
    // The cache of the generator's table, null before prepare.
    EmpiricalDeviateCacheData* cache() const;
    // The entries' cumulative weights into the cache's slot of the selection.
    static void buildWeights(EmpiricalDeviateCacheData& weights,
                             const std::vector<MuSelectionEntry>& entries);

    // The owning selection, known from its first prepare on.
    const MuSelection* selection_ = nullptr;
    std::unique_ptr<EmpiricalGenerator> generator_;
    RandomStream stream_;
    bool numberColumn_ = true;
};
