/*
 * Registers the text style fields with their named values and sets the defaults: size 10, SERIF
 * and no style bits.
 */
#include "Meshvert/parsers/vrml1/QvFontStyle.h"

namespace meshvert {

QvFieldTable QvFontStyle::classFields_;

QvFontStyle::QvFontStyle() : QvNode(QvNodeType::FontStyle, true) {
    // Family numbers are alternatives, while Style values are bits: BOLD 1 | ITALIC 2 = 3 means
    // both.
    setUpFields(classFields_, {{"size", size}, {"family", family}, {"style", style}},
                {{"Family", "SERIF", 0},
                 {"Family", "SANS", 1},
                 {"Family", "TYPEWRITER", 2},
                 {"Style", "NONE", 0},
                 {"Style", "BOLD", 1},
                 {"Style", "ITALIC", 2}},
                {{family, "Family"}, {style, "Style"}});
    size.values = {10.0f};
    family.value = 0;
    style.value = 0;
}

} // namespace meshvert
