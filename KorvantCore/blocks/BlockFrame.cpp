/*
 * Builds and finds a block's one-place station, drives the reading of its keyword block and keeps
 * its dialog position. The station is reached through the node's carrier on each request, so no
 * pointer to it is stored here. Reading splits each keyword between a callback of the block and
 * the node, and settings read can then be forced into their range.
 */
#include "KorvantCore/blocks/BlockFrame.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/Console.h"

std::uint64_t BlockFrame::linkChanges_ = 0;

SingleCarrier& BlockFrame::buildStation(Node& node, std::unique_ptr<ProdElement> element,
                                        std::int32_t capacity, std::uint32_t name) {
    auto carrier = std::make_unique<SingleCarrier>(node, nullptr, NwObj::modeNewClass);
    // Moving the pointer into the node below does not move the carrier itself, so this reference
    // can still be returned.
    SingleCarrier& station = *carrier;
    station.setElement(std::move(element));
    std::uint32_t error = 0;
    station.changeCapacity(capacity, true, error);
    node.setCarrier(std::move(carrier));
    node.setName(ClassKeywords::displayName(name).c_str(), 4);
    return station;
}

// The carrier's class is tested before the static cast; a missing carrier, another carrier class
// or a missing element all give null.
ProdElement* BlockFrame::stationElement(const Node& node, const XQHRuntimeClass* kind) {
    TolvaneObject* carrier = node.getCarrier();
    if (!carrier || !carrier->isKindOf(SingleCarrier::Class()))
        return nullptr;
    ProdElement* element = static_cast<SingleCarrier*>(carrier)->getElement();
    return element && element->isKindOf(kind) ? element : nullptr;
}

int BlockFrame::readBlock(Node& node, ObjFileReader& reader,
                          const std::function<bool(const char*)>& readOwn) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        // The qualified call runs Node's own reader even where the block's class overrides
        // readFrom, so an override that calls this loop is not entered again.
        if (!readOwn(keyword))
            node.Node::readFrom(reader);
    }
    return 1;
}

std::optional<NwObj::Pair> BlockFrame::dialogPosition() const {
    if (dialogX_ == unsetDialogX)
        return std::nullopt;
    return NwObj::Pair{dialogX_, dialogY_};
}

// x doubles as the mark for no position, so clearing writes -32000 there and resets y to 0.
void BlockFrame::setDialogPosition(std::optional<NwObj::Pair> position) {
    dialogX_ = position ? static_cast<std::int16_t>(position->first) : unsetDialogX;
    dialogY_ = position ? static_cast<std::int16_t>(position->second) : 0;
}

// With last 4 and fresh 1, a value of 4 stays, while 0 or 5 is noted and becomes 1. The note is
// built before the assignment because it quotes the value read.
void BlockFrame::keepReadSettingInRange(const Node& node, std::int32_t& value, std::int32_t last,
                                        std::int32_t fresh, const char* keyword) {
    if (value >= 1 && value <= last)
        return;
    const std::string note = "'" + node.getPath().value_or("") + "': " + keyword + " " +
                             std::to_string(value) + " is out of range; " + std::to_string(fresh) +
                             " is used.";
    consoleWriteLine(note.c_str(), consoleMessage);
    value = fresh;
}
