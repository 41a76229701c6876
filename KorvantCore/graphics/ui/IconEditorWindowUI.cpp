#include "KorvantCore/graphics/ui/IconEditorWindowUI.h"

#include "KorvantCore/objects/NwIcon.h"
#include "KorvantUI/framework/CIconEditorDlg.h"
#include "KorvantUI/framework/CIconEditorFrame.h"
#include "KorvantUI/framework/CIconEditorGrid.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/tooldialogs/CIconsizeDialog.h"
#include "KorvantUI/tooldialogs/CNumAniEvents.h"

#include <QColor>
#include <QColorDialog>
#include <QMdiArea>
#include <QString>

#include <optional>
#include <string>

bool IconEditorWindowUI::open() {
    NwIcon* object = ImgEditor::global().object();
    CIconEditorFrame* window = object ? ViewsIF::OpenIconEditor(object, nullptr) : nullptr;
    frame_ = window;
    return window != nullptr;
}

CIconEditorFrame* IconEditorWindowUI::frame() const {
    return static_cast<CIconEditorFrame*>(frame_.data());
}

void IconEditorWindowUI::close() {
    if (CIconEditorFrame* window = frame(); window && !window->isBeingDestroyed())
        window->closeFrame();
    frame_ = nullptr;
}

void IconEditorWindowUI::bringToTop() {
    CIconEditorFrame* window = frame();
    if (!window)
        return;
    if (QMdiArea* area = window->area())
        area->setActiveSubWindow(window);
    window->raise();
}

void IconEditorWindowUI::refresh() {
    CIconEditorFrame* window = frame();
    const ImgEditor& editor = ImgEditor::global();
    NwIcon* object = editor.object();
    if (!window || !object)
        return;
    window->setStateWord(editor.flags());
    window->setTool(editor.tool());
    CIconEditorDlg& dialog = window->dialog();
    dialog.setIconName(QString::fromStdString(editor.typedName()),
                       !(editor.flags() & ImgEditor::imageInherited));
    dialog.setIconNumber(editor.index() + 1, object->icons().count());
    dialog.setCurrent(object->icons().current() == editor.index(),
                      object->icons().currentLocal() || !object->origin());
    dialog.setGridAreaSize(editor.canvasWidth(), editor.canvasHeight());
    if (std::optional<std::string> path = object->getPath())
        window->setFrameTitle(QString::fromStdString(*path));
    dialog.repaintSurfaces();
}

bool IconEditorWindowUI::askIconSize(IconSizeQuestion& question) {
    CIconsizeDialog dialog(frame(), question.editable);
    dialog.SetValues(question.width, question.height, question.factor,
                     QString::fromStdString(question.unit));
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    dialog.GetValues(question.width, question.height);
    return true;
}

bool IconEditorWindowUI::askAnimationEvents(int& number, bool& own) {
    CNumAniEvents dialog(frame());
    dialog.setValue(number, own);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    number = dialog.getValue();
    own = dialog.getChanged();
    return true;
}

bool IconEditorWindowUI::chooseColor(std::uint32_t& color) {
    // Colour values hold red in the lowest byte.
    const QColor chosen = QColorDialog::getColor(
        QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), frame());
    if (!chosen.isValid())
        return false;
    color = static_cast<std::uint32_t>(chosen.red()) |
            static_cast<std::uint32_t>(chosen.green()) << 8 |
            static_cast<std::uint32_t>(chosen.blue()) << 16;
    return true;
}

void IconEditorWindowUI::showInfo(const std::string& text) {
    if (CIconEditorFrame* window = frame())
        window->dialog().setInfoText(QString::fromStdString(text));
}

void IconEditorWindowUI::install() {
    static IconEditorWindowUI window;
    IconEditorWindow::install(&window);
}
