/*
 * Reorders the items of a sequence in column 1 by shuffle, mutation, inversion and crossover,
 * keeping to the position lists that an attached SequenceChromosomeCoding may hold. The coding's
 * restricted flag and placement order decide between free and constrained operators. Constrained
 * crossover and plan mutation ask allowedFor or allowedAt where a value may stand, collect a ring
 * of rows and let moveGroup shift the values along it, so that no value is lost or doubled.
 * Without a sequence coding there are no position limits, and the trial counts fall back to 1.
 * Draws made here come from the shared operator stream, so their number and order affect later
 * draws.
 */
#include "KorvantCore/optimizer/SequenceChromosome.h"

#include "KorvantCore/optimizer/GaRandomStream.h"
#include "KorvantCore/optimizer/SequenceChromosomeCoding.h"
#include "KorvantCore/script/TransientObject.h"

#include <algorithm>
#include <memory>

XQHRuntimeClass SequenceChromosome::myXQHRuntimeClass = {
    &Chromosome::myXQHRuntimeClass, 0, 0, "SequenceChromosome", sizeof(SequenceChromosome)};
std::int32_t SequenceChromosome::classNumber = 0;

const ListFactory::Registration SequenceChromosome::factory{
    "sequenceChromosome",
    [](NwObj*) -> TolvaneObject* { return new SequenceChromosome(nullptr, List::shell); }};

namespace {

bool holds(const std::vector<std::int32_t>& positions, std::int32_t position) {
    return std::find(positions.begin(), positions.end(), position) != positions.end();
}

} // namespace

SequenceChromosome::SequenceChromosome(const SequenceChromosome* prototype, int creationMode)
    : Chromosome(prototype, creationMode) {
    if (!prototype && creationMode != shell)
        setUpNew(false);
}

const XQHRuntimeClass* SequenceChromosome::getClass() const {
    return &myXQHRuntimeClass;
}

void SequenceChromosome::setUpColumns() {
    ChromosomeCoding::writeHeading(*this, 1, defineSetHeading);
}

// Returns null for a missing coding or one of another class; callers then use their defaults
// instead of failing.
SequenceChromosomeCoding* SequenceChromosome::sequenceCoding() const {
    ChromosomeCoding* held = coding();
    return held && held->isKindOf(SequenceChromosomeCoding::Class())
               ? static_cast<SequenceChromosomeCoding*>(held)
               : nullptr;
}

bool SequenceChromosome::restricted() const {
    const SequenceChromosomeCoding* held = sequenceCoding();
    return held && held->restricted();
}

bool SequenceChromosome::Allowed::admits(std::int32_t position) const {
    // An unrestricted item admits any position, while a restricted one with an empty list admits
    // none.
    return !restricted || holds(positions, position);
}

SequenceChromosome::Allowed SequenceChromosome::allowedFor(const TransientObject& value) const {
    Allowed allowed;
    const SequenceChromosomeCoding* held = sequenceCoding();
    std::vector<std::int32_t> listed;
    // A nonzero result means that the item is not in the set or has no position list, and both
    // cases count as unrestricted.
    if (!held || held->allowedPositions(value, listed) != 0)
        return allowed;
    allowed.restricted = true;
    const std::int32_t n = geneRows();
    // With n = 5 the list 7, 2, 0, 4 becomes 2, 4. If nothing is left, the result is still
    // restricted, which the operators can tell apart from an item without a list.
    for (std::int32_t position : listed)
        if (position >= 1 && position <= n)
            allowed.positions.push_back(position);
    return allowed;
}

SequenceChromosome::Allowed SequenceChromosome::allowedAt(std::int32_t row) const {
    TransientObject value;
    getCell(1, row, value);
    return allowedFor(value);
}

void SequenceChromosome::moveGroup(const std::vector<std::int32_t>& group) {
    if (group.size() < 2)
        return;
    // The last value is lifted out first and then each row passes its old value on to the next.
    // For rows 1, 3, 4 holding A, C, D, D is carried to row 1, A to row 3 and C to row 4. The rows
    // must be distinct, or a value would be moved twice.
    TransientObject carried;
    takeCell(1, group.back(), carried);
    TransientObject displaced;
    for (std::int32_t position : group) {
        takeCell(1, position, displaced);
        setCell(1, position, carried, true);
        carried.moveFrom(displaced);
    }
}

bool SequenceChromosome::randomize() {
    const SequenceChromosomeCoding* held = sequenceCoding();
    if (held && held->placementOrder())
        return constrainedConstruction();
    return shuffle();
}

