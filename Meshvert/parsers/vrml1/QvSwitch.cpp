/*
 * Sets up whichChild with -1, which is no child's index, so a new Switch selects none.
 */
#include "Meshvert/parsers/vrml1/QvSwitch.h"

namespace meshvert {

QvFieldTable QvSwitch::classFields_;

QvSwitch::QvSwitch() : QvGroup(QvNodeType::Switch, true) {
    setUpFields(classFields_, {{"whichChild", whichChild}});
    whichChild.values = {-1};
}

} // namespace meshvert
