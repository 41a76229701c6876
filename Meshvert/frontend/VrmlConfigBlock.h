// The configuration block "vrmlConfig": shading, the VRML-1 hierarchy, clean-up of VRML 2.0
// scenes, unit conversion and scaling, taken into a ConverterSettings record.
#pragma once

namespace meshvert {

class BlockFile;
class FieldValue;
class Text;
struct ConverterSettings;

// Declares the block and its keys in the file, their values going to the settings, which
// must outlive every read of the file.
void declareVrmlConfigBlock(BlockFile& file, ConverterSettings& settings);

// The block's token-value callback; the context is the ConverterSettings.
int onVrmlConfigKey(void* settings, void* handle, const Text* key, FieldValue* value);

} // namespace meshvert
