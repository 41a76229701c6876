// The icon editor's window: an MDI child of the main window made by the user-interface
// library's opener, filled from the editor whenever its icon or state changes.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/ImgEditor.h"

#include <QPointer>

class CIconEditorFrame;

class KORVANT_CORE_API IconEditorWindowUI final : public IconEditorWindow {
public:
    bool open() override;
    void close() override;
    void bringToTop() override;
    void refresh() override;
    bool askIconSize(IconSizeQuestion& question) override;
    bool askAnimationEvents(int& number, bool& own) override;
    bool chooseColor(std::uint32_t& color) override;
    void showInfo(const std::string& text) override;

    // The open window, or null.
    CIconEditorFrame* frame() const;

    // The icon editor's window from now on.
    static void install();

private:
    QPointer<QObject> frame_;
};
