// The one place where a drag runs over Qt: copy, move and link are offered, and the action the
// drop took comes back as its effect.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/DropEffect.h"

#include <Qt>

class QDrag;

class KORVANT_PLATFORM_API QtDrag {
public:
    // Runs the drag until it is dropped or given up; `preferred` is the action taken when the
    // target leaves the choice open (Qt::IgnoreAction: Qt's own choice).
    static DropEffect run(QDrag& drag, Qt::DropAction preferred = Qt::IgnoreAction);
    static DropEffect effectOf(Qt::DropAction action);
};
