// The base of every page of a tabbed object dialog: the page is made from its template when
// the sheet creates it, gives its controls its font, and offers the helpers by which a page
// finds its owning dialog and its object, hands an action to the core, and marks the owner's
// creation as failed.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QWidget>

#include <optional>

class CBaseDialog;
class QAbstractButton;
class CVantrixDialog;
class NwObj;
class ObjLink;

class KORVANT_UI_API CBasePropertyPage : public QWidget {
public:
    // The button or check box of the page's template with that id, or null.
    QAbstractButton* button(int id) const;
    // A template of id 0: the page builds its controls itself.
    explicit CBasePropertyPage(int templateId);

    int templateId() const { return templateId_; }
    // Makes the page's controls once; false when that failed.
    bool createPage();
    bool isCreated() const { return created_; }
    // The colour of the page's tab; none for the sheet's own.
    virtual std::optional<QColor> getTabColor() const { return std::nullopt; }
    // A command of the owning dialog for a control of this page; true when handled.
    virtual bool OnCommand(int) { return false; }

    // The nearest object dialog among the window's ancestors, or null.
    static CVantrixDialog* findOwnerDialog(const QWidget* window);
    static ObjLink* getOwnerObjLink(const QWidget* window);
    static NwObj* getOwnerNwObj(const QWidget* window);
    // The owner's object handles the action; with onlyWhenActive only while the owner is
    // created or applying.
    static void invokeOwnerAttribute(const QWidget* page, int action, bool onlyWhenActive);
    // The owner has no window or failed to create; page handlers then do nothing.
    static bool parentCreationFailed(const QWidget* page);
    // An error beep and state -1 on the owner.
    static void setParentCreationFailure(const QWidget* page);
    // 0 marks the owner's creation as failed; whether the result is 1.
    static bool checkCreation(const QWidget* page, int result);

protected:
    // The page's set-up once its controls exist; false marks the creation as failed.
    virtual bool OnInitDialog() { return true; }
    // The control of the page's template with that id, or null.
    QWidget* control(int id) const;
    // A widget of the page's own takes the place of the template's placeholder of that id.
    void placeOver(QWidget& widget, int id);

private:
    static CBaseDialog* ownerBaseDialog(const QWidget* page);

    int templateId_;
    bool created_ = false;
};