void SequenceChromosome::mutate(std::int32_t generation) {
    const SequenceChromosomeCoding* held = sequenceCoding();
    // Operator 1 leaves the whole pass to planMutation, where the plan's count takes the place of
    // the chance drawn for each row.
    if (held && held->mutationOperator() == 1) {
        planMutation(generation);
        return;
    }
    const ChromosomeCoding::OperatorParameters chances = parameters();
    const bool tested = restricted();
    const std::int32_t n = geneRows();
    for (std::int32_t row = 1; row <= n; ++row) {
        if (!mutationChance(chances, generation))
            continue;
        const std::int32_t other = GaRandomStream::operatorStream().position(n);
        if (other == row)
            continue;
        if (tested) {
            // Both directions matter: the value at row must be allowed at other, and the value at
            // other must be allowed at row. Exchanges made earlier in the pass stay in place when
            // this one is refused.
            const Allowed here = allowedAt(row);
            const Allowed there = allowedAt(other);
            // A refused exchange ends the whole pass.
            if ((here.restricted && here.positions.empty()) ||
                (there.restricted && there.positions.empty()) || !here.admits(other) ||
                !there.admits(row))
                return;
        }
        swapGenes(row, other);
    }
}

void SequenceChromosome::invert(std::int32_t generation) {
    if (!inversionChance(parameters(), generation))
        return;
    const auto [first, last] = chooseSegment(geneRows());
    if (first < 1)
        return;
    const bool tested = restricted();
    // Reverses by exchanges from both ends inwards: for the segment 3 to 7 these are 3 with 7 and
    // 4 with 6, while 5 stays. A refused pair stops the loop, so the outer pairs already exchanged
    // remain and the inner part keeps its order.
    for (std::int32_t a = first, b = last; a < b; ++a, --b) {
        if (tested && (!allowedAt(a).admits(b) || !allowedAt(b).admits(a)))
            return;
        swapGenes(a, b);
    }
}

void SequenceChromosome::crossover(Chromosome& other, std::int32_t generation) {
    const ChromosomeCoding::OperatorParameters chances = parameters();
    if (!crossOverChance(chances, generation))
        return;
    if (!restricted()) {
        crossOrdered(other, chances.crossOverOperator, geneRows());
        return;
    }
    // The first call changes this chromosome, so its old state is saved beforehand as the donor
    // for the other one. Both directions thus work from the parents as they were before the
    // crossover.
    std::unique_ptr<List> copy(clone(copyMode));
    constrainedCrossoverTrials(other);
    static_cast<SequenceChromosome&>(other).constrainedCrossoverTrials(
        static_cast<const Chromosome&>(*copy));
}

void SequenceChromosome::constrainedCrossoverTrials(const Chromosome& donor) {
    const SequenceChromosomeCoding* held = sequenceCoding();
    const std::int32_t trials = held ? held->numOfCrossOverTrials() : 1;
    for (std::int32_t trial = 0; trial < trials; ++trial) {
        const auto [first, last] = chooseSegment(geneRows());
        // A draw without a usable segment uses up a trial like a failed crossover. The loop ends
        // at the first try that moves a group, so at most one segment takes effect.
        if (first >= 1 && constrainedCrossover(donor, first, last))
            return;
    }
}

