// The "WinState" block of a model file: the windows that were open when it was saved and their
// places, read back for the windows to be reopened after the load. A process without windows
// writes an empty block.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API WinState {
public:
    enum Kind : std::int32_t {
        normalWindow = 1,
        dialogWindow = 2,
        eventDebuggerWindow = 3,
        minimizedWindow = 4,
        maximizedWindow = 5,
        listWindow = 10,
    };
    struct Entry {
        std::uint32_t object = 0; // the object's number in the file
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t scrollX = 0;
        std::int32_t scrollY = 0;
        Kind kind = normalWindow;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static void write(ObjFileWriter& writer);
    // Reads the block when it comes next. Windows placed beyond every monitor (other than
    // normal and minimised ones, which the main window holds) come back at
    // (|left| mod 700, |top| mod 500).
    static void read(ObjFileReader& reader);
    // What the last block read held, until the next one is read.
    static const std::vector<Entry>& entries();
    static const std::vector<std::int32_t>& tabOrder();
    static bool started3D();
};
