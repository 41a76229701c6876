// The start page: the window the program shows when it starts without a model and after a
// model was closed. Its tiles load the last model, list the recent models, open or create a
// model, show the example models and the videos, open the tutorial and the release notes of
// the help and reach the maker's web pages. Every action goes to the core through the facade.
// There is at most one start page; the core opens and closes it through the statics.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CTilesStartPages.h"
#include "KorvantUI/framework/CWinUITilesCtrl.h"

#include <QColor>
#include <QMdiSubWindow>

#include <cstdint>
#include <string>
#include <vector>

class CBrowserWindow;
class CLastLoadedModelTile;
class CWinUITile;

class KORVANT_UI_API CTilesStartWindow : public QMdiSubWindow {
public:
    // The library's texts.
    static constexpr int titleText = 1006;
    static constexpr int modelsGroupText = 1018;
    static constexpr int loadLastModelText = 1019;
    static constexpr int recentModelsText = 1026;
    static constexpr int openModelText = 34592;
    static constexpr int newModelText = 1035;
    static constexpr int gettingStartedGroupText = 1036;
    static constexpr int examplesText = 1082;
    static constexpr int videosText = 1085;
    static constexpr int tutorialText = 34644;
    static constexpr int newFeaturesText = 1106;
    static constexpr int newsText = 1107;
    // The core's texts: no address set for a web tile, the desktop cannot open an address or
    // file, a page of the help that is not installed ("%" each).
    static constexpr int noAddressMessage = 8104;
    static constexpr int cannotOpenMessage = 8105;
    static constexpr int noHelpPageMessage = 8123;

    // The tiles' numbers, which select their commands.
    enum Tile : int {
        loadLastModel = 1,
        createNewModel,
        exampleModels,
        videos,
        tutorial,
        newFeatures,
        community,
        news,
        logo,
        openModel,
    };

    static constexpr QSize minimumTrackingSize{330, 170};

    // The recent files the core hands over at start-up, newest first; may be null.
    static const std::vector<std::u16string>* m_pRecentFileList;
    static QColor s_clrBackground1;
    static QColor s_clrBackground2;
    static QColor s_clrGroup1;
    static QColor s_clrGroup2;
    static QColor s_clrGroup3;
    static QColor s_clrLabelNormal;
    static QColor s_clrLabelInteractive;

    // Shows the start page in front, making it first when there is none; it fills the main
    // window's client area when asked (no model loaded). Null without a main window.
    static CTilesStartWindow* CreateInstance(bool fillMainWindow);
    static CTilesStartWindow* GetInstance();
    static void CloseInstance();
    // The last model's tile looks at its file again.
    static void UpdateLastLoadedModelState();
    // The windows of the example-models and videos pages; null while closed.
    static CBrowserWindow* pageWindow(CTilesStartPages::Page page);
    // The shell's themed colour for the default (an invalid default asks for the theme's own:
    // invalid unless a theme gives one).
    static QColor themedColor(const QColor& defaultColor, bool background);
    // A colour given as 0x00BBGGRR.
    static QColor fromColorRef(std::uint32_t colour);
    // The library's text of the number; empty when it has none.
    static QString text(int number);

    ~CTilesStartWindow() override;

    void Close();
    // Makes a tile and adds it to the group: a plain one without path, the last model's with a
    // path, the logo's with an empty path.
    CWinUITile* AddTile(const QString& text, const QString* header, const std::u16string* path,
                        bool wide, int group, const QColor& colour);

    bool fillsMainWindow() const { return fillMainWindow_; }
    int shrinkLevel() const { return shrinkLevel_; }
    CWinUITilesCtrl& tilesCtrl() const;
    CLastLoadedModelTile* lastModelTile() const;
    // The rectangle the window takes in the main window's client area.
    QRect calcOptimalSize(const QSize& client);
    // Carries out the tile's command, as a click on it does once the event loop comes round.
    void onTileCommand(int number);
    // The pages' links; true when the link was one of theirs (the navigation is then cancelled).
    static bool followPageLink(const std::u16string& address);

protected:
    void closeEvent(QCloseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class CTilesCtrl;

    explicit CTilesStartWindow(bool fillMainWindow);
    void addTiles();
    void showPage(CTilesStartPages::Page page);
    void openRecent(std::size_t index);
    void openHelpPage(const char16_t* page);
    void openAddress(const char16_t* setting, const QString& what);
    void openFile(const std::u16string& path);
    static void setPageColours();

    bool fillMainWindow_;
    int shrinkLevel_ = 0;
    CTilesCtrl* tiles_;
    CLastLoadedModelTile* lastModel_ = nullptr;
};
