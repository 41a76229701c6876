// The windows a model has open and the "WinState" block of its file, which remembers them and
// their places. Objects enter the open-window list in the order their windows open. Windows
// this program shows (an event controller's dialog) are written from the window itself and
// reopened after a load; the others a file recorded (frame views, table editors, debugger
// windows) stay listed with their places as read and are written back unchanged, so that a
// model keeps its window layout when it passes through here.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <vector>

class Network;
class NwObj;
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

    // The object's window opened: a window this program shows when no placement is given,
    // otherwise one that is only remembered at that placement (its object number unused). An
    // object listed already keeps its place in the list.
    static void registerOpenWindow(NwObj* object, const Entry* placement = nullptr);
    static void unregisterOpenWindow(const NwObj* object);
    // The listed objects, in order of opening.
    static std::vector<NwObj*> openWindows();
    // The frame whose view lies on top of the others (neither minimised nor a dialog), or none.
    static Network* topmostFrame();
    // Closes the windows this program shows and empties the list (closing a model).
    static void closeAllObjectWindows();

    static void write(ObjFileWriter& writer);
    // Reads the block when it comes next; a file without one has no windows. Windows placed beyond
    // every monitor (other than normal and minimised ones, which the main window holds) come back
    // at
    // (|left| mod 700, |top| mod 500).
    static void read(ObjFileReader& reader);
    // After the objects of the file are read, while the reader's object numbers still resolve:
    // every entry whose object exists is listed again, and the dialogs this program shows are
    // reopened at their places (not while message boxes are off: a batch run shows no windows).
    // The entries read are freed.
    static void restoreWinState();
    // What the last file read held, until it is restored or the next one is read.
    static const std::vector<Entry>& entries();
    static const std::vector<std::int32_t>& tabOrder();
    static bool started3D();
};
