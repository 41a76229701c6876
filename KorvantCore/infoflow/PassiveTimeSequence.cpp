#include "KorvantCore/infoflow/PassiveTimeSequence.h"

#include "KorvantCore/infoflow/PassiveTimeSequenceWindows.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/tableedit/PassiveTimeSequenceEditor.h"

XQHRuntimeClass PassiveTimeSequence::myXQHRuntimeClass = {
    &TimeSequence::myXQHRuntimeClass, 0, 0, "PassiveTimeSequence", sizeof(PassiveTimeSequence)};
std::int32_t PassiveTimeSequence::classNumber = 0;

const ListFactory::Registration PassiveTimeSequence::factory{
    "passiveTimeSequ", [](NwObj*) -> TolvaneObject* { return PassiveTimeSequence::createEmpty(); }};

PassiveTimeSequence::PassiveTimeSequence(const PassiveTimeSequence* prototype, int creationMode)
    : TimeSequence(prototype, creationMode) {}

PassiveTimeSequence::~PassiveTimeSequence() {
    if (PassiveTimeSequenceWindows* windows = PassiveTimeSequenceWindows::installed())
        windows->closeDialog(*this);
}

const XQHRuntimeClass* PassiveTimeSequence::getClass() const {
    return &myXQHRuntimeClass;
}

PassiveTimeSequence* PassiveTimeSequence::createEmpty() {
    return new PassiveTimeSequence(nullptr, shell);
}

int PassiveTimeSequence::readFrom(ObjFileReader& reader) {
    while (reader.nextBlockKeyword())
        TimeSequence::readFrom(reader);
    return reader.textEnded() ? 0 : 1;
}

bool PassiveTimeSequence::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword());
    const bool written = TimeSequence::writeTo(writer);
    writer.endBlock();
    return written;
}

ListEditor* PassiveTimeSequence::createEditor() {
    return new PassiveTimeSequenceEditor(*this);
}

bool PassiveTimeSequence::openWindow() {
    if (PassiveTimeSequenceWindows* windows = PassiveTimeSequenceWindows::installed())
        return windows->openDialog(*this);
    return List::openWindow();
}
