// The run of the genetic algorithm: the initial population from the codings, the evaluated
// population sorted and recorded, parents selected and crossed into children, survivors chosen
// per family, and the controls of the model called with the tables of the moment.
#include "KorvantCore/broker/ControlMethod.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/optimizer/Chromosome.h"
#include "KorvantCore/optimizer/ChromosomeCoding.h"
#include "KorvantCore/optimizer/GaOptimization.h"
#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/NwChromosomeCoding.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cmath>
#include <string>

namespace {

// Advances a genetic algorithm by one step per call of evolve, because the fitness values come
// from a method of the model that is queued, not called directly. counter_ tells where the run
// stands: 0 before the start, 1 for the initial adults, then the number of the generation whose
// children are being evaluated. Each later step sorts and records the evaluated individuals, picks
// survivors from families_ into adults_, and ends the run or breeds again. The tables share
// individuals by reference, so breeding clones the parents before changing them. Fitness sits in
// column 2 of adults_, children_ and bestSolutions_.
constexpr std::uint32_t individualTitle = 8404;
constexpr std::uint32_t chromosomeHeading = 8396;
constexpr std::uint32_t adultsName = 8389;
constexpr std::uint32_t childrenName = 8393;
constexpr std::uint32_t familiesName = 8401;
constexpr std::uint32_t bestSolutionsName = 8392;
constexpr std::uint32_t statisticName = 8410;
constexpr std::uint32_t invalidTaskMessage = 8508;
constexpr std::uint32_t negativeFitnessMessage = 8616;
constexpr std::uint32_t allZeroMessage = 8037;
constexpr std::uint32_t wrongParametersMessage = 8388;
constexpr std::uint32_t badErrorParameterCountMessage = 8405;
constexpr std::uint32_t incompatibleErrorParameterMessage = 8398;
// The controls' role texts: evaluation, generation change, termination.
constexpr std::uint32_t roleTexts[] = {8399, 8409, 8352, 0};

std::string text(std::uint32_t number) {
    return ResMessage::loadUtf8(number).formatUtf8();
}

// The number is the individual's row when it is created: the children of family 3 in generation 2
// get the title followed by "2_5" and "2_6".
std::string individualName(std::int32_t generation, std::int32_t number) {
    return text(individualTitle) + std::to_string(generation) + "_" + std::to_string(number);
}

// A list variable on the list with the name, holding one more reference.
void setListCell(Table& table, std::int32_t column, std::int32_t row, List* list,
                 const std::string& name) {
    // With false the variable takes a reference of its own. A caller that created the list still
    // holds the first reference and has to release it afterwards, as breedNextGeneration and
    // newParameterTable do.
    ListVar* variable = ListVar::constructForList(list, false);
    variable->setText(name.c_str(), 0);
    TransientObject value;
    value.setOwnedObject(TransientObject::kindListVar, variable, true);
    table.setCell(column, row, value, true);
}

// The list and name of the list variable in the cell; null for a cell without one.
List* listIn(const List& table, std::int32_t column, std::int32_t row, std::string* name) {
    // The returned list is borrowed: the table keeps it alive, and the caller does not release it.
    // To keep it elsewhere, setListCell adds a reference.
    TransientObject cell;
    table.getCell(column, row, cell);
    if (cell.getKind() != TransientObject::kindListVar || !cell.getPointer())
        return nullptr;
    const auto* variable = static_cast<const ListVar*>(cell.getPointer());
    // A variable may have no name, and a std::string must not be assigned a null pointer.
    if (name)
        *name = variable->name() ? variable->name() : "";
    return variable->list();
}

void setReal(Table& table, std::int32_t column, std::int32_t row, double value) {
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, value);
    table.setCell(column, row, cell, true);
}

