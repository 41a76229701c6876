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

class KORVANT_CORE_API BlockFrame {
public:
    // The keyword texts that give fresh blocks their names.
    enum NameKeyword : std::uint32_t {
        bufferName = 439,
        drainName = 451,
        ioBufferName = 467,
        machineName = 474,
        placeName = 481,
        sourceName = 484,
    };
    static constexpr std::int16_t unsetDialogX = -32000;
    static constexpr std::size_t maxNameLength = 47;

    // A name from a keyword text: each run of blanks and control characters becomes one "_",
    // the text ends before the first "(" (a "_" just before it goes too), and the name is cut
    // after 47 characters.
    static std::string nameFromText(const char* text);
    // The keyword's text in the current language; empty for an unknown keyword.
    static const char* keywordText(std::uint32_t keyword);

    // Builds a fresh block's one-place station: the element and its carrier, linked to each
    // other, with the capacity owned, and names the node after the keyword.
    static SingleCarrier& buildStation(Node& node, std::unique_ptr<ProdElement> element,
                                       std::int32_t capacity, NameKeyword name);
    // The body of a keyword block up to its "}": the block's own keywords through `readOwn`
    // (true when it took the pending keyword), every other one through the node's reader.
    static int readBlock(Node& node, ObjFileReader& reader,
                         const std::function<bool(const char*)>& readOwn);

    EventCtl* eventCtl() const { return eventCtlLink_; }
    void setEventCtl(EventCtl* controller) { eventCtlLink_ = controller; }
    std::optional<NwObj::Pair> dialogPosition() const;
    void setDialogPosition(std::optional<NwObj::Pair> position);

private:
    EventCtl* eventCtlLink_ = nullptr;
    // y means nothing while x is unset.
    std::int16_t dialogX_ = unsetDialogX;
    std::int16_t dialogY_ = 0;
};
