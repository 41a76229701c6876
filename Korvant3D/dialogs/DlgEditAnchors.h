// The editors of the anchors of a path or profile: a grid of one row a anchor, buttons that add,
// insert, delete, move and duplicate anchors, and the anchor and offset dialogs for the values.
// The anchors are the editor's own until OK or Apply writes them back to the page that opened
// it; Cancel writes nothing. Each kind of path is a subclass with its columns and dialogs.
#pragma once

#include "Korvant3D/animation/AnchorList.h"
#include "Korvant3D/dialogs/AnchorPointsOwner.h"
#include "Korvant3D/dialogs/AnchorsGridControl.h"
#include "Korvant3D/dialogs/DlgBase.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QStyle>

#include <map>
#include <type_traits>
#include <vector>

// The ids shared by every editor's template.
struct AnchorEditorIds {
    static constexpr int gridId = 5581;
    static constexpr int addId = 5582;
    static constexpr int insertId = 5583;
    static constexpr int upId = 5584;
    static constexpr int downId = 5585;
    static constexpr int duplicateId = 5586;
    static constexpr int editId = 5587;
    static constexpr int offsetId = 5588;
    static constexpr int deleteId = 5591;
};

// The list holds the working anchors, and the grid is only a picture of them: commands change the
// list, then refreshGrid redraws it. Choosing rows runs the other way, from the grid into the
// list's selection. Values come from the owner in LoadValues and return to it in ApplyValues. A
// subclass supplies the columns, the cell texts and the two value dialogs.
template <class Anchor, class Points>
class DlgEditAnchors : public DlgBase, public AnchorEditorIds {
public:
    using Owner = AnchorPointsOwner<Points>;
    using List = AnchorList<Anchor>;

    List& list() { return list_; }
    // Valid only once OnInitDialog has made the grid; before that the pointer is null.
    AnchorsGridControl& grid() const { return *grid_; }

    bool ShowsObjectInTitle() const override { return false; }
    // When the owner has no points the list keeps its anchors, and the grid is still redrawn from
    // them.
    void LoadValues() override {
        if (Points* points = owner_.editedPoints())
            loadList(*points);
        refreshGrid();
    }
    void ApplyValues() override {
        // The owner is asked for its points anew each time instead of a pointer being kept. The
        // notice follows the assignment, so the owner finds the new points in place; without
        // points there is neither.
        if (Points* points = owner_.editedPoints()) {
            *points = storeList();
            owner_.pointsWritten();
        }
    }
    // Apply writes and shows the anchors again as the page holds them.
    void OnApplyButton() override {
        DlgBase::OnApplyButton();
        LoadValues();
    }

    void onAdd() {
        list_.resize(list_.count() + 1);
        if (list_.count() > 0)
            refreshGrid();
    }
    void onInsertBefore() { refreshAfter(list_.insertBefore(list_.singleSelected())); }
    void onDelete() { refreshAfter(list_.deleteSelected()); }
    void onUp() { refreshAfter(list_.moveUp(list_.singleSelected())); }
    void onDown() {
        // A negative row, given when there is no single chosen row, stops here and counts as no
        // change.
        const auto row = list_.singleSelected();
        refreshAfter(row >= 0 && list_.moveDown(row));
    }
    void onDuplicate() { refreshAfter(list_.duplicate(list_.singleSelected())); }
    void onEditValues() {
        const auto row = list_.singleSelected();
        // The row must be tested before the cast, since -1 as an unsigned index would reach far
        // outside the anchors. A double click in the grid lands here too. A dialog that returns
        // false skips both the recomputation and the redraw.
        if (!list_.contains(row) || !editAnchor(list_.anchors()[static_cast<std::size_t>(row)]))
            return;
        list_.recompute();
        refreshGrid();
    }
    void onAddOffset() {
        if (!addOffset(list_.selectedAnchors()))
            return;
        // Values the list derives from the anchors are brought up to date before the grid reads
        // them.
        list_.recompute();
        refreshGrid();
    }