// A new individual with the chromosomes of the given one, each an independent copy.
Table* cloneIndividual(const List& individual) {
    // Rows keep their numbers and a cell without a list stays empty, so row r of two clones still
    // belongs to the same task when breeding pairs them.
    auto* copy = new Table(nullptr, List::copyMode);
    copy->setName(text(individualTitle).c_str());
    copy->format()->setFlags(copy->format()->flags() | ListFormat::columnIndexFlag);
    copy->headColumn(1, ldtList, chromosomeHeading);
    for (std::int32_t row = 1; row <= individual.lastUsedRow(); ++row) {
        std::string name;
        if (List* chromosome = listIn(individual, 1, row, &name)) {
            // With true the variable takes over the reference of the fresh clone, so nothing is
            // released here. Cloning the chromosomes, not just the table, keeps the parent intact
            // in adults_, families_ and bestSolutions_ while its copy is mutated.
            ListVar* variable = ListVar::constructForList(chromosome->clone(List::copyMode), true);
            variable->setText(name.c_str(), 0);
            TransientObject value;
            value.setOwnedObject(TransientObject::kindListVar, variable, true);
            copy->setCell(1, row, value, false);
        }
    }
    return copy;
}

Chromosome* chromosomeIn(const List& individual, std::int32_t row) {
    List* list = listIn(individual, 1, row, nullptr);
    // A cell can hold a list of any class, so the class is checked before the cast. Null covers an
    // empty cell and a foreign list.
    return list && list->isKindOf(Chromosome::Class()) ? static_cast<Chromosome*>(list) : nullptr;
}

} // namespace

// Integer and real cells count as fitness; an empty cell or another kind gives no value. The
// callers then either skip the entry or take 0.
std::optional<double> GaOptimization::fitnessOf(const List& table, std::int32_t column,
                                                std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    if (cell.getKind() == TransientObject::kindInteger)
        return cell.getInteger();
    if (cell.getKind() == TransientObject::kindReal)
        return cell.getNumber();
    return std::nullopt;
}

// The tables are emptied and kept. An empty adults_ makes the next evolve create an initial
// population, and counter_ has to go back to 0 with it, because queueControl chooses the
// population to evaluate by counter_.
void GaOptimization::reset() {
    GaRandomStream::resetAll();
    for (Table* table : {adults_, children_, families_, bestSolutions_, statistic_})
        if (table)
            table->clearRowsAndNames();
    release(evolution_);
    counter_ = 0;
}

// The evaluation has to run between two calls. With 3 generations and no target met, the first
// call creates generation 1, the second breeds generation 2, the third breeds generation 3, and
// the fourth processes that one and ends the run.
void GaOptimization::evolve() {
    if (!adults_)
        return;
    if (adults_->lastUsedRow() == 0) {
        createInitialPopulation();
        return;
    }
    if (!processEvaluatedPopulation())
        return;
    if (runEnds())
        endRun();
    else
        breedNextGeneration();
}

// The individuals are created empty first; then the coding of each task row receives the whole
// population together with its row number.
bool GaOptimization::createInitialPopulation() {
    for (std::int32_t k = 1; k <= settings_.generationSize; ++k) {
        auto* individual = new Table(nullptr, List::copyMode);
        individual->setName(text(individualTitle).c_str());
        individual->format()->setFlags(individual->format()->flags() | ListFormat::columnIndexFlag);
        individual->headColumn(1, ldtList, chromosomeHeading);
        ListVar* variable = ListVar::constructForList(individual, true);
        // counter_ is still 0 here, so the initial individuals are named as generation 1.
        variable->setText(individualName(counter_ + 1, k).c_str(), 0);
        TransientObject value;
        value.setOwnedObject(TransientObject::kindListVar, variable, true);
        adults_->setCell(1, k, value, true);
    }
    const std::int32_t tasks = taskTable_ ? taskTable_->lastUsedRow() : 0;
    for (std::int32_t row = 1; row <= tasks; ++row) {
        TransientObject cell;
        taskTable_->getCellForLanguage(cell, 1, row, false);
        NwObj* object = cell.getObjectIfObject();
        ChromosomeCoding* coding = object && object->isKindOf(NwChromosomeCoding::Class())
                                       ? static_cast<NwChromosomeCoding*>(object)->coding()
                                       : nullptr;
        if (!coding) {
            ResMessage::loadUtf8With1(invalidTaskMessage, MsgArg::fromInt(row)).reportErrorUtf8();
            return false;
        }
        std::string error;
        if (coding->generatePopulation(*adults_, row, error) != 0) {
            // The partly filled population is thrown away, so adults_ is empty again and the next
            // evolve starts over with the creation.
            adults_->clearRowsAndNames();
            callErrorControl(1, error);
            return false;
        }
    }
    // Has to come before counter_ becomes 1: queueControl hands over adults_ while counter_ is 0
    // and children_ afterwards, and there are no children yet.
    queueControl(evaluation, nullptr);
    counter_ = 1;
    return true;
}

