/*
 * Stamps an entity with two text properties through one helper, which skips a property the toolkit
 * could not create; a null entity is left alone.
 */
#include "Meshvert/frontend/SourceProperties.h"

#include "platform/mshk/MshkEntity.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkProperty.h"

namespace meshvert {

namespace {

void addTextProperty(MshkEntity& entity, const char* key, const char* value) {
    MshkProperty* property = MshkEntityFactory::createProperty(key, MshkString(value), 1, 1);
    if (!property)
        return;
    entity.addProperty(property);
    // Drops the reference that came with creation; the property is not touched afterwards.
    property->unref();
}

} // namespace

void addSourceProperties(MshkEntity* entity, const TranslatorIdentity& identity) {
    if (!entity)
        return;
    addTextProperty(*entity, "CAD Source", identity.sourceName);
    addTextProperty(*entity, "Translator Version", identity.translatorVersion);
}

} // namespace meshvert
