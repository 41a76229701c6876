#include "KorvantCore/graphics/ui/IconEditorWindowUI.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/graphics/ui/CAniPntWnd.h"
#include "KorvantCore/graphics/ui/COverviewWnd.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantUI/framework/CIconEditorDlg.h"
#include "KorvantUI/framework/CIconEditorFrame.h"
#include "KorvantUI/framework/CIconEditorGrid.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/tooldialogs/CIconsizeDialog.h"
#include "KorvantUI/tooldialogs/CInheritanceAnimationDialog.h"
#include "KorvantUI/tooldialogs/CNumAniEvents.h"

#include <QColor>
#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QString>
#include <QToolTip>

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
    // The overview goes with the editor.
    delete overview();
    closeAnimationPoints();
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
    if (COverviewWnd* icons = overview())
        icons->update();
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

void IconEditorWindowUI::setCursor(Cursor cursor) {
    CIconEditorFrame* window = frame();
    if (!window)
        return;
    CIconEditorGrid& grid = window->dialog().grid();
    switch (cursor) {
    case Cursor::fill:
        grid.setCursor(Qt::PointingHandCursor);
        break;
    case Cursor::area:
        grid.setCursor(Qt::SizeAllCursor);
        break;
    case Cursor::pick:
        grid.setCursor(Qt::WhatsThisCursor);
        break;
    case Cursor::standard:
        grid.unsetCursor();
        break;
    }
}

void IconEditorWindowUI::repaintCanvas() {
    if (CIconEditorFrame* window = frame())
        window->dialog().grid().update();
}

void IconEditorWindowUI::showToolTip(const std::string& text) {
    CIconEditorFrame* window = frame();
    if (!window)
        return;
    if (text.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), QString::fromStdString(text), &window->dialog().grid());
}

bool IconEditorWindowUI::askAnimationEvents(int& events, bool& own) {
    CNumAniEvents dialog(frame());
    dialog.setValue(events, own);
    if (dialog.DoModal() != QDialog::Accepted)
        return false;
    events = dialog.getValue();
    own = dialog.getChanged();
    return true;
}

bool IconEditorWindowUI::showsAnimationNumbers() const {
    return CIconEditorFrame::s_aniNumbersChecked;
}

COverviewWnd* IconEditorWindowUI::overview() const {
    return static_cast<COverviewWnd*>(overview_.data());
}

void IconEditorWindowUI::showOverview() {
    CIconEditorFrame* window = frame();
    if (!window)
        return;
    COverviewWnd* icons = overview();
    if (!icons) {
        icons = new COverviewWnd(*window);
        overview_ = icons;
    }
    icons->show();
    icons->raise();
}

void IconEditorWindowUI::askInheritedStructures(bool linkColumn) {
    CInheritanceAnimationDialog dialog(frame(), linkColumn);
    dialog.DoModal();
}

IconEditorWindow::ScreenSize IconEditorWindowUI::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

CAniPntWnd* IconEditorWindowUI::animationPoints() const {
    return static_cast<CAniPntWnd*>(animationPoints_.data());
}

bool IconEditorWindowUI::showAnimationPoints() {
    closeAnimationPoints();
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    auto* points = new CAniPntWnd(shell ? shell->mainWindow() : nullptr);
    animationPoints_ = points;
    points->show();
    points->raise();
    return true;
}

void IconEditorWindowUI::closeAnimationPoints() {
    // Closing deletes it later, so that a click of its own may close it.
    if (CAniPntWnd* points = animationPoints())
        points->close();
    animationPoints_ = nullptr;
}

void IconEditorWindowUI::install() {
    static IconEditorWindowUI window;
    IconEditorWindow::install(&window);
}