// Returns false when a negative fitness was reported; evolve then neither ends the run nor breeds.
bool GaOptimization::processEvaluatedPopulation() {
    const auto sortedWithoutNegative = [this](Table& population) {
        // Sorting puts the best individual into row 1, which updateStatistics relies on. The
        // smallest value is then in the last row when maximising and in the first when minimising,
        // so checking one cell is enough to find a negative one.
        population.sortByColumn(2, settings_.maximise ? 2 : 1);
        const std::int32_t lowest = settings_.maximise ? population.lastUsedRow() : 1;
        const std::optional<double> smallest = fitnessOf(population, 2, lowest);
        if (smallest && *smallest < 0) {
            ResMessage::loadUtf8(negativeFitnessMessage).reportErrorUtf8();
            return false;
        }
        return true;
    };
    // The first generation has no families. Its adults are both the population to describe and the
    // candidates for the best solutions.
    if (counter_ == 1) {
        if (!sortedWithoutNegative(*adults_))
            return false;
        updateStatistics(*adults_, *adults_);
        return true;
    }
    // endRun has moved counter_ past the limit, so the last children were already processed. A
    // further evolve must not enter them into the statistics again.
    if (counter_ > settings_.generations)
        return true;
    // Copies the children's fitness into their families and has to run before children_ is sorted,
    // since children are found by position: family 3 takes rows 5 and 6, whose values go to
    // columns 6 and 8.
    for (std::int32_t family = 1; family <= families_->lastUsedRow(); ++family)
        for (std::int32_t child = 0; child < 2; ++child) {
            TransientObject fitness;
            children_->getCell(2, 2 * family - 1 + child, fitness);
            if (fitness.getKind() == TransientObject::kindVoid)
                families_->clearCell(6 + 2 * child, family, true);
            else
                families_->setCell(6 + 2 * child, family, fitness, true);
        }
    if (!sortedWithoutNegative(*children_))
        return false;
    // Has to run before selectSurvivors replaces adults_, because the record is to show the
    // parents of these children.
    if (recordEvolution_)
        recordEvolution();
    // The survivors are compared with the best solutions of earlier generations, and
    // updateStatistics then describes the new adults and enters the new children. In the other
    // order the statistics would describe the previous adults.
    selectSurvivors();
    updateStatistics(*adults_, *children_);
    return true;
}

// Either target is enough to end the run, and reaching it exactly counts. A target below 0 is
// switched off. Minimising with a fitness target of 5 ends at a best fitness of 5 or 4, but not at
// 6.
bool GaOptimization::runEnds() const {
    if (counter_ >= settings_.generations)
        return true;
    const double target = settings_.fitnessTarget;
    const double average = settings_.averageTarget;
    if (settings_.maximise)
        return (target >= 0 && best_ >= target) || (average >= 0 && average_ >= average);
    return (target >= 0 && target >= best_) || (average >= 0 && average >= average_);
}

void GaOptimization::endRun() {
    // Marks the last generation as processed. With 10 generations counter_ becomes 11, so the
    // parameter table, which shows counter_ - 1, shows 10. Later calls of evolve leave it at 11.
    if (counter_ == settings_.generations)
        ++counter_;
    // The method and its parameter are checked first, so no table is built that could not be
    // delivered.
    if (controlMethod(termination, true))
        queueControl(termination, newParameterTable());
}

