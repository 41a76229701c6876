// The find and replace dialog of the method editor, one per process: a find text, in replace
// mode a replacement text, each with a history shared by every dialog of the process, the
// options match case, whole word (not with a regular expression), regular expression and the
// direction. Its buttons hand their command and the editor it serves to a callback: find next,
// mark all (find mode) or replace, replace all. For replacing in the methods the object search
// found it shows only the texts, the options and Replace All, which closes it with OK for its
// creator to read. The "->" button appends a piece of regular-expression syntax to the find text.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class KORVANT_UI_API CFind_Dialog : public QDialog {
public:
    using Callback = std::function<void(unsigned command, QWidget* editor)>;
    enum Mode : int { findMode = 0, replaceMode = 1, replaceInMethodsMode = 2 };
    static constexpr unsigned findNextCommand = 23;
    static constexpr unsigned markAllCommand = 24;
    static constexpr unsigned replaceCommand = 253;
    static constexpr unsigned replaceAllCommand = 254;
    static constexpr std::size_t historySize = 30;

    CFind_Dialog(QWidget* parent, Callback callback, QWidget* editor, int mode);

    // The process's dialog; null while there is none. create destroys the one there is.
    static CFind_Dialog* instance() { return s_instance; }
    static CFind_Dialog* create(Callback callback, QWidget* editor, int mode);
    static void destroy();

    void SetValues(bool matchCase, bool wholeWord, bool regularExpression, bool down);
    void GetValues(std::u16string& find, std::u16string& replaceBy, bool& matchCase,
                   bool& wholeWord, bool& regularExpression, bool& down) const;
    void GetValues(bool& matchCase, bool& wholeWord, bool& regularExpression, bool& down) const;
    // A text already in the history becomes the last used one where it stands (false); a new
    // one goes first, pushing the oldest of 30 out (true). The last used one fills the find box
    // of the next dialog.
    static bool SetSearchString(const std::u16string& text);
    static bool SetReplaceString(const std::u16string& text);
    static const std::vector<std::u16string>& history() { return s_searches.texts; }
    // Shown in the find box when the dialog opens.
    void setFindText(const std::u16string& text);
    int mode() const { return mode_; }
    QWidget* editor() const { return editor_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The texts go into their histories before every command.
    void readTexts();
    void send(unsigned command);
    void pickExpression();

    struct History {
        std::vector<std::u16string> texts;
        std::size_t last = 0;
        bool add(const std::u16string& text);
        std::u16string lastUsed() const { return last < texts.size() ? texts[last] : u""; }
    };
    static void fill(QComboBox& box, const History& history);

    static CFind_Dialog* s_instance;
    static History s_searches;
    static History s_replacements;

    Callback callback_;
    QPointer<QWidget> editor_;
    int mode_;
    std::u16string findText_;
    QComboBox* find_;
    QComboBox* replaceBy_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QCheckBox* regularExpression_;
    QRadioButton* up_;
    QRadioButton* down_;
    QPushButton* expression_;
};
