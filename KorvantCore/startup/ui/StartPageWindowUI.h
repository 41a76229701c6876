// The start page the core's model handling opens and closes: the library's tiles window. At a
// model's close the browser windows close with it, but for the start page's own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/StartPageWindow.h"

class KORVANT_CORE_API StartPageWindowUI final : public StartPageWindow {
public:
    void open() override;
    void close() override;

    // The start page the core reaches from now on.
    static void install();
};
