// The "Sessions" page of a socket's dialog: the peers of the open sessions, "address:port", as
// the core lists them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class QListWidget;

class KORVANT_UI_API CNwSocketSessions : public CBasePropertyPage {
public:
    static constexpr int templateId = 1442;
    static constexpr int sessionsId = 2650;

    CNwSocketSessions();

    // Null until the page is created.
    QListWidget* sessions() const;
};
