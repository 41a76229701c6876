/*
 * Ties translation to the class's shared table and starts it at zero, which moves nothing.
 */
#include "Meshvert/parsers/vrml1/QvTranslation.h"

namespace meshvert {

QvFieldTable QvTranslation::classFields_;

QvTranslation::QvTranslation() : QvNode(QvNodeType::Translation, true) {
    setUpFields(classFields_, {{"translation", translation}});
    translation.values = {0.0f, 0.0f, 0.0f};
}

} // namespace meshvert
