// The layout of a dialog as data: its size and one row a control, in dialog units (a quarter
// of the dialog font's average character width across, an eighth of its height down). A
// dialog is made from the template of its id.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QRect>

#include <cstdint>
#include <span>

class QFont;
class QWidget;

enum class DialogControlKind {
    staticText,
    edit,
    button,
    checkBox,
    comboBox,
    groupBox,
    list,
    // An inert window of the class "VantrixControl" that a change-tracking control takes over.
    placeholder,
};

struct DialogControlRow {
    int id;
    DialogControlKind kind;
    std::uint32_t textId; // 0: the literal text, if any
    int x, y, width, height;
    // What the control shows until it is filled, where no library text is named.
    const char16_t* text = nullptr;
};

struct DialogTemplate {
    int id;
    std::uint32_t captionId;
    int width, height;
    std::span<const DialogControlRow> controls;
};

class KORVANT_UI_API DialogTemplates {
public:
    // The template stays the caller's and alive while registered; a second one of an id
    // replaces the first.
    static void add(const DialogTemplate& layout);
    static void remove(int id);
    // Null when no template has the id.
    static const DialogTemplate* find(int id);

    // Dialog units of the font in pixels.
    static QRect toPixels(const QFont& font, int x, int y, int width, int height);
    // Makes the template's controls as children of the dialog, each named by its id (see
    // controlId), and sizes the dialog.
    static void build(const DialogTemplate& layout, QWidget& dialog);
    // The id a control of a template carries; 0 for any other widget.
    static int controlId(const QWidget& control);
    static void setControlId(QWidget& control, int id);
    // The control made in code, given the id, as a template's control would carry it.
    template <class Control> static Control* withControlId(Control* control, int id) {
        setControlId(*control, id);
        return control;
    }
    // The dialog's child of that id, or null.
    static QWidget* findControl(const QWidget& dialog, int id);
};
