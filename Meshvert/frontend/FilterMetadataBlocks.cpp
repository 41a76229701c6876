/*
 * Collects the texts of two configuration blocks and works out from them which layers are active.
 * declare registers the keys and callbacks with a BlockFile, whose reading then fills the lists
 * through the static callbacks. Layer entries are only stored at that stage; initCADLayers replays
 * them in file order once the source's layers are known, and getActiveLayerList hands out the
 * result. Files must therefore be read before initCADLayers for their layer entries to count.
 */
#include "Meshvert/frontend/FilterMetadataBlocks.h"

#include "Meshvert/frontend/BlockFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace meshvert {

namespace {

constexpr const char* filterBlock = "Filter";
constexpr const char* metadataBlock = "Metadata";

// A new key needs an entry here and a branch in takeFilterKey, which drops a name it does not know
// without a message.
constexpr const char* filterKeys[] = {"MetadataKey",
                                      "layerON",
                                      "layerOFF",
                                      "GeometryType",
                                      "FilenameSanitizeSet",
                                      "FilenameSanitizeSetAdd",
                                      "FilenameSanitizeSetDelete"};
constexpr const char* metadataBlockKeys[] = {"AddToParts", "AddToAssemblies", "AddToAllNodes"};

// A whole number as the C library reads it (0 for no number), kept within the integers.
std::int32_t wholeNumber(const std::string& word) {
    const long value = std::strtol(word.c_str(), nullptr, 10);
    // The clamp matters where long is wider than 32 bits: 3000000000 becomes 2147483647 instead of
    // wrapping in the cast.
    return static_cast<std::int32_t>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// Names and values arrive as alternate texts. With lists of equal length the text starts a new
// pair as its name; otherwise it completes the pending one. "Colour" then "Red" gives one name and
// one value.
void appendPair(FilterMetadataBlocks::PropertyList& list, const char* text) {
    (list.balanced() ? list.names : list.values).emplace_back(text);
}

} // namespace

void FilterMetadataBlocks::declare(BlockFile& file) {
    file.registerSystemBlock(filterBlock);
    for (const char* key : filterKeys)
        file.registerTextToken(filterBlock, key);
    // Hands over this as a plain pointer, so the object must stay at its address for as long as
    // the file can call back.
    file.setCallbacks(filterBlock, nullptr, nullptr, onFilterKey, this);
    file.registerSystemBlock(metadataBlock);
    for (const char* key : metadataBlockKeys)
        file.registerTextToken(metadataBlock, key);
    file.setCallbacks(metadataBlock, nullptr, nullptr, onMetadataKey, this);
}

int FilterMetadataBlocks::onFilterKey(void* blocks, void*, const Text* key, FieldValue* value) {
    // A value that carries no text is ignored, and the callback still returns 1.
    if (value->text)
        static_cast<FilterMetadataBlocks*>(blocks)->takeFilterKey(key->c_str(),
                                                                  value->text->c_str());
    return 1;
}

int FilterMetadataBlocks::onMetadataKey(void* blocks, void*, const Text* key, FieldValue* value) {
    if (value->text)
        static_cast<FilterMetadataBlocks*>(blocks)->takeMetadataKey(key->c_str(),
                                                                    value->text->c_str());
    return 1;
}

// Metadata keys and layer entries add up, while each of the three sanitize texts is replaced, so
// its last value wins. layerON and layerOFF share one list because their relative order decides
// the result.
void FilterMetadataBlocks::takeFilterKey(const char* keyName, const char* text) {
    const std::string_view key = keyName;
    if (key == "MetadataKey")
        metadataKeys_.emplace_back(text);
    else if (key == "layerON" || key == "layerOFF")
        layerEntries_.push_back({Text(text), key == "layerON" ? 1 : -1});
    else if (key == "GeometryType")
        std::cerr << "Filter.GeometryType not implemented yet.  Ignoring...\n";
    else if (key == "FilenameSanitizeSet")
        sanitizeSet_ = text;
    else if (key == "FilenameSanitizeSetAdd")
        sanitizeSetAdd_ = text;
    else if (key == "FilenameSanitizeSetDelete")
        sanitizeSetDelete_ = text;
}

void FilterMetadataBlocks::takeMetadataKey(const char* keyName, const char* text) {
    const std::string_view key = keyName;
    if (key == "AddToParts") {
        appendPair(partProperties_, text);
    } else if (key == "AddToAssemblies") {
        appendPair(assemblyProperties_, text);
    } else if (key == "AddToAllNodes") {
        // Both lists must stand at the same point of a pair.
        if (partProperties_.balanced() == assemblyProperties_.balanced()) {
            appendPair(partProperties_, text);
            appendPair(assemblyProperties_, text);
        } else {
            // After a lone AddToParts name, the same text would be a value for parts but a name
            // for assemblies, so it goes to neither list.
            std::cout << "  Config file error: Metadata:AddToAll\n"
                      << "     invalid specification of <Prop, Value> for '" << text
                      << "'.  Ignoring...\n";
        }
    }
}

// With at least three layers, "1,3-4,CAD" gives 1, 3, 4. The word CAD adds nothing here, because
// applyLayerEntry brings in the source's own layers.
std::vector<std::int32_t> FilterMetadataBlocks::parseLayerList(const char* text) const {
    std::vector<std::int32_t> numbers;
    // Caps the result, so a range such as 1-2000000000 stops at the layer count. The cast needs a
    // count that is not negative; initCADLayers applies entries only when it is above 0.
    const auto full = [&] { return numbers.size() >= static_cast<std::size_t>(numLayers_); };
    Vec<Text> words;
    Text(text).split(words, ',');
    for (const Text& word : words) {
        if (full())
            break;
        const std::string w = word.c_str();
        const std::size_t hyphen = w.find('-');
        if (hyphen != std::string::npos) {
            const std::int32_t first = wholeNumber(w.substr(0, hyphen));
            const std::int32_t last = wholeNumber(w.substr(hyphen + 1));
            // Ends the whole list, keeping the numbers before it. A range without an end, such as
            // "5-", lands here, since the empty text reads as 0.
            if (last < first) {
                std::cout << "Invalid range\n";
                break;
            }
            // The 64-bit counter can step past a last of INT_MAX without overflowing.
            for (std::int64_t n = first; n <= last && !full(); ++n)
                numbers.push_back(static_cast<std::int32_t>(n));
        } else if (w != "CAD") {
            numbers.push_back(wholeNumber(w));
        }
    }
    return numbers;
}

// Rebuilds the active list for one entry: layerON replaces it, layerOFF takes layers out of it.
// With five layers, ON "1-3" gives 1, 2, 3, 0, 0, and OFF "2" after it gives 1, 3, 0, 0, 0.
void FilterMetadataBlocks::applyLayerEntry(const LayerEntry& entry) {
    const std::size_t count = static_cast<std::size_t>(numLayers_);
    const std::string_view text = entry.text.c_str();
    // Found anywhere in the text, ALL overrides the other words of the entry.
    const bool all = text.find("ALL") != std::string_view::npos;
    const bool cad = text.find("CAD") != std::string_view::npos;
    std::vector<std::int32_t> active;
    if (entry.kind > 0) {
        if (all) {
            for (int layer = 1; layer <= numLayers_; ++layer)
                active.push_back(layer);
        } else {
            if (cad)
                active = cadLayers_;
            for (const std::int32_t layer : parseLayerList(entry.text.c_str()))
                active.push_back(layer);
        }
    } else if (!all) {
        std::vector<std::int32_t> removed = cad ? cadLayers_ : std::vector<std::int32_t>{};
        for (const std::int32_t layer : parseLayerList(entry.text.c_str()))
            removed.push_back(layer);
        // Survivors keep their order and close up to the front; zeros are padding and pass
        // through.
        for (const std::int32_t layer : activeLayers_)
            if (layer == 0 || std::find(removed.begin(), removed.end(), layer) == removed.end())
                active.push_back(layer);
    }
    // Keeps the length at the layer count, padding with 0 and cutting off what CAD layers and
    // listed numbers add beyond it. Readers get the length from numLayers(), as a full list has no
    // closing 0.
    active.resize(count, 0);
    activeLayers_ = std::move(active);
}

// Copies the source's layers and starts afresh, so it may be called again for another source.
int FilterMetadataBlocks::initCADLayers(int layerCount, const std::int32_t* cadLayers,
                                        int cadLayerCount) {
    numLayers_ = layerCount;
    cadLayers_.clear();
    if (cadLayerCount > 0 && cadLayers)
        cadLayers_.assign(cadLayers, cadLayers + cadLayerCount);
    // Starting from zeros means that a layerOFF before any layerON has nothing to remove.
    activeLayers_.assign(layerCount > 0 ? static_cast<std::size_t>(layerCount) : 0, 0);
    if (layerCount > 0)
        for (const LayerEntry& entry : layerEntries_)
            applyLayerEntry(entry);
    return 1;
}

// Also null after initCADLayers with a count of 0 or less. The pointer is into activeLayers_ and
// does not outlast the next initCADLayers call.
const std::int32_t* FilterMetadataBlocks::getActiveLayerList() const {
    if (numLayers_ <= 0) {
        std::cerr << "\n\tERROR: The method xlatorCADconfig::initCADLayers() must"
                  << "\n\t       be called before calling getActiveLayerList\n";
        return nullptr;
    }
    return activeLayers_.data();
}

} // namespace meshvert
