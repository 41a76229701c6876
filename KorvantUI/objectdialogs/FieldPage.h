// A page whose template is one column of captioned rows: inheritable edit and path fields,
// switches and lists, value texts and buttons, each row the core reaches by its id. The pages of
// the transporter's and the worker pool's dialogs are built from such rows.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class ChangeCtrl;
class CheckChCtrl;
class ComboChCtrl;
class ComboEditChCtrl;
class EditChCtrl;
class EditPushChCtrl;
class QLabel;
struct DialogTemplate;

class KORVANT_UI_API FieldPage : public CBasePropertyPage {
public:
    enum class Kind { edit, check, list, editList, value, button, path };
    struct Row {
        int id;
        Kind kind;
        // The caption left of the control; a switch and a button carry it themselves.
        const char16_t* caption;
        // The action a button sends to the core; for a path row the kind of control method it
        // names (0: any object); 0 for other rows.
        int action = 0;
        // The unit right of an edit field, a text of its own id; none when null.
        const char16_t* unit = nullptr;
        int unitId = 0;
        // The row stands on the line of the row before, which the page shows instead of it.
        bool sharesLine = false;
    };

    // A caption carries the id of its row plus this.
    static constexpr int captionOffset = 20000;

    // The template of one column of the rows, made once per id; pages that make their
    // controls themselves are laid out by it too.
    static const DialogTemplate& layoutFor(int templateId, std::span<const Row> rows);

    ~FieldPage() override;
    std::optional<QColor> getTabColor() const override;

    // The control of the row, or null for another kind or id.
    EditChCtrl* edit(int id) const;
    EditPushChCtrl* path(int id) const;
    CheckChCtrl* check(int id) const;
    ComboChCtrl* list(int id) const;
    ComboEditChCtrl* editList(int id) const;
    QLabel* value(int id) const;
    // The rows with their captions and units.
    void showRows(std::initializer_list<int> ids, bool visible);
    bool isShown(int id) const;
    // The caption of a row.
    QLabel* caption(int id) const;
    // The unit text of a row, or null for a row without one.
    QLabel* unit(int id) const;

protected:
    FieldPage(int templateId, std::string_view pageClass, std::span<const Row> rows);
    bool OnInitDialog() override;

private:
    struct Made {
        int id;
        Kind kind;
        std::unique_ptr<ChangeCtrl> control;
    };
    ChangeCtrl* made(int id, Kind kind) const;

    std::string_view pageClass_;
    std::span<const Row> rows_;
    std::vector<Made> made_;
};
