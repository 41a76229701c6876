/*
 * Keeps where a walk over a rule's candidates stands: a starting flag and a current position, with
 * size() meaning that there is no current candidate. The candidates are counted afresh on each
 * call, so a kept position can fall out of range without any call to this class. setCurrent() and
 * currentElement() deal with that, while readFrom() and takePassStateFrom() store positions
 * unchecked. writeTo() and readFrom() carry both values through the object file, the flag first.
 */
#include "KorvantCore/carriers/SelectionStrategy.h"

#include "KorvantCore/carriers/RatioInfo.h"
#include "KorvantCore/objects/ArcList.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

std::int32_t SelectionContainer::entryCount() const {
    if (entries)
        return static_cast<std::int32_t>(entries->size());
    return ratios ? static_cast<std::int32_t>(ratios->size()) : 0;
}

NwArc* SelectionContainer::arcAt(std::int32_t position) const {
    return arcs->at(position);
}

SelectionStrategy::SelectionStrategy(SelectionContainer container)
    : container_(container), current_(container.size()) {}

void SelectionStrategy::reset() {
    starting_ = true;
    current_ = size();
}

void SelectionStrategy::setCurrent(std::int32_t index) {
    current_ = index >= 0 && index < size() ? index : size();
}

void SelectionStrategy::setCurrentElement(std::int32_t position) {
    // With 3 candidates, -2 becomes 0 and 7 becomes 3, the end; setCurrent() alone would turn -2
    // into the end.
    setCurrent(position < 0 ? 0 : position > size() ? size() : position);
}

std::int32_t SelectionStrategy::currentElement() {
    if (current_ < 0 || current_ >= size())
        setCurrent(starting_ ? 0 : size());
    return current_;
}

void SelectionStrategy::writeStarting(ObjFileWriter& writer) const {
    writer.writeKeyword("Sel_starting");
    writer.writeBool(starting_);
}

bool SelectionStrategy::readStarting(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "Sel_starting") != 0)
        return false;
    reader.consumeKeyword();
    // The word is true when it begins with "T" or "t", and is skipped whole whatever it is.
    const char first = reader.peekByte();
    starting_ = first == 'T' || first == 't';
    reader.nextWordStart();
    return true;
}

void SelectionStrategy::writeTo(ObjFileWriter& writer) const {
    writeStarting(writer);
    writer.writeKeyword("Sel_current");
    writer.writeSpacedInt(current_);
}

bool SelectionStrategy::readFrom(ObjFileReader& reader) {
    if (!readStarting(reader))
        return false;
    if (std::strcmp(reader.peekKeyword(), "Sel_current") == 0) {
        reader.consumeKeyword();
        // Not checked against size(), as the candidates may not be bound yet; currentElement()
        // replaces a position out of range.
        current_ = reader.readInt();
    }
    return true;
}

void SelectionStrategy::takePassStateFrom(const SelectionStrategy& read) {
    starting_ = read.starting_;
    current_ = read.current_;
}

std::size_t SelectionStrategy::memUsage() const {
    return sizeof(*this);
}