void GaOptimization::breedNextGeneration() {
    TransientObject* parameters = nullptr;
    // A control that is set but cannot be resolved stops the step here, while children_, families_
    // and counter_ are still unchanged.
    if (controls_[generationChange] && !controls_[generationChange]->isVoid()) {
        MethodCore* method = ControlMethod::resolve(*controls_[generationChange],
                                                    roleTexts[generationChange], *this);
        if (!method)
            return;
        // Built now because it has to show the finished generation: below, children_ and families_
        // are replaced and counter_ advances. Until queueControl takes the record over, an early
        // return has to free it.
        if (controlMethod(generationChange, true))
            parameters = newParameterTable();
    }
    release(children_);
    release(families_);
    children_ = newPopulationTable(childrenName);
    families_ = newFamiliesTable();
    // g is the generation being bred. The chromosome operators get g - 1, the generation of the
    // parents: the first breeding has g = 2 and passes 1.
    const std::int32_t g = ++counter_;
    prepareParentSelection();
    // generationSize counts families, and each family has two children. A size of 20 gives 40
    // children, from whose families selectSurvivors later takes 20 adults.
    for (std::int32_t family = 1; family <= settings_.generationSize; ++family) {
        std::int32_t parents[2];
        for (std::int32_t& parent : parents) {
            // Rows start at 1, so 0 is free to mean that no parent could be drawn.
            parent = adults_->lastUsedRow() > 0 ? selectParent() : 0;
            if (!parent) {
                ResMessage::loadUtf8(allZeroMessage).reportErrorUtf8();
                if (parameters)
                    TransientObject::freeRecord(parameters);
                return;
            }
        }
        Table* clones[2];
        for (int p = 0; p < 2; ++p) {
            std::string name;
            List* individual = listIn(*adults_, 1, parents[p], &name);
            if (individual)
                setListCell(*families_, 2 * p + 1, family, individual, name);
            if (std::optional<double> fitness = fitnessOf(*adults_, 2, parents[p]))
                setReal(*families_, 2 * p + 2, family, *fitness);
            // A missing individual is replaced by an empty table. It forms no chromosome pairs
            // below, yet the child's cells still get a list.
            clones[p] =
                individual ? cloneIndividual(*individual) : new Table(nullptr, List::copyMode);
        }
        for (std::int32_t row = 1; row <= clones[0]->lastUsedRow(); ++row) {
            Chromosome* first = chromosomeIn(*clones[0], row);
            Chromosome* second = chromosomeIn(*clones[1], row);
            // Methods may put any chromosome into an individual: the operators pair only genes
            // of one coding.
            if (!first || !second || first->getClass() != second->getClass() ||
                first->codingObject() != second->codingObject() ||
                first->geneRows() != second->geneRows())
                continue;
            // Mutation and inversion change each clone by itself; crossover then works on the
            // pair. After the loop over the rows the clones are the children.
            first->mutate(g - 1);
            second->mutate(g - 1);
            first->invert(g - 1);
            second->invert(g - 1);
            first->crossover(*second, g - 1);
        }
        // Child 0 goes to the odd row of children_ and to column 5 of the family, child 1 to the
        // even row and column 7. Both cells refer to the same individual, not to copies.
        for (int c = 0; c < 2; ++c) {
            const std::string name = individualName(g, 2 * family - 1 + c);
            setListCell(*children_, 1, 2 * family - 1 + c, clones[c], name);
            setListCell(*families_, 5 + 2 * c, family, clones[c], name);
            // The two cells hold it now.
            clones[c]->releaseFrom(nullptr);
        }
    }
    // counter_ is at least 2 here, so the evaluation control receives the new children_. The
    // generation change control gets the table built above, which describes the generation before.
    queueControl(evaluation, nullptr);
    if (parameters)
        queueControl(generationChange, parameters);
}

// Both tables have to be sorted with the best first: the best and worst values are read from the
// first and last row, and candidates is read from the top. Passing the children as candidates, not
// the adults, keeps a surviving parent from being entered again.
void GaOptimization::updateStatistics(const Table& population, const Table& candidates) {
    const std::int32_t rows = population.lastUsedRow();
    const std::int32_t row = statistic_->lastUsedRow() + 1;
    TransientObject cell;
    cell.setInteger(counter_);
    statistic_->setCell(1, row, cell, true);
    best_ = fitnessOf(population, 2, 1).value_or(0);
    worst_ = fitnessOf(population, 2, rows).value_or(0);
    double sum = 0;
    std::int32_t numeric = 0;
    for (std::int32_t r = 1; r <= rows; ++r)
        if (std::optional<double> fitness = fitnessOf(population, 2, r)) {
            sum += *fitness;
            ++numeric;
        }
    // The average covers numeric cells only: 4, 6 and an empty cell give 5. Without any number it
    // is 0.
    average_ = numeric ? sum / numeric : 0;
    setReal(*statistic_, 2, row, best_);
    setReal(*statistic_, 3, row, average_);
    setReal(*statistic_, 4, row, worst_);
    const std::int32_t kept = settings_.bestSolutions;
    // No more than this many candidates could remain after the trimming. With 3 kept, the table
    // grows to at most 6 rows, is sorted and cut back to 3.
    for (std::int32_t j = 1; j <= std::min(kept, candidates.lastUsedRow()); ++j) {
        std::string name;
        if (List* individual = listIn(candidates, 1, j, &name)) {
            const std::int32_t at = bestSolutions_->lastUsedRow() + 1;
            setListCell(*bestSolutions_, 1, at, individual, name);
            if (std::optional<double> fitness = fitnessOf(candidates, 2, j))
                setReal(*bestSolutions_, 2, at, *fitness);
        }
    }
    bestSolutions_->sortByColumn(2, settings_.maximise ? 2 : 1);
    // The setting may be negative; without the limit at 0 the condition would stay true for an
    // empty table and the loop would not end. At 0 the table is emptied, and selectSurvivors finds
    // no best solution to insert.
    while (bestSolutions_->lastUsedRow() > std::max(kept, 0))
        bestSolutions_->removeRow(bestSolutions_->lastUsedRow());
}