    // The grid anew from the list, the chosen rows chosen again.
    void refreshGrid() {
        // Filling the grid and choosing rows fire the selection signal. If it were followed, a
        // half-restored selection would overwrite the list's: with rows 4 and 1 chosen, restoring
        // 4 would find 1 not yet chosen and drop it, while the loop below is still walking that
        // selection.
        tracking_ = false;
        std::vector<QStringList> rows;
        for (const Anchor& anchor : list_.anchors())
            rows.push_back(cells(anchor));
        grid_->showRows(rows);
        // Select without clearing adds to the rows already restored, and the Rows flag extends
        // each to its full width, which isRowSelected needs in order to report it.
        for (auto row : list_.selection())
            grid_->selectionModel()->select(grid_->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
        tracking_ = true;
        // Called directly because the signals that would normally do it were ignored above.
        enableButtons();
    }

protected:
    // With alwaysEnabled the insert, move, duplicate and delete buttons stay on whatever is
    // chosen. The owner is kept by reference and must outlive the dialog.
    DlgEditAnchors(int templateId, const QString& caption, QWidget* parent, Owner& owner,
                   bool alwaysEnabled)
        : DlgBase(templateId, false, parent), owner_(owner), alwaysEnabled_(alwaysEnabled) {
        setWindowTitle(caption);
        setSizeGripEnabled(true);
    }

    virtual std::vector<AnchorsGridControl::Column> columns() const = 0;
    virtual int headerLines() const { return 1; }
    virtual QStringList cells(const Anchor& anchor) const = 0;
    // Edits the anchor in place and returns whether to go on with it. The reference leads into the
    // list, so an override must not add or remove anchors while using it.
    virtual bool editAnchor(Anchor& anchor) = 0;
    virtual bool addOffset(const std::vector<Anchor*>& anchors) = 0;
    // Enabling of the buttons beyond the family's, by the number of chosen rows.
    virtual void enableOwnButtons(std::size_t) {}

    // The order matters: the grid takes the placeholder's place and id, gets its columns, is
    // entered in the remembered layout and only then receives rows. The virtual columns and
    // headerLines are called here and not in the constructor, where the subclass's overrides would
    // not yet be reached.
    void OnInitDialog() override {
        DlgBase::OnInitDialog();
        grid_ = new AnchorsGridControl(this);
        // The template only reserves the grid's rectangle. The placeholder is deleted before its
        // id passes to the grid, so that a later lookup of gridId, as in rememberLayout, meets
        // just one control.
        if (QWidget* placeholder = control(gridId)) {
            grid_->setGeometry(placeholder->geometry());
            delete placeholder;
        }
        DialogTemplates::setControlId(*grid_, gridId);
        grid_->setUpColumns(columns(), headerLines());
        grid_->show();
        QObject::connect(grid_, &QTableWidget::itemSelectionChanged, this,
                         [this] { followGridSelection(); });
        QObject::connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { onEditValues(); });
        connectButton(addId, [this] { onAdd(); });
        connectButton(insertId, [this] { onInsertBefore(); });
        connectButton(deleteId, [this] { onDelete(); });
        connectButton(upId, [this] { onUp(); });
        connectButton(downId, [this] { onDown(); });
        connectButton(duplicateId, [this] { onDuplicate(); });
        connectButton(editId, [this] { onEditValues(); });
        connectButton(offsetId, [this] { onAddOffset(); });
        if (auto* up = button(upId))
            up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
        if (auto* down = button(downId))
            down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        rememberLayout();
        LoadValues();
    }

    template <class Command> void connectButton(int id, Command command) {
        // Buttons a template does not have are skipped, so subclasses may leave some out. Using
        // the dialog as context ends the connection with it.
        if (auto* pressed = button(id))
            QObject::connect(pressed, &QAbstractButton::clicked, this, command);
    }

    // The grid grows with the dialog, the buttons beside it move across, those under it move
    // down, OK, Cancel and Apply both.
    void resizeEvent(QResizeEvent* event) override {
        DlgBase::resizeEvent(event);
        // Resizes that come before the layout is remembered have nothing to move.
        if (laidOut_.empty())
            return;
        // Measured from the initial size and applied to the initial rectangles, so repeated
        // resizing does not add up. From 400 by 300 to 450 by 320 the grid gains 50 in width and
        // 20 in height, Add moves 50 right, Edit 20 down, and OK moves both ways.
        const QSize grown = size() - initialSize_;
        for (const auto& [widget, place] : laidOut_) {
            QRect rect = place.rect;
            if (place.follows == Follows::size)
                rect.setSize(rect.size() + grown);
            if (place.follows == Follows::across || place.follows == Follows::both)
                rect.translate(grown.width(), 0);
            if (place.follows == Follows::down || place.follows == Follows::both)
                rect.translate(0, grown.height());
            widget->setGeometry(rect);
        }
    }

private:
    enum class Follows { size, across, down, both };
    struct Place {
        QRect rect;
        Follows follows;
    };

