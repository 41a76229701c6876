#include "tests/KorvantCore/blocks/DrivingPart.h"

#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/ObjFileWriter.h"

DrivingPart::DrivingPart(DrivingPart* templateObject, int mode) : Piece(templateObject, mode) {}

DrivingPart* DrivingPart::makeClass(NwObj* folder) {
    static const bool registered = [] {
        ClassFactory::add(keyword,
                          [](int mode) -> NwObj* { return new DrivingPart(nullptr, mode); });
        return true;
    }();
    (void)registered;
    auto* made = new DrivingPart(nullptr, modeDerive);
    made->setName("Part", 4);
    folder->adopt(made, false);
    return made;
}

NwObj* DrivingPart::cloneObject(int mode) {
    return new DrivingPart(this, isClass() || mode > modeDeriveClass ? mode : modeDuplicate);
}

bool DrivingPart::writeTo(ObjFileWriter& writer) {
    // Elements read back units of the built-in classes only: a unit on an element goes on as a
    // part with its motion, while the class keeps its kind for the units made after reading.
    writer.beginBlock(isClass() ? keyword : Piece::classKeyword);
    if (!MatToken::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

void DrivingPart::couple(DrivingPart& behind) {
    rear_ = &behind;
    behind.front_ = this;
    head_ = front_ == nullptr;
}
