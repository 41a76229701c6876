// The configuration blocks "Filter" and "Metadata": property-filter keys, layers to switch on
// or off with the active-layer list computed from them, the file-name cleanse characters, and
// the properties to stamp on parts and assemblies. Lists grow with every file read.
#pragma once

#include "Meshvert/frontend/Text.h"

#include <cstdint>
#include <vector>

namespace meshvert {

class BlockFile;
class FieldValue;

class FilterMetadataBlocks {
public:
    struct LayerEntry {
        Text text;
        // +1 for layerON, -1 for layerOFF.
        int kind;
    };

    // Name and value lists in step; the last name has no value while a pair is pending.
    struct PropertyList {
        std::vector<Text> names;
        std::vector<Text> values;
        bool balanced() const { return names.size() == values.size(); }
    };

    // Declares both blocks, their values going to this object.
    void declare(BlockFile& file);

    // Computes the active layers of a source with layerCount layers and its own layers.
    int initCADLayers(int layerCount, const std::int32_t* cadLayers, int cadLayerCount);
    // Null, after a message on standard error, before initCADLayers.
    const std::int32_t* getActiveLayerList() const;

    const std::vector<Text>& metadataKeys() const { return metadataKeys_; }
    const std::vector<LayerEntry>& layerEntries() const { return layerEntries_; }
    const Text& filenameSanitizeSet() const { return sanitizeSet_; }
    const Text& filenameSanitizeSetAdd() const { return sanitizeSetAdd_; }
    const Text& filenameSanitizeSetDelete() const { return sanitizeSetDelete_; }
    const PropertyList& partProperties() const { return partProperties_; }
    const PropertyList& assemblyProperties() const { return assemblyProperties_; }
    int numLayers() const { return numLayers_; }
    const std::vector<std::int32_t>& activeLayers() const { return activeLayers_; }

    static int onFilterKey(void* blocks, void* handle, const Text* key, FieldValue* value);
    static int onMetadataKey(void* blocks, void* handle, const Text* key, FieldValue* value);

private:
    void takeFilterKey(const char* key, const char* text);
    void takeMetadataKey(const char* key, const char* text);
    // The numbers of a list such as "1,3-4,CAD", at most numLayers of them.
    std::vector<std::int32_t> parseLayerList(const char* text) const;
    void applyLayerEntry(const LayerEntry& entry);

    std::vector<Text> metadataKeys_;
    std::vector<LayerEntry> layerEntries_;
    Text sanitizeSet_;
    Text sanitizeSetAdd_;
    Text sanitizeSetDelete_;
    PropertyList partProperties_;
    PropertyList assemblyProperties_;
    int numLayers_ = 0;
    std::vector<std::int32_t> cadLayers_;
    std::vector<std::int32_t> activeLayers_;
};

} // namespace meshvert