// Maps each value to the row where the donor's segment holds it and follows these links from row
// to row. Take A B C D E here and a donor with D A in rows 2 and 3. A leads from row 1 to row 3,
// whose C is not in the donor's segment, giving chain 1, 3. D leads from row 4 to row 2, whose B
// is not there either, giving chain 4, 2. Moving both gives C D A B E, with the donor's values in
// rows 2 and 3.
bool SequenceChromosome::constrainedCrossover(const Chromosome& donor, std::int32_t first,
                                              std::int32_t last) {
    const std::int32_t n = geneRows();
    // One slot more than rows, so that row numbers starting at 1 can be used as the index; slot 0
    // stays unused.
    std::vector<bool> covered(static_cast<std::size_t>(n) + 1, false);
    TransientObject value;
    // The row of donor's segment that holds the value at the position of this chromosome.
    const auto inDonorSegment = [&](std::int32_t position) {
        getCell(1, position, value);
        return donor.findInRange(first, last, value);
    };
    std::vector<std::vector<std::int32_t>> chains;
    // Chains start outside the segment at a value that the donor has inside it. They end at a
    // value the donor's segment lacks, and that value later has to leave the segment.
    for (std::int32_t j = 1; j <= n; ++j) {
        if (j >= first && j <= last)
            continue;
        std::int32_t b = inDonorSegment(j);
        if (!b)
            continue;
        std::vector<std::int32_t> group{j, b};
        covered[b] = true;
        while (std::int32_t f = inDonorSegment(group.back())) {
            if (holds(group, f))
                break;
            group.push_back(f);
            covered[f] = true;
        }
        // After the groups of equal or smaller size.
        auto at = std::find_if(chains.begin(), chains.end(),
                               [&](const auto& chain) { return chain.size() > group.size(); });
        chains.insert(at, std::move(group));
    }
    std::vector<std::vector<std::int32_t>> cycles;
    // Segment rows that no chain reached can only form closed rings among themselves. A row whose
    // value already stands where the donor has it (b == l) needs no move, and a value missing from
    // the donor's segment can't start a ring.
    for (std::int32_t l = first; l <= last; ++l) {
        if (covered[l])
            continue;
        std::int32_t b = inDonorSegment(l);
        if (b == l || !b)
            continue;
        std::vector<std::int32_t> group{l, b};
        covered[b] = true;
        for (std::int32_t f = inDonorSegment(b); f && f != l && !holds(group, f);
             f = inDonorSegment(f)) {
            group.push_back(f);
            covered[f] = true;
        }
        cycles.push_back(std::move(group));
    }
    bool moved = false;
    // Chains are kept in rising order of size and taken from the back, so the longest gets the
    // first choice of a partner. The partner search also runs from the back.
    while (!chains.empty()) {
        std::vector<std::int32_t> chain = std::move(chains.back());
        chains.pop_back();
        // Only the last value of a chain needs a test, since the others go to rows where the donor
        // holds them. An empty position list counts as open here.
        getCell(1, chain.back(), value);
        const Allowed target = allowedFor(value);
        const bool open = !target.restricted || target.positions.empty();
        auto partner = chains.end();
        for (auto it = chains.end(); it != chains.begin();) {
            --it;
            // A partner fits if this chain's last value may go to the partner's first row and the
            // partner's last value may go to this chain's first row.
            const Allowed back = allowedAt(it->back());
            if ((open || holds(target.positions, it->front())) &&
                (!back.restricted || back.positions.empty() || back.admits(chain.front()))) {
                partner = it;
                break;
            }
        }
        if (partner != chains.end()) {
            // The two chains become one ring. Chains 1, 3 and 4, 2 give 1, 3, 4, 2, so the value
            // at 3 goes to row 4 and the value at 2 goes to row 1. Rows already in the ring are
            // skipped, because moveGroup needs each row once.
            for (std::int32_t position : *partner)
                if (!holds(chain, position))
                    chain.push_back(position);
            chains.erase(partner);
            moveGroup(chain);
            moved = true;
        } else if (open || target.admits(chain.front())) {
            // Without a partner the chain closes on itself and its last value goes to its own
            // first row. If that is not allowed either, the chain is dropped and its values stay
            // where they are.
            moveGroup(chain);
            moved = true;
        }
    }
    // Rings need no position test, since each value moves to a row where the donor already holds
    // the same value.
    for (const auto& cycle : cycles) {
        moveGroup(cycle);
        moved = true;
    }
    return moved;
}

// Performs the planned number of mutations, each as a ring of rows found by a random walk. The
// walk starts at row o, steps to a row that the current value may take, and succeeds when the
// value found there may go back to o. A mutation whose trials all fail is passed over without
// changing anything.
void SequenceChromosome::planMutation(std::int32_t generation) {
    const SequenceChromosomeCoding* held = sequenceCoding();
    // These values hold when there is no coding or no plan row applies: one mutation, and -1 for
    // no limit in either direction.
    std::int32_t count = 1;
    std::int32_t up = -1;
    std::int32_t down = -1;
    if (held)
        held->mutationPlanFor(generation, count, up, down);
    const std::int32_t trials = held ? held->numOfMutationTrials() : 1;
    const std::int32_t correction = held ? held->degreeOfCorrection() : 1;
    const std::int32_t n = geneRows();
    GaRandomStream& stream = GaRandomStream::operatorStream();
    // The targets of the value at p within the offsets; positions beyond 1..n are no targets.
    const auto targets = [&](std::int32_t p) {
        Allowed allowed = allowedAt(p);
        if (!allowed.restricted)
            return allowed;
        // Up means towards row 1. At p = 5 with up 2 and down 1 the window is 3 to 6, and a
        // negative offset opens its side to the end of the sequence.
        const std::int32_t low = up < 0 ? 1 : p - up;
        const std::int32_t high = down < 0 ? n : p + down;
        std::erase_if(allowed.positions,
                      [&](std::int32_t position) { return position < low || position > high; });
        return allowed;
    };
    for (std::int32_t mutation = 0; mutation < count; ++mutation) {
        for (std::int32_t trial = 0; trial < trials; ++trial) {
            const std::int32_t o = stream.position(n);
            std::vector<std::int32_t> chain{o};
            Allowed reach = targets(o);
            // Staying at o would not be a move. Later steps keep o in their reach, because finding
            // it there is what closes the ring.
            std::erase(reach.positions, o);
            bool closed = false;
            while (true) {
                std::int32_t next = 0;
                if (!reach.restricted) {
                    // An unrestricted reach occurs here only at the first step, as later it closes
                    // the ring at once. The chain then holds just o, so with n of at least 2 the
                    // redraw below can find another row.
                    if (static_cast<std::int32_t>(chain.size()) >= n)
                        break;
                    do
                        next = stream.position(n);
                    while (holds(chain, next));
                } else {
                    std::erase_if(reach.positions,
                                  [&](std::int32_t position) { return holds(chain, position); });
                    // The degree of correction limits the ring to one row more than its value: 1
                    // permits just a direct exchange of two rows, 2 permits rings of up to three.
                    if (reach.positions.empty() ||
                        static_cast<std::int32_t>(chain.size()) > correction)
                        break;
                    next = reach.positions[static_cast<std::size_t>(
                        stream.index(static_cast<std::int32_t>(reach.positions.size())))];
                }
                chain.push_back(next);
                reach = targets(next);
                // The new row's value must be able to take row o, since moveGroup carries the last
                // value of the chain to the first row.
                if (!reach.restricted || holds(reach.positions, o)) {
                    closed = true;
                    break;
                }
            }
            if (closed) {
                // The chromosome changes only once a ring is complete, so failed trials need no
                // undoing.
                moveGroup(chain);
                break;
            }
        }
    }
}

