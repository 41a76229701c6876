// The body of an attribute block in the keyword text of the 3D part: the registered name, the
// value when the attribute owns one, and the two flags that are stored. The object writing the
// block frames it with the kind's name, " {" and "}".
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <string>

class Attribute;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_3D_API AttributeBlock {
public:
    static void write(const Attribute& attribute, ObjFileWriter& writer);
    // Into a fresh attribute that is not attached, up to and with the block's "}"; `name` gets
    // the stored name (empty without one). A block without value stands for an inherited one,
    // or with "AttrToOwnVal" for the kind's default as own value. False when the text ends
    // inside the block or the value is damaged; the reader then stops as at a format error.
    static bool read(Attribute& attribute, ObjFileReader& reader, std::string& name);
};