// Returns the column of the chosen individual in the family's row: 1 and 3 are the parents, 5 and
// 7 the children. The fitness is one column further right, and a missing one counts as 0 here.
std::int32_t GaOptimization::survivorColumn(std::int32_t family) {
    double f[4];
    for (int m = 0; m < 4; ++m)
        f[m] = fitnessOf(*families_, 2 * m + 2, family).value_or(0);
    const double p1 = f[0], p2 = f[1], c1 = f[2], c2 = f[3];
    switch (settings_.offspringSelection) {
    case 1:
        // The parents are not considered in this case, and a tie goes to child 1.
        return (settings_.maximise ? c1 >= c2 : c1 <= c2) ? 5 : 7;
    case 2: {
        // Ties go to child 1, child 2, parent 1, parent 2.
        const std::int32_t order[] = {5, 7, 1, 3};
        const double values[] = {c1, c2, p1, p2};
        int best = 0;
        for (int m = 1; m < 4; ++m)
            if (better(values[m], values[best]))
                best = m;
        return order[best];
    }
    case 3: {
        double weights[4];
        double sum = 0;
        // When maximising, the fitness itself is the weight. When minimising it is the reciprocal,
        // so a fitness of 2 weighs 0.5 and one of 4 weighs 0.25. 0 has no reciprocal and gets a
        // fixed, very large weight instead.
        for (int m = 0; m < 4; ++m) {
            if (settings_.maximise)
                weights[m] = f[m];
            else
                weights[m] = f[m] == 0 ? 999999999.9999999 : 1.0 / f[m];
            sum += weights[m];
        }
        const double u = GaRandomStream::selectionStream().uniform();
        double cumulative = 0;
        for (int m = 0; m < 4; ++m) {
            const double probability =
                !settings_.maximise && f[m] == 0 ? (1.0 / sum) / 1e-9 : weights[m] / sum;
            // The first member whose running total exceeds the draw wins. Maximising with fitness
            // 1, 2, 3 and 4, the totals are 0.1, 0.3, 0.6 and 1; a draw of 0.35 stops at the third
            // and returns column 5.
            cumulative += probability;
            if (cumulative > u)
                return 2 * m + 1;
        }
        // Reached when no running total exceeds the draw, for example because rounding leaves the
        // last one slightly below 1.
        return 7;
    }
    case 4: {
        const double u = GaRandomStream::selectionStream().uniform();
        // The four members get a quarter each, regardless of fitness: a draw of 0.6 returns column
        // 5.
        return u < 0.25 ? 1 : u < 0.5 ? 3 : u < 0.75 ? 5 : 7;
    }
    default:
        return 5;
    }
}

