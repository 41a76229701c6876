/*
 * Ties four fields to the class's shared table; map takes the word NONE or POINT and starts at 0,
 * NONE.
 */
#include "Meshvert/parsers/vrml1/QvWWWAnchor.h"

namespace meshvert {

QvFieldTable QvWWWAnchor::classFields_;

QvWWWAnchor::QvWWWAnchor() : QvGroup(QvNodeType::WWWAnchor, true) {
    setUpFields(classFields_,
                {{"name", name}, {"description", description}, {"map", map}, {"target", target}},
                {{"Map", "NONE", 0}, {"Map", "POINT", 1}}, {{map, "Map"}});
    map.value = 0;
}

} // namespace meshvert
