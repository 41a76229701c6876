// The ribbon's tab of a frame's user menu, built from the definition the frame keeps: "#text"
// opens a panel named text, "#" ends one, "-" is a separator and any other caption a button
// whose command runs its entry's method in the frame. Captions may be formulas, computed with
// the frame as "?" into label, tool tip and description; a tab with such captions is built
// afresh each time it becomes the active one.
#pragma once

#include "Korvant14/CRibbonCategory.h"
#include "Korvant14/RibbonElement.h"

#include <deque>
#include <string>
#include <string_view>

class CRibbonBar;
class CRibbonPanel;
class ObjLink;
class UserRibbonDefinition;

class CUserDefinedRibbonCategory : public CRibbonCategory {
public:
    CUserDefinedRibbonCategory(CRibbonBar& ribbon, const QString& caption, int contextKind);
    ~CUserDefinedRibbonCategory() override;
    CUserDefinedRibbonCategory(const CUserDefinedRibbonCategory&) = delete;
    CUserDefinedRibbonCategory& operator=(const CUserDefinedRibbonCategory&) = delete;

    // Binds the tab to the frame (the category takes over the counted link) and its definition
    // (the frame's), names it and builds its panels; with computed captions the building waits
    // while the tab is not the active one.
    void SetDefinition(ObjLink* object, const UserRibbonDefinition* definition,
                       unsigned firstCommand);
    // The panels again from the definition, captions computed now.
    void Rebuild();
    // The panels go and the definition is let go; the frame stays bound.
    void clear();
    bool hasComputedCaptions() const;
    ObjLink* object() const { return object_; }
    unsigned firstCommand() const { return firstCommand_; }

private:
    struct Caption {
        QString label;
        QString toolTip;
        QString description;
        // The character after the label's first single "&"; none without.
        QChar mnemonic;
    };
    // The caption's text computed and split at its line feeds into label, tool tip (else the
    // method) and description.
    Caption computeCaption(std::u16string_view text, const std::string& method) const;
    // The icon of the bound object named for the label and size, else for the fallback number.
    QIcon elementIcon(const QString& label, int size, int fallback) const;
    QAction* commandAction(unsigned command, CRibbonPanel& panel) const;
    void updateName();

    CRibbonBar& ribbon_;
    ObjLink* object_ = nullptr;
    const UserRibbonDefinition* definition_ = nullptr;
    unsigned firstCommand_ = 0;
    // The records of the buttons built, which the buttons show.
    std::deque<RibbonElement> elements_;
};