// Takes one individual per family, so there are as many adults as families. The old adults_ can be
// released first, because families_ holds references to the parents.
void GaOptimization::selectSurvivors() {
    release(adults_);
    adults_ = newPopulationTable(adultsName);
    for (std::int32_t family = 1; family <= families_->lastUsedRow(); ++family) {
        const std::int32_t column = survivorColumn(family);
        std::string name;
        if (List* individual = listIn(*families_, column, family, &name))
            setListCell(*adults_, 1, family, individual, name);
        TransientObject fitness;
        families_->getCell(column + 1, family, fitness);
        if (fitness.getKind() != TransientObject::kindVoid)
            adults_->setCell(2, family, fitness, true);
    }
    adults_->sortByColumn(2, settings_.maximise ? 2 : 1);
    if (!settings_.cloneBest)
        return;
    std::string name;
    // updateStatistics has not run yet for this step, so this is the best solution of the earlier
    // generations.
    List* best = listIn(*bestSolutions_, 1, 1, &name);
    const std::optional<double> bestFitness = fitnessOf(*bestSolutions_, 2, 1);
    if (!best || !bestFitness)
        return;
    const double d = *bestFitness;
    const std::int32_t n = adults_->lastUsedRow();
    double last = d;
    for (std::int32_t row = 1; row <= n; ++row) {
        // Compares the list itself, not its content: if the best solution is already an adult, it
        // must not be added twice. The adults are sorted, so the search can stop at the first row
        // with another fitness.
        if (listIn(*adults_, 1, row, nullptr) == best)
            return;
        last = fitnessOf(*adults_, 2, row).value_or(0);
        if (last != d)
            break;
    }
    // A better adult makes the insertion unnecessary. Otherwise the last adult gives way, so the
    // size stays the same: minimising with a best solution of 3 and adults 4, 5 and 9 leaves 3, 4
    // and 5.
    if (last != d && better(last, d))
        return;
    adults_->removeRow(n);
    adults_->insertRow(1);
    setListCell(*adults_, 1, 1, best, name);
    setReal(*adults_, 2, 1, d);
}

// Works out what selectParent needs: reference_, factor_ and, for stochastic sampling, the mating
// pool. The results hold for the present adults_ only, so this has to run after the survivors are
// chosen and before the first parent is drawn.
void GaOptimization::prepareParentSelection() {
    const std::int32_t n = adults_->lastUsedRow();
    double s = 0;
    double t = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        const double f = fitnessOf(*adults_, 2, k).value_or(0);
        s += f;
        if (f != 0)
            t += 1.0 / f;
    }
    reference_ = 0;
    if (settings_.relativeFitness) {
        // When maximising, the last row holds the smallest fitness, which is subtracted from all:
        // 7, 3 and 2 count as 5, 1 and 0. If the adults hardly differ, nothing would be left to
        // weigh, and the reference stays 0.
        reference_ = fitnessOf(*adults_, 2, n).value_or(0);
        if (s - n * reference_ < 1e-8)
            reference_ = 0;
        else if (!settings_.maximise && reference_ != 0)
            reference_ = 1.0 / reference_;
    }
    // The factor scales the weights to a sum of 1; for the weights 5, 1 and 0 it is 1/6. A
    // denominator of 0 gives the factor 1 and avoids the division.
    const double denominator = (settings_.maximise ? s : t) - n * reference_;
    factor_ = denominator == 0 ? 1 : 1.0 / denominator;
    matingPool_.clear();
    undrawn_ = 0;
    if (settings_.parentSelection != 1)
        return;
    std::vector<double> fractions(static_cast<std::size_t>(n) + 1, 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        const double f = fitnessOf(*adults_, 2, k).value_or(0);
        const double weight =
            settings_.maximise ? f - reference_ : (f == 0 ? 0 : 1.0 / f - reference_);
        // The number of copies this adult should get in a pool of n. The weights 5, 1 and 0 give
        // 2.5, 0.5 and 0: adult 1 enters twice at once, and the fractions 0.5 and 0.5 compete for
        // the third place.
        const double expected = n * factor_ * weight;
        const double whole = std::floor(expected);
        for (double copy = 0; copy < whole && static_cast<std::int32_t>(matingPool_.size()) < n;
             ++copy)
            matingPool_.push_back(k);
        fractions[static_cast<std::size_t>(k)] = expected - whole;
    }
    bool metFraction = true;
    // Fills the places left over by drawing against the fractions. A winner's fraction drops to 0
    // or below, so it gains at most one extra copy. The passes repeat until the pool is full;
    // metFraction ends them when no positive fraction is left.
    while (static_cast<std::int32_t>(matingPool_.size()) < n && metFraction) {
        metFraction = false;
        for (std::int32_t k = 1; k <= n && static_cast<std::int32_t>(matingPool_.size()) < n; ++k) {
            double& fraction = fractions[static_cast<std::size_t>(k)];
            if (fraction <= 0)
                continue;
            metFraction = true;
            if (fraction > GaRandomStream::selectionStream().uniform()) {
                matingPool_.push_back(k);
                fraction -= 1;
            }
        }
    }
    // An empty pool leaves 0 here. selectParent then returns 0, and breedNextGeneration reports it
    // and stops.
    undrawn_ = static_cast<std::int32_t>(matingPool_.size());
}

