// The icon editor's child window: it holds the view, the state word the core writes and the
// current tool, sets the tools itself and passes every other command to the core; the
// commands' states follow the state word, and a disabled command goes the common way of child
// windows. The ribbon's Edit and Animation tabs switch the editor's mode.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CViewChildFrame.h"

#include <cstdint>
#include <string>

class CIconEditorDlg;

class KORVANT_UI_API CIconEditorFrame : public CViewChildFrame {
public:
    static constexpr int s_nRibbonContextID = 5;
    static constexpr QSize minimumTrackSize{480, 430};
    // Bits of the state word.
    enum State : std::uint32_t {
        animationMode = 1u << 0,
        linkable = 1u << 1,
        hasOrigin = 1u << 2,
        transparent = 1u << 3,
        pointsPossible = 1u << 4,
        linesPossible = 1u << 5,
        eventsSettable = 1u << 7,
        zoomIn = 1u << 8,
        zoomOut = 1u << 9,
        stateIconsChoosable = 1u << 10,
        stateIcons = 1u << 11,
        stateIconsInherited = 1u << 12,
        rotationChoosable = 1u << 13,
        rotation = 1u << 14,
        rotationInherited = 1u << 15,
        orientationChoosable = 1u << 16,
        orientation = 1u << 17,
        orientationInherited = 1u << 18,
        imageInherited = 1u << 19,
        imageInheritable = 1u << 20,
    };
    static constexpr unsigned applyCommand = 34279;
    static constexpr unsigned applyAndCloseCommand = 34302;
    static constexpr unsigned aniNumbersCommand = 34307;
    static constexpr unsigned replaceColorCommand = 34314;
    // The ribbon's categories of the editor: Edit and Animation switch the mode, General takes
    // the cross tool.
    static constexpr int editCategory = 33491;
    static constexpr int animationCategory = 33500;
    static constexpr int generalCategory = 33510;
    static constexpr int generalTool = 15;
    // Animation numbers shown, in every icon editor.
    static inline bool s_aniNumbersChecked = true;

    explicit CIconEditorFrame(ObjLink* link);

    CIconEditorDlg& dialog() const { return *dialog_; }
    std::uint32_t stateWord() const { return state_; }
    void setStateWord(std::uint32_t state) { state_ = state; }
    int tool() const { return tool_; }
    void setTool(int tool) { tool_ = tool; }
    void toggleAniMode() { state_ ^= animationMode; }

    // The tool commands set the tool; Apply Changes with Shift applies and closes; the others
    // go to the core.
    bool onCommand(unsigned command, bool fromAccelerator) override;
    CommandState commandState(unsigned command) const override;
    // The name field's text, told to the core.
    void nameTyped(const std::string& name);
    // The ribbon shows the category while the window is active.
    void categoryChosen(int category);

protected:
    bool createClient() override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::uint32_t state_ = 0;
    int tool_ = 0;
    CIconEditorDlg* dialog_;
};
