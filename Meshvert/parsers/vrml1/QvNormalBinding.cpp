/*
 * Builds a node with one enumeration field and enters its eight names, numbered 0 to 7, under
 * "Binding" in this class's own table.
 */
#include "Meshvert/parsers/vrml1/QvNormalBinding.h"

namespace meshvert {

QvFieldTable QvNormalBinding::classFields_;

QvNormalBinding::QvNormalBinding() : QvNode(QvNodeType::NormalBinding, true) {
    setUpFields(classFields_, {{"value", value}},
                {{"Binding", "DEFAULT", 0},
                 {"Binding", "OVERALL", 1},
                 {"Binding", "PER_PART", 2},
                 {"Binding", "PER_PART_INDEXED", 3},
                 {"Binding", "PER_FACE", 4},
                 {"Binding", "PER_FACE_INDEXED", 5},
                 {"Binding", "PER_VERTEX", 6},
                 {"Binding", "PER_VERTEX_INDEXED", 7}},
                {{value, "Binding"}});
    // Starts as DEFAULT, the name entered with 0 above.
    value.value = 0;
}

} // namespace meshvert
