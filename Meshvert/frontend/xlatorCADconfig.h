// A translator's configuration: declares the keys of its configuration file ("TavrelTranslator"
// and "LOD" blocks, and whatever a derived translator adds), finds and reads the file, and
// checks every value, reporting rejected ones on standard output and keeping the previous.
#pragma once

#include "Meshvert/frontend/BlockFile.h"
#include "Meshvert/frontend/FilterMetadataBlocks.h"
#include "Meshvert/frontend/TranslatorSettings.h"

#include <optional>
#include <utility>

class MshkCADExporter;

namespace meshvert {

class xlatorCADconfig {
public:
    // The texts are kept as pointers: they must outlive the configuration.
    xlatorCADconfig(const char* sourceName, const char* cadType, const char* translatorVersion);
    xlatorCADconfig(const xlatorCADconfig&) = delete;
    xlatorCADconfig& operator=(const xlatorCADconfig&) = delete;
    // Gives up the exporter.
    virtual ~xlatorCADconfig();

    // Declaring again changes nothing.
    void declareConfigKeys();
    // 0 when a file was read without error. With no path, the first of tess<cadType>.config,
    // tess.config and the two under $TAVREL_INSTALL/etc that reads without error.
    int readConfig(const char* path);
    // Holds a counted reference on the exporter (null for none) and hands it the settings.
    void setCADExporter(MshkCADExporter* exporter);
    MshkCADExporter* exporter() const { return exporter_; }
    // Hands every setting the exporter takes to it; without one, "CADExporter is not set.".
    void applyToExporter();
    // An absent or empty text is ignored; an exporter learns it at once.
    void setOutputDirectory(const char* directory);
    void setCommonPartsPath(const char* path);
    // Puts the string values of the first installation environment key found in the registry
    // (the translator's own, the makers' common one, the viewer's) into the process
    // environment; nothing when none opens.
    static void loadRegistryEnvironment(const char* translatorName);

    const TranslatorSettings& settings() const { return settings_; }
    TranslatorSettings& settings() { return settings_; }
    BlockFile& blockFile() { return blockFile_; }
    const FilterMetadataBlocks& filterAndMetadata() const { return filterAndMetadata_; }
    FilterMetadataBlocks& filterAndMetadata() { return filterAndMetadata_; }
    const char* sourceName() const { return sourceName_; }
    const char* cadType() const { return cadType_; }
    const char* translatorVersion() const { return translatorVersion_; }

    static int onTranslatorKey(void* configuration, void* handle, const Text* key,
                               FieldValue* value);
    static int onLODKey(void* configuration, void* handle, const Text* key, FieldValue* value);

protected:
    // Lets a derived translator declare blocks of its own, after the standard ones.
    virtual void registerExtraBlocks() {}

private:
    int readOneFile(const char* path, const char* lookingFor);
    void verbose(const char* line) const;
    void takeTranslatorKey(const char* key, const FieldValue& value);
    void takeLevelValue(const char* key, float value);

    const char* sourceName_;
    const char* cadType_;
    const char* translatorVersion_;
    TranslatorSettings settings_;
    BlockFile blockFile_;
    FilterMetadataBlocks filterAndMetadata_;
    MshkCADExporter* exporter_ = nullptr;
    // The level the LOD keys set, 0-based; held from one LOD block into the next.
    std::optional<int> currentLevel_;
};

// The pattern before the first " --> " and the replacement behind it; none without an arrow.
std::optional<std::pair<Text, Text>> splitNameSanitizeMacro(const char* macro);

} // namespace meshvert
