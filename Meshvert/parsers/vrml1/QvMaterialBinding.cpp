/*
 * Builds a node with a single enumeration field, whose eight names stand for 0 to 7 in the class's
 * table.
 */
#include "Meshvert/parsers/vrml1/QvMaterialBinding.h"

namespace meshvert {

QvFieldTable QvMaterialBinding::classFields_;

QvMaterialBinding::QvMaterialBinding() : QvNode(QvNodeType::MaterialBinding, true) {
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
    // 0 is the number entered for DEFAULT above; a new default must be one of the listed numbers.
    value.value = 0;
}

} // namespace meshvert
