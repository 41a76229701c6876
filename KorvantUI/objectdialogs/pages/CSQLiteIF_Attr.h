// The "Attributes" page of an SQLite interface's dialog: the inheritable file name with its
// browse button, the command that edits the named statements and the one that deletes the
// file.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CSQLiteIF_Attr : public CBasePropertyPage {
public:
    static constexpr int templateId = 1048;
    static constexpr int fileNameId = 2182;
    static constexpr int statementsId = 3879;
    static constexpr int deleteFileId = 2180;
    // The actions of "Statements" and "Delete File".
    static constexpr int editStatements = 2;
    static constexpr int deleteFile = 3;

    CSQLiteIF_Attr();

    bool OnCommand(int command) override;

    EditChCtrl fileName;

protected:
    bool OnInitDialog() override;
};
