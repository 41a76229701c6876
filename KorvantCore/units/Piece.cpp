#include "KorvantCore/units/Piece.h"

#include "KorvantCore/startup/ObjFileWriter.h"

XQHRuntimeClass Piece::myXQHRuntimeClass = {&MatToken::myXQHRuntimeClass, 0, 0, "Piece",
                                            sizeof(Piece)};
const ClassFactory::Registration Piece::factory = {
    classKeyword, "Piece", [](int mode) -> NwObj* { return new Piece(nullptr, mode); }};

Piece::Piece(Piece* templateObject, int mode) : MatToken(templateObject, mode) {}

Piece::Piece(Piece& templateObject, Derived derived) : MatToken(templateObject, derived) {}

const XQHRuntimeClass* Piece::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* Piece::cloneObject(int mode) {
    const int made = isClass() || mode > modeDeriveClass ? mode : modeDuplicate;
    // A class's part, as every source makes, takes the constructor that knows its mode.
    if (made == modeDerive)
        return new Piece(*this, Derived{});
    return new Piece(this, made);
}

bool Piece::writeTo(ObjFileWriter& writer) {
    writer.beginBlock(classKeyword);
    if (!MatToken::writeTo(writer))
        return false;
    writer.endBlock();
    return true;
}

int Piece::readFrom(ObjFileReader& reader) {
    return readBlockBody(reader);
}
