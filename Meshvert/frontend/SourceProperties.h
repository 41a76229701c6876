// The stamp a translated part or assembly carries: which translator made it from what.
#pragma once

class MshkEntity;

namespace meshvert {

struct TranslatorIdentity {
    // "CAD Source", e.g. "VRML 1.0/2.0 and Inventor".
    const char* sourceName = "";
    // "Translator Version".
    const char* translatorVersion = "";
};

// Adds "CAD Source" and then "Translator Version" to the entity; nothing for none.
void addSourceProperties(MshkEntity* entity, const TranslatorIdentity& identity);

} // namespace meshvert
