#include "KorvantCore/infoflow/PassiveTimeSequence.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <cstring>

XQHRuntimeClass PassiveTimeSequence::myXQHRuntimeClass = {
    &TimeSequence::myXQHRuntimeClass, 0, 0, "PassiveTimeSequence", sizeof(PassiveTimeSequence)};
std::int32_t PassiveTimeSequence::classNumber = 0;

const ListFactory::Registration PassiveTimeSequence::factory{
    "passiveTimeSequ", [](NwObj*) -> TolvaneObject* { return PassiveTimeSequence::createEmpty(); }};

PassiveTimeSequence::PassiveTimeSequence(const PassiveTimeSequence* prototype, int creationMode)
    : TimeSequence(prototype, creationMode) {}

const XQHRuntimeClass* PassiveTimeSequence::getClass() const {
    return &myXQHRuntimeClass;
}

PassiveTimeSequence* PassiveTimeSequence::createEmpty() {
    return new PassiveTimeSequence(nullptr, shell);
}

int PassiveTimeSequence::readFrom(ObjFileReader& reader) {
    for (;;) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 1;
        if (std::strcmp(keyword, "}") == 0) {
            reader.consumeKeyword();
            return 1;
        }
        TimeSequence::readFrom(reader);
    }
}

bool PassiveTimeSequence::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword());
    const bool written = TimeSequence::writeTo(writer);
    writer.endBlock();
    return written;
}
