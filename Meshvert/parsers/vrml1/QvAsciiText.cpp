/*
 * Sets up the four fields and the three justification names in a table shared by all QvAsciiText
 * nodes, then gives spacing, justification and width their defaults.
 */
#include "Meshvert/parsers/vrml1/QvAsciiText.h"

namespace meshvert {

QvFieldTable QvAsciiText::classFields_;

QvAsciiText::QvAsciiText() : QvNode(QvNodeType::AsciiText, true) {
    setUpFields(classFields_,
                {{"string", string},
                 {"spacing", spacing},
                 {"justification", justification},
                 {"width", width}},
                {{"Justification", "LEFT", 0},
                 {"Justification", "CENTER", 1},
                 {"Justification", "RIGHT", 2}},
                {{justification, "Justification"}});
    spacing.values = {1.0f};
    // The value listed for LEFT above.
    justification.value = 0;
    width.assign({0.0f});
}

} // namespace meshvert
