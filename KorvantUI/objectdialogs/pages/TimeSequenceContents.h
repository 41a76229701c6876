// The "Contents" page of the time-sequence dialogs: the sequence's table in the list's group
// view above a bottom band that holds "Sort" at its left and "Set Value" at its right. The
// buttons hand their actions to the dialog's object; the band keeps its height in points.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <QPointer>

class ListViewGroupe;
class ObjLink;
class QFrame;
class QPushButton;

class KORVANT_UI_API TimeSequenceContents : public CBasePropertyPage {
public:
    static constexpr int templateId = 1341;
    static constexpr int groupViewId = 2193;
    static constexpr int separatorId = 2271;
    static constexpr int sortId = 2304;
    static constexpr int setValueId = 2305;
    // The actions of the buttons.
    static constexpr int actionSetValue = 6;
    static constexpr int actionSort = 7;
    // The band's height at 96 dots an inch.
    static constexpr int bandHeight = 35;

    // The dialog's link, of which the group view holds a user.
    explicit TimeSequenceContents(ObjLink* link);

    ListViewGroupe* groupView() const;
    QPushButton* sortButton() const;
    QPushButton* setValueButton() const;
    QFrame* separator() const { return separator_; }

protected:
    bool OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();

    QPointer<ListViewGroupe> group_;
    QFrame* separator_ = nullptr;
};
