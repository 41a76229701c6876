// A single value kept in a model file: the kind number, then the value in the form of its kind.
// Numbers of every kind, booleans, texts and void are kept; other kinds (objects, lists, arrays)
// are written as void, since their holders save them in their own blocks.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class ObjFileReader;
class ObjFileWriter;
class TransientObject;

class KORVANT_CORE_API SavedValue {
public:
    static void write(ObjFileWriter& writer, const TransientObject& value);
    // The value written by `write`; an unknown kind gives void and false.
    static bool read(ObjFileReader& reader, TransientObject& value);
};