// Returns a row of adults_, or 0 if no parent can be drawn. prepareParentSelection has to have run
// for these adults.
std::int32_t GaOptimization::selectParent() {
    if (settings_.parentSelection == 1) {
        if (undrawn_ == 0)
            return 0;
        // Draws without putting back: the drawn entry is swapped behind the undrawn part. From the
        // pool 1, 1, 2 a draw at index 0 leaves 2, 1 to draw from and the used 1 at the end.
        const std::int32_t x = GaRandomStream::selectionStream().uniformInt(0, undrawn_ - 1);
        const std::int32_t adult = matingPool_[static_cast<std::size_t>(x)];
        std::swap(matingPool_[static_cast<std::size_t>(x)],
                  matingPool_[static_cast<std::size_t>(undrawn_ - 1)]);
        // Once the pool is used up, all of it becomes available again. A generation needs two
        // parents per family, so with as many adults as families the pool is gone through twice.
        if (--undrawn_ == 0)
            undrawn_ = static_cast<std::int32_t>(matingPool_.size());
        return adult;
    }
    if (factor_ == 0)
        return 0;
    // Adds up the scaled weights until they exceed the draw. With shares of 5/6, 1/6 and 0, a draw
    // of 0.5 takes row 1 and a draw of 0.9 takes row 2.
    const double u = GaRandomStream::selectionStream().uniform();
    const std::int32_t n = adults_->lastUsedRow();
    double sum = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        const double f = fitnessOf(*adults_, 2, k).value_or(0);
        if (settings_.maximise)
            sum += (f - reference_) * factor_;
        else if (f != 0)
            sum += (1.0 / f - reference_) * factor_;
        if (sum > u)
            return k;
    }
    // Reached when the sum does not exceed the draw, as rounding can cause; the last adult is
    // taken.
    return n;
}

void GaOptimization::recordEvolution() {
    // Created on the first recorded generation, so a run without recording has no such table.
    if (!evolution_)
        evolution_ = newEvolutionTable();
    const std::int32_t row = evolution_->lastUsedRow() + 1;
    TransientObject cell;
    cell.setInteger(counter_ - 1);
    evolution_->setCell(1, row, cell, true);
    const std::string number = std::to_string(counter_ - 1);
    // The cells refer to the tables themselves. That works because the following steps put new
    // tables into adults_, children_ and families_ and do not refill the old ones.
    setListCell(*evolution_, 2, row, adults_, text(adultsName) + number);
    setListCell(*evolution_, 3, row, children_, text(childrenName) + number);
    setListCell(*evolution_, 4, row, families_, text(familiesName) + number);
}

// Builds a table with one row: the generation number, then the adults, children, families, best
// solutions and statistic as nested tables. The caller owns the returned record and has to queue
// it or free it.
TransientObject* GaOptimization::newParameterTable() {
    auto* table = new Table(nullptr, List::copyMode);
    table->setName("GA_Parameter");
    table->setColumnDataType(1, ldtInteger);
    table->setColumnWidth(1, 8);
    for (std::int32_t column = 2; column <= 6; ++column) {
        table->setColumnDataType(column, ldtTable);
        table->setColumnWidth(column, 12);
    }
    TransientObject cell;
    cell.setInteger(counter_ - 1);
    table->setCell(1, 1, cell, false);
    setListCell(*table, 2, 1, adults_, text(adultsName));
    setListCell(*table, 3, 1, children_, text(childrenName));
    setListCell(*table, 4, 1, families_, text(familiesName));
    // bestSolutions_ and statistic_ are changed in place by later steps, so the call gets copies
    // of them. The other three tables are replaced at each step and can be shared.
    Table* best = newPopulationTable(bestSolutionsName);
    for (std::int32_t row = 1; row <= bestSolutions_->lastUsedRow(); ++row) {
        std::string name;
        if (List* individual = listIn(*bestSolutions_, 1, row, &name))
            setListCell(*best, 1, row, individual, name);
        if (std::optional<double> fitness = fitnessOf(*bestSolutions_, 2, row))
            setReal(*best, 2, row, *fitness);
    }
    setListCell(*table, 5, 1, best, text(bestSolutionsName));
    // The cell has its own reference now, so the one from the creation is given up.
    best->releaseFrom(nullptr);
    List* statistic = statistic_->clone(List::copyMode);
    setListCell(*table, 6, 1, statistic, text(statisticName));
    statistic->releaseFrom(nullptr);
    TransientObject* argument = TransientObject::allocate();
    argument->setOwnedObject(TransientObject::kindListVar, ListVar::constructForList(table, true),
                             true);
    return argument;
}

