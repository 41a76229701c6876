/*
 * Lists the one field, renderCulling, with its three words in a table shared by all separators; it
 * starts at 2, AUTO.
 */
#include "Meshvert/parsers/vrml1/QvSeparator.h"

namespace meshvert {

QvFieldTable QvSeparator::classFields_;

QvSeparator::QvSeparator() : QvGroup(QvNodeType::Separator, true) {
    setUpFields(classFields_, {{"renderCulling", renderCulling}},
                {{"CullEnabled", "ON", 1}, {"CullEnabled", "OFF", 0}, {"CullEnabled", "AUTO", 2}},
                {{renderCulling, "CullEnabled"}});
    renderCulling.value = 2;
}

} // namespace meshvert
