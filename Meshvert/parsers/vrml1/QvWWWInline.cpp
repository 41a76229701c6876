/*
 * Ties three fields to the class's shared table and starts the box size and center at zero; name
 * gets no value here.
 */
#include "Meshvert/parsers/vrml1/QvWWWInline.h"

namespace meshvert {

QvFieldTable QvWWWInline::classFields_;

QvWWWInline::QvWWWInline() : QvGroup(QvNodeType::WWWInline, true) {
    setUpFields(classFields_, {{"name", name}, {"bboxSize", bboxSize}, {"bboxCenter", bboxCenter}});
    bboxSize.values = {0.0f, 0.0f, 0.0f};
    bboxCenter.values = {0.0f, 0.0f, 0.0f};
}

} // namespace meshvert
