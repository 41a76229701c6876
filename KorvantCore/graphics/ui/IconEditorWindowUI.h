// The icon editor's window: an MDI child of the main window made by the user-interface
// library's opener, filled from the editor whenever its icon or its state changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ImgEditor.h"

#include <QPointer>

class CAniPntWnd;
class CIconEditorFrame;
class COverviewWnd;

class KORVANT_CORE_API IconEditorWindowUI final : public IconEditorWindow {
public:
    bool open() override;
    void close() override;
    void bringToTop() override;
    void refresh() override;
    bool askIconSize(IconSizeQuestion& question) override;
    bool chooseColor(std::uint32_t& color) override;
    void showInfo(const std::string& text) override;
    void setCursor(Cursor cursor) override;
    void repaintCanvas() override;
    void showToolTip(const std::string& text) override;
    bool askAnimationEvents(int& events, bool& own) override;
    bool showsAnimationNumbers() const override;
    void showOverview() override;
    void askInheritedStructures(bool linkColumn) override;
    ScreenSize screenSize() const override;
    bool showAnimationPoints() override;
    void closeAnimationPoints() override;
    // The open overview, or null.
    COverviewWnd* overview() const;
    // The open window of the structures to link to, or null.
    CAniPntWnd* animationPoints() const;

    // The open window, or null.
    CIconEditorFrame* frame() const;

    // The icon editor's window from now on.
    static void install();

private:
    QPointer<QObject> frame_;
    QPointer<QObject> overview_;
    QPointer<QObject> animationPoints_;
};
