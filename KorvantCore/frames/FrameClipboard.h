// Objects of frames through the clipboard: the selection is copied (or, for a cut, moved) into the
// core's clipboard folder, whose objects' paths go onto the desktop's clipboard as text; a paste
// copies the folder's objects into a frame. What the desktop's clipboard holds decides: once
// something else was put there, the folder's objects are not what the user pastes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class Network;
class NwObj;

class KORVANT_CORE_API FrameClipboard {
public:
    // "The clipboard holds no objects of the model."
    static constexpr std::uint32_t noModelObjectsMessage = 9995;
    // "The selection contains an object, which cannot be moved. ..."
    static constexpr std::uint32_t unmovableObjectMessage = 8597;

    // The frame's selected children, from the last to the first, go into the clipboard folder
    // in place of what it held; their paths, one a line, go onto the clipboard and are
    // answered. A copy puts copies there and remembers the frame as the objects' source; a cut
    // moves the objects themselves, so that links and paths to them follow, and deletes the
    // connectors that would join them to objects left in the frame, and the objects derived
    // from them elsewhere, as in the frames derived from a class frame. A cut of a selection
    // holding an object that cannot move (a suspended method, or one with a derived object
    // whose deletion is refused) moves nothing, after a message.
    static std::string takeSelection(Network& frame, bool cut);
    // Copies of the objects go into the clipboard folder in place of what it held, their paths
    // onto the clipboard, as a copy of a selection does; the source frame, if any, is
    // remembered. The paths are answered.
    static std::string copyObjects(const std::vector<NwObj*>& objects, Network* source);
    // What the clipboard folder holds now, put there from outside a frame, is what a paste
    // takes: its paths go onto the clipboard, and no frame is its source.
    static void announce(const std::string& paths);
    // Deletes the clipboard folder's objects, from the last to the first.
    static void clear();
    // The frame the clipboard's objects were copied from; null after a cut or once it went.
    static Network* sourceFrame();
    // The frame the content came from, as a copy in 3D tells it; null forgets it.
    static void setSourceFrame(Network* frame);
    // Copies of the clipboard folder's objects go into the frame; null, after a message,
    // while the clipboard holds other text than the paths put there, and null when nothing was
    // inserted. An interactive paste selects them, and copies standing on their originals
    // move by a grid step.
    static const std::vector<NwObj*>* paste(Network& frame, bool interactive = true);
};
