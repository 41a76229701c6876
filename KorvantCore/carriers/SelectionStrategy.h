// The root of the iterators with which an exit strategy walks the candidates of one rule. An
// iterator refers to its candidates (a node's successor connectors, or the successor positions
// of a sequence) without owning them, so connecting or removing successors changes the
// candidates at once. Positions are indices; size() is the end. The iterator keeps its pass
// state from one unit to the next.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/ArcList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class NwArc;
class ObjFileReader;
class ObjFileWriter;
struct RatioInfo;

// What an iterator walks: connectors in node order, 0-based successor positions, or the
// entries of a ratio rule, one per successor position.
struct SelectionContainer {
    const ArcList* arcs = nullptr;
    const std::vector<std::int32_t>* entries = nullptr;
    const std::vector<RatioInfo>* ratios = nullptr;

    // Inline for connectors, which every choice of a successor counts.
    std::int32_t size() const { return arcs ? arcs->count() : entryCount(); }
    // The connector at a position below size(); only for a container of connectors.
    NwArc* arcAt(std::int32_t position) const;

private:
    std::int32_t entryCount() const;
};

class KORVANT_CORE_API SelectionStrategy {
public:
    explicit SelectionStrategy(SelectionContainer container);
    virtual ~SelectionStrategy() = default;

    virtual std::unique_ptr<SelectionStrategy> clone() const = 0;
    // The next pass begins with the next call of next(); no current candidate.
    virtual void reset();
    virtual std::int32_t currentIndex() const { return current_; }
    // The unit has left through the current choice, or to the successor at a position.
    virtual void onAccepted() {}
    virtual void onAcceptedAt(std::int32_t) {}
    // Advances; the position of the next candidate, or end() when there is none.
    virtual std::int32_t next() = 0;
    // The current candidate without advancing, or end().
    virtual std::int32_t currentChoice() { return currentElement(); }
    virtual std::int32_t candidateCount() const { return size(); }
    // How many candidates a choice that skips the unavailable ones tries at most.
    virtual std::int32_t availabilityTries() const { return size(); }
    virtual void writeTo(ObjFileWriter& writer) const;
    // False, with nothing consumed, when the state does not begin here.
    virtual bool readFrom(ObjFileReader& reader);
    virtual std::size_t memUsage() const;
    // Goes on with the pass of another iterator of the same rule, one that was read while
    // this one's candidates were not bound yet.
    virtual void takePassStateFrom(const SelectionStrategy& read);
    // After loading, once the candidates are bound: a pass state read before that is brought
    // within them.
    virtual void candidatesBound() {}
    virtual void setCurrent(std::int32_t index);
    // With no valid current candidate, a starting iterator takes the first, another none.
    virtual std::int32_t currentElement();

    std::int32_t size() const { return container_.size(); }
    std::int32_t end() const { return size(); }
    bool starting() const { return starting_; }
    void setStarting(bool starting) { starting_ = starting; }
    // The "Sel_starting" line.
    void writeStarting(ObjFileWriter& writer) const;
    // The flag when "Sel_starting" comes next (true); else nothing is read (false).
    bool readStarting(ObjFileReader& reader);
    // The position kept as current, as it stands: currentElement() changes nothing while it
    // names a candidate.
    std::int32_t keptCurrent() const { return current_; }
    const SelectionContainer& container() const { return container_; }
    // A CyclicIterator, told without a virtual call.
    bool isCyclic() const { return cyclic_; }
    // A position clamped into 0 .. size().
    void setCurrentElement(std::int32_t position);
    void rewind() { current_ = 0; }

protected:
    SelectionContainer container_;
    bool starting_ = true;
    bool cyclic_ = false;
    std::int32_t current_ = 0;
};
