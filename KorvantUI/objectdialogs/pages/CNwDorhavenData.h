// The "Connection" page of a Dorhaven interface object's dialog: the addresses of the server
// and of its web client, the application interface type and the login; the password field
// shows masking characters only.
#pragma once

#include "KorvantUI/framework/CBaseEdit.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class KORVANT_UI_API CNwDorhavenData : public CBasePropertyPage {
public:
    static constexpr int templateId = 1553;
    static constexpr int serverUrlId = 2522;
    static constexpr int webClientUrlId = 2659;
    static constexpr int interfaceTypeId = 2517;
    static constexpr int userNameId = 2523;
    static constexpr int passwordId = 2524;

    CNwDorhavenData();

    CBaseEdit serverUrl;
    CBaseEdit webClientUrl;
    CBaseEdit interfaceType;
    CBaseEdit userName;
    CBaseEdit password;

protected:
    bool OnInitDialog() override;
};
