// A button of the ribbon: large (image above its label) or small (image beside it), split
// (command and menu part), a pure drop-down, or with a menu that a provider supplies as it
// opens. Its tool tip resolves the generic commands through the core's mapping to the active
// window and adds the key tips and the keyboard shortcut; a double click runs the command twice.
#pragma once

#include <QToolButton>

struct RibbonAcceleratorList;
struct RibbonElement;
class RibbonMenuProvider;

class CRibbonButton : public QToolButton {
public:
    CRibbonButton(RibbonElement& element, bool large, QWidget* parent = nullptr);

    RibbonElement& element() const { return element_; }
    unsigned menuCommand() const { return menuCommand_; }
    // A provider of the menu of `command`; null removes it.
    void attachMenuProvider(unsigned command, RibbonMenuProvider* provider);
    // The provider's menu attached; false without provider, command or menu.
    bool RefreshMenuFromProvider();
    // The tool tip as the ribbon shows it now.
    QString GetToolTipText();
    // The shortcuts of the button's command (mapped for the generic ones), each given the
    // button's own command; true when there is one.
    bool CollectAccelerators(RibbonAcceleratorList& list) const;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    RibbonElement& element_;
    unsigned menuCommand_ = 0;
    RibbonMenuProvider* menuProvider_ = nullptr;
};