    // Must run while the dialog still has its template size and after the grid has replaced the
    // placeholder. A control missing here stays where it is on every later resize.
    void rememberLayout() {
        initialSize_ = size();
        const std::pair<int, Follows> rules[] = {
            {gridId, Follows::size},         {addId, Follows::across},
            {insertId, Follows::across},     {deleteId, Follows::across},
            {upId, Follows::across},         {downId, Follows::across},
            {duplicateId, Follows::across},  {editId, Follows::down},
            {offsetId, Follows::down},       {5589, Follows::down},
            {5590, Follows::down},           {okButtonId, Follows::both},
            {cancelButtonId, Follows::both}, {applyButtonId, Follows::both},
        };
        for (const auto& [id, follows] : rules)
            if (QWidget* widget = control(id))
                laidOut_[widget] = {widget->geometry(), follows};
    }

    void refreshAfter(bool changed) {
        if (changed)
            refreshGrid();
    }

    // Rows chosen in the grid join the selection in the order chosen; rows left leave it.
    void followGridSelection() {
        if (!tracking_)
            return;
        QItemSelectionModel* model = grid_->selectionModel();
        // Compares every row with the grid instead of tracking single changes. Rows chosen in one
        // gesture are met from the top down, so choosing 2 to 4 at once adds 2, 3, 4.
        for (int row = 0; row < grid_->rowCount(); ++row) {
            if (model->isRowSelected(row, QModelIndex()))
                list_.select(row);
            else
                list_.deselect(row);
        }
        enableButtons();
    }

    // Two chosen rows enable Delete and Offset but not Edit, and Insert, Up, Down and Duplicate
    // only with alwaysEnabled_. With none chosen, Add alone is on unless that flag is set.
    void enableButtons() {
        const std::size_t chosen = list_.selection().size();
        const auto enable = [this](int id, bool on) {
            if (QWidget* button = control(id))
                button->setEnabled(on);
        };
        const bool one = chosen == 1;
        enable(addId, true);
        for (int id : {insertId, upId, downId, duplicateId})
            enable(id, alwaysEnabled_ || one);
        enable(deleteId, alwaysEnabled_ || chosen > 0);
        enable(editId, one);
        enable(offsetId, chosen > 0);
        enableOwnButtons(chosen);
    }

    void loadList(const Points& points) {
        if constexpr (std::is_same_v<Points, PolylinePoints>) {
            list_.load(points);
        } else {
            // The selection goes first, since its row numbers refer to the anchors about to be
            // removed.
            list_.clearSelection();
            list_.anchors().clear();
            for (const DCoordinate3d& point : points) {
                Anchor anchor;
                anchor.setPosition(point);
                // A profile lies in its plane.
                if constexpr (std::is_same_v<Anchor, AnchorData_Profile>)
                    anchor.z = 0;
                list_.anchors().push_back(anchor);
            }
            list_.recompute();
        }
    }
    Points storeList() const {
        if constexpr (std::is_same_v<Points, PolylinePoints>) {
            return list_.store();
        } else {
            // Only positions are written back; whatever else an anchor holds is not part of these
            // points, and loadList has it recomputed on the next load.
            Points points;
            for (const Anchor& anchor : list_.anchors())
                points.push_back(anchor.position());
            return points;
        }
    }

    Owner& owner_;
    bool alwaysEnabled_;
    List list_;
    AnchorsGridControl* grid_ = nullptr;
    // False only while refreshGrid rebuilds the rows, to keep followGridSelection from reacting.
    bool tracking_ = true;
    QSize initialSize_;
    // Holds plain widget pointers, so a control entered here must not be deleted while the dialog
    // can still be resized.
    std::map<QWidget*, Place> laidOut_;
};
