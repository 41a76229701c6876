// What every building block shares beside its node: the controller its frame hands it, so that
// its carrier, element and units find it in one call; its own dialog position; and the steps
// that build a fresh block, name it, and read its keyword block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class EventCtl;
class Node;
class ObjFileReader;
class ProdElement;
class SingleCarrier;
struct XQHRuntimeClass;

class KORVANT_CORE_API BlockFrame {
public:
    static constexpr std::int16_t unsetDialogX = -32000;

    // Builds a fresh block's one-place station: the element and its carrier, linked to each
    // other, with the capacity owned, and names the node after the class keyword.
    static SingleCarrier& buildStation(Node& node, std::unique_ptr<ProdElement> element,
                                       std::int32_t capacity, std::uint32_t name);
    // The element of the block's one-place station when it is of `kind`, else null.
    static ProdElement* stationElement(const Node& node, const XQHRuntimeClass* kind);
    // The body of a keyword block up to its "}": the block's own keywords through `readOwn`
    // (true when it took the pending keyword), every other one through the node's reader.
    static int readBlock(Node& node, ObjFileReader& reader,
                         const std::function<bool(const char*)>& readOwn);
    // A setting read from a file outside 1 to `last` takes a new block's value, with a note on
    // the console naming the block, the keyword and the value read.
    static void keepReadSettingInRange(const Node& node, std::int32_t& value, std::int32_t last,
                                       std::int32_t fresh, const char* keyword);

    EventCtl* eventCtl() const { return eventCtlLink_; }
    void setEventCtl(EventCtl* controller) {
        eventCtlLink_ = controller;
        ++linkChanges_;
    }
    // Counts the changes of every block's link: an answer taken from a block's link holds as
    // long as the count it was taken at is current.
    static std::uint64_t linkChanges() { return linkChanges_; }
    std::optional<NwObj::Pair> dialogPosition() const;
    void setDialogPosition(std::optional<NwObj::Pair> position);

private:
    static std::uint64_t linkChanges_;
    EventCtl* eventCtlLink_ = nullptr;
    // y means nothing while x is unset.
    std::int16_t dialogX_ = unsetDialogX;
    std::int16_t dialogY_ = 0;
};