// Returns null for an unset path, an unresolved method and, if tableParameter is set, a parameter
// that cannot take a table. The last case is reported here, so callers need not report it again.
MethodCore* GaOptimization::controlMethod(Control which, bool tableParameter) {
    const PathVar* path = controls_[which];
    if (!path || path->isVoid())
        return nullptr;
    MethodCore* method = ControlMethod::resolve(*path, roleTexts[which], *this);
    if (!method || !tableParameter)
        return method;
    // Any parameter count other than 1 is turned into kind 0, so a wrong count and a wrong kind
    // end in the same message.
    const std::uint8_t kind = method->parameterCount() == 1 ? method->parameterKind(0) : 0;
    if (kind != TransientObject::kindListVar && kind != TransientObject::kindList) {
        const std::string holder = getPath().value_or("");
        ResMessage::loadUtf8With3(wrongParametersMessage,
                                  MsgArg::fromString(text(roleTexts[which]).c_str()),
                                  MsgArg::fromString(holder.c_str()), MsgArg::fromString("table"))
            .reportErrorUtf8();
        return nullptr;
    }
    return method;
}

// Takes over the argument in every case: it goes to the queued call or is freed when there is no
// method. Null asks for the population of the current step.
void GaOptimization::queueControl(Control which, TransientObject* argument) {
    MethodCore* method = controlMethod(which, false);
    if (!method) {
        if (argument)
            TransientObject::freeRecord(argument);
        return;
    }
    if (!argument) {
        // The evaluation control gets the population of this step.
        argument = TransientObject::allocate();
        List* population = counter_ == 0 ? adults_ : children_;
        // The variable holds a reference of its own, so the population still exists when the
        // queued call runs, even if this object has released it by then.
        argument->setOwnedObject(TransientObject::kindListVar,
                                 ListVar::constructForList(population, false), true);
    }
    Interpreter::queueCallWithArgsLast(*method, this, nullptr, {argument});
}

// If no error control is set or its path leads to no method, the message goes to a message box.
// Otherwise the control has to take an integer and a string, in this order.
void GaOptimization::callErrorControl(std::int32_t code, const std::string& message) {
    const PathVar* path = controls_[error];
    MethodCore* method =
        path && !path->isVoid() ? path->resolveMethod(getFrameOrFolder(), this) : nullptr;
    if (!method) {
        showMessageUtf8(message.c_str(), buttonsOk, iconError);
        return;
    }
    const std::string holder = getPath().value_or("");
    if (method->parameterCount() != 2) {
        ResMessage::loadUtf8With1(badErrorParameterCountMessage, MsgArg::fromString(holder.c_str()))
            .reportErrorUtf8();
        return;
    }
    const std::uint8_t expected[] = {TransientObject::kindInteger, TransientObject::kindString};
    const char* names[] = {"integer", "string"};
    // Both kinds are checked before the arguments are allocated, so the early returns have nothing
    // to free. Positions are reported counting from 1.
    for (std::int32_t index = 0; index < 2; ++index)
        if (method->parameterKind(index) != expected[index]) {
            ResMessage::loadUtf8With3(incompatibleErrorParameterMessage,
                                      MsgArg::fromString(holder.c_str()),
                                      MsgArg::fromInt(index + 1), MsgArg::fromString(names[index]))
                .reportErrorUtf8();
            return;
        }
    TransientObject* codeValue = TransientObject::allocate();
    codeValue->setInteger(code);
    TransientObject* messageValue = TransientObject::allocate();
    messageValue->setString(message.c_str());
    Interpreter::queueCallWithArgsLast(*method, this, nullptr, {codeValue, messageValue});
}
