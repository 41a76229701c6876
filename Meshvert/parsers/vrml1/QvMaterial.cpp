/*
 * Builds a material node: the constructor ties six list fields to the class's shared table under
 * their file names, then gives each list one default entry, so a new node describes a single light
 * grey, opaque material.
 */
#include "Meshvert/parsers/vrml1/QvMaterial.h"

namespace meshvert {

QvFieldTable QvMaterial::classFields_;

QvMaterial::QvMaterial() : QvNode(QvNodeType::Material, true) {
    setUpFields(classFields_, {{"ambientColor", ambientColor},
                               {"diffuseColor", diffuseColor},
                               {"specularColor", specularColor},
                               {"emissiveColor", emissiveColor},
                               {"shininess", shininess},
                               {"transparency", transparency}});
    // A colour entry takes three numbers, so this is one colour, not three entries.
    ambientColor.assign({0.2f, 0.2f, 0.2f});
    diffuseColor.assign({0.8f, 0.8f, 0.8f});
    specularColor.assign({0.0f, 0.0f, 0.0f});
    emissiveColor.assign({0.0f, 0.0f, 0.0f});
    shininess.assign({0.2f});
    transparency.assign({0.0f});
}

} // namespace meshvert