// Places the items of the placement order one by one on free rows and starts again from an empty
// column when an item finds no place. After the last failed attempt the column is left cleared, so
// a chromosome that returned false holds no order.
bool SequenceChromosome::constrainedConstruction() {
    const SequenceChromosomeCoding* held = sequenceCoding();
    const List* order = held ? held->placementOrder() : nullptr;
    if (!order)
        return shuffle();
    const std::int32_t h = order->lastUsedRow();
    const std::int32_t samples = held->numOfGAsamples();
    GaRandomStream& stream = GaRandomStream::operatorStream();
    TransientObject item;
    TransientObject cell;
    const auto clearAll = [&] {
        for (std::int32_t row = 1; row <= h; ++row)
            clearCell(1, row, true);
    };
    const auto isFree = [&](std::int32_t position) {
        getCell(1, position, cell);
        return cell.getKind() == TransientObject::kindVoid;
    };
    // Free rows are recognised by their void cells, so values from before must be gone before the
    // first item is placed.
    clearAll();
    for (std::int32_t attempt = 0; attempt < samples; ++attempt) {
        std::int32_t r = stream.position(h);
        bool placedAll = true;
        // Starts at a random row of the order and wraps at the end: with h = 5 and r = 4 the rows
        // are 4, 5, 1, 2, 3. The attempts can therefore differ in the item that gets the first
        // choice.
        for (std::int32_t step = 0; step < h && placedAll; ++step, r = r % h + 1) {
            order->getCell(1, r, item);
            std::vector<std::int32_t> listed;
            std::int32_t chosen = 0;
            // An item without a position list takes any free row with a random draw among them.
            if (held->allowedPositions(item, listed) != 0) {
                std::vector<std::int32_t> free;
                for (std::int32_t p = 1; p <= h; ++p)
                    if (isFree(p))
                        free.push_back(p);
                if (!free.empty())
                    chosen = free[static_cast<std::size_t>(
                        stream.index(static_cast<std::int32_t>(free.size())))];
            } else {
                std::erase_if(listed, [h](std::int32_t p) { return p < 1 || p > h; });
                // The permitted rows are put into random order by drawing without replacement, and
                // the first free one is taken. Going through the list in its stored order would
                // favour its early entries.
                std::vector<std::int32_t> drawnOrder;
                while (!listed.empty()) {
                    const auto drawn = static_cast<std::size_t>(
                        stream.index(static_cast<std::int32_t>(listed.size())));
                    drawnOrder.push_back(listed[drawn]);
                    listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(drawn));
                }
                for (std::int32_t p : drawnOrder)
                    if (isFree(p)) {
                        chosen = p;
                        break;
                    }
            }
            if (!chosen) {
                // One item without a place spoils the attempt. Nothing is moved to make room for
                // it; the column is cleared and the next attempt draws a new start.
                placedAll = false;
                break;
            }
            // The variable item is filled again in the next step, so the cell receives an owned
            // copy of its own.
            TransientObject copy;
            copy.assign(item);
            copy.makeOwned();
            setCell(1, chosen, copy, true);
        }
        if (placedAll)
            return true;
        clearAll();
    }
    return false;
}
