#include "KorvantCore/blocks/BlockFrame.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/StringTable.h"

#include <cstring>

namespace {

struct KeywordText {
    std::uint32_t keyword;
    const char* english;
    const char* german;
};

constexpr KeywordText keywordTexts[] = {
    {BlockFrame::bufferName, "Buffer", "Puffer"},
    {BlockFrame::drainName, "Drain", "Senke"},
    {BlockFrame::ioBufferName, "IOBuffer", "EAPuffer"},
    {BlockFrame::machineName, "ParallelProc", "Parallelstation"},
    {BlockFrame::placeName, "SingleProc", "Einzelstation"},
    {BlockFrame::sourceName, "Source", "Quelle"},
};

} // namespace

std::string BlockFrame::nameFromText(const char* text) {
    std::string name;
    for (const char* at = text; *at && *at != '('; ++at) {
        if (static_cast<unsigned char>(*at) >= '!') {
            name += *at;
            continue;
        }
        while (at[1] && static_cast<unsigned char>(at[1]) < '!')
            ++at;
        // A run at the very end gives nothing.
        if (at[1])
            name += '_';
    }
    if (std::strchr(text, '(') && !name.empty() && name.back() == '_')
        name.pop_back();
    if (name.size() > maxNameLength)
        name.resize(maxNameLength);
    return name;
}

const char* BlockFrame::keywordText(std::uint32_t keyword) {
    for (const KeywordText& row : keywordTexts)
        if (row.keyword == keyword)
            return StringTable::getLanguage() == StringTable::german ? row.german : row.english;
    return "";
}

SingleCarrier& BlockFrame::buildStation(Node& node, std::unique_ptr<ProdElement> element,
                                        std::int32_t capacity, NameKeyword name) {
    auto carrier = std::make_unique<SingleCarrier>(node, nullptr, NwObj::modeNewClass);
    SingleCarrier& station = *carrier;
    station.setElement(std::move(element));
    std::uint32_t error = 0;
    station.changeCapacity(capacity, true, error);
    node.setCarrier(std::move(carrier));
    node.setName(nameFromText(keywordText(name)).c_str(), 4);
    return station;
}

int BlockFrame::readBlock(Node& node, ObjFileReader& reader,
                          const std::function<bool(const char*)>& readOwn) {
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 1;
        if (std::strcmp(keyword, "}") == 0) {
            reader.consumeKeyword();
            return 1;
        }
        if (!readOwn(keyword))
            node.Node::readFrom(reader);
    }
}

std::optional<NwObj::Pair> BlockFrame::dialogPosition() const {
    if (dialogX_ == unsetDialogX)
        return std::nullopt;
    return NwObj::Pair{dialogX_, dialogY_};
}

void BlockFrame::setDialogPosition(std::optional<NwObj::Pair> position) {
    dialogX_ = position ? static_cast<std::int16_t>(position->first) : unsetDialogX;
    dialogY_ = position ? static_cast<std::int16_t>(position->second) : 0;
}
