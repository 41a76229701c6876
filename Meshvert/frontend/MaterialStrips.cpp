/*
 * Creates a tri-strip set and gives it a material filled from the info; if no material can be
 * made, the set is returned without one.
 */
#include "Meshvert/frontend/MaterialStrips.h"

#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkShape.h"

namespace meshvert {

MshkTriStripSet* makeMaterialStrips(const MaterialInfo& info, int colourBinding) {
    MshkTriStripSet* set = MshkEntityFactory::createTriStripSet(1, colourBinding, 0);
    if (!set)
        return nullptr;
    MshkMaterial* material = MshkEntityFactory::createMaterial();
    if (material) {
        material->setAmbient(info.ambient.data());
        material->setDiffuse(info.diffuse.data());
        material->setSpecular(info.specular.data());
        material->setEmission(info.emissive.data());
        // 0.2 becomes 25.4 and 1.0 becomes 127, while 1.5 stays 1.5.
        material->setShininess(info.shininess > 1.0f ? info.shininess : info.shininess * 127.0f);
        set->setMaterial(material);
        // Gives up the reference from createMaterial now that the set has the material.
        material->unref();
    }
    return set;
}

} // namespace meshvert
