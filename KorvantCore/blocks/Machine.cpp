/*
 * Creates, clones, saves and reads the multi-place machine. Factory and cloneObject share one
 * constructor, which builds the grid carrier for a fresh object only. The node's keys are the
 * whole content of a saved block, as the machine adds none of its own.
 */
#include "KorvantCore/blocks/Machine.h"

#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string>

XQHRuntimeClass Machine::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "Machine",
                                              sizeof(Machine)};
const ClassFactory::Registration Machine::factory = {
    "Machine", "Machine", [](int mode) -> NwObj* { return new Machine(nullptr, mode); }};

Machine::Machine(Machine* templateObject, int mode) : FramedBlock(templateObject, mode) {
    if (templateObject || mode == modeCopy)
        return;
    auto carrier = std::make_unique<ArrayCarrier>(*this, nullptr, modeNewClass);
    std::string error;
    carrier->setDimensions(2, 2, error);
    // The grid is sized before this line because the move leaves the local pointer empty.
    setCarrier(std::move(carrier));
    setName(ClassKeywords::displayName(ClassKeywords::machineName).c_str(), 4);
}

const XQHRuntimeClass* Machine::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Machine::cloneObject(int mode) {
    return new Machine(this, mode);
}

bool Machine::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("Machine");
    if (!Node::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Machine::readFrom(ObjFileReader& reader) {
    // The callback claims no keyword, matching writeTo, which adds none.
    return BlockFrame::readBlock(*this, reader, [](const char*) { return false; });
}
