/*
 * Ties four fields to the class's shared table; both wrap fields use the one word set Wrap and
 * start at 0, REPEAT.
 */
#include "Meshvert/parsers/vrml1/QvTexture2.h"

namespace meshvert {

QvFieldTable QvTexture2::classFields_;

QvTexture2::QvTexture2() : QvNode(QvNodeType::Texture2, true) {
    setUpFields(classFields_,
                {{"filename", filename}, {"image", image}, {"wrapS", wrapS}, {"wrapT", wrapT}},
                {{"Wrap", "REPEAT", 0}, {"Wrap", "CLAMP", 1}}, {{wrapS, "Wrap"}, {wrapT, "Wrap"}});
    wrapS.value = 0;
    wrapT.value = 0;
}

} // namespace meshvert
