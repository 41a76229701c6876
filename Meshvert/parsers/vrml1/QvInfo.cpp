/*
 * Registers the text field and fills in a placeholder that stands until a file supplies a text.
 */
#include "Meshvert/parsers/vrml1/QvInfo.h"

namespace meshvert {

QvFieldTable QvInfo::classFields_;

QvInfo::QvInfo() : QvNode(QvNodeType::Info, true) {
    setUpFields(classFields_, {{"string", string}});
    string.value.assign("<Undefined info>");
}

} // namespace meshvert
