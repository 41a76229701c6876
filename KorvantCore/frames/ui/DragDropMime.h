// Dragged objects as the window system carries them: their paths under a format of this
// process's own, so that only this process reads them as its objects, and as plain text for any
// other window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QString>

#include <memory>

class CDragDropData;
class QMimeData;

class KORVANT_CORE_API DragDropMime {
public:
    // "Vantrix NwObj" and the process's number.
    static QString objectsFormat();
    static std::unique_ptr<QMimeData> toMime(const CDragDropData& data);
    // The objects of this process's format, else those a text names; a text naming none stays
    // text.
    static CDragDropData fromMime(const QMimeData& mime);
};
