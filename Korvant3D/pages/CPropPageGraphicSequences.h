// The "Graphic Sequences" page of a worker: the graphic groups it shows one after the other
// while walking without a part and while carrying one, each sequence its own or its origin's.
// A sequence names only groups the object still has.
#pragma once

#include "Korvant3D/pages/PropPageBase.h"
#include "KorvantUI/framework/GroupChCtrl.h"

#include <array>
#include <string>
#include <vector>

class GraphicSequenceGridCtrl;
class QPushButton;

class KORVANT_3D_API CPropPageGraphicSequences : public PropPageBase {
public:
    static constexpr int templateId = 5007;
    static constexpr std::uint32_t addPrompt = 5248;
    static constexpr std::uint32_t insertPrompt = 5249;
    enum Sequence : int { walking = 0, carrying = 1 };
    enum Button : int { addButton, insertButton, deleteButton, upButton, downButton };

    // The controls of one sequence, by their ids.
    struct SequenceIds {
        int groupId;
        int gridId;
        std::array<int, 5> buttonIds; // add, insert before, delete, up, down
        int attributeIndex;
    };
    static const std::array<SequenceIds, 2> sequenceIds;

    explicit CPropPageGraphicSequences(DlgObjProperties& host);
    ~CPropPageGraphicSequences() override;

    Kind pageKind() const override { return Kind::graphicSequences; }
    void LoadValues() override;
    void CommitValues() override;
    void OnPageActivated() override;
    QSize GetMinimumSize() const override;
    std::uint32_t GetTabColor() const override { return sequenceTab; }

    // The names of the object's graphic groups that a sequence may show: those of the dialog's
    // graphics page, else the object's own.
    std::vector<std::string> offeredNames() const;
    // The names no longer offered leave both sequences, which then become the worker's own.
    void purge();
    void onAdd(int sequence);
    void onInsertBefore(int sequence);
    void onDelete(int sequence);
    void onMove(int sequence, int step);
    void updateButtons(int sequence);

    GroupChCtrl& group(int sequence) { return parts_[static_cast<std::size_t>(sequence)].group; }
    GraphicSequenceGridCtrl* grid(int sequence) const {
        return parts_[static_cast<std::size_t>(sequence)].grid;
    }
    QPushButton* button(int sequence, Button which) const;

protected:
    bool OnInitDialog() override;

private:
    struct Part {
        GroupChCtrl group;
        GraphicSequenceGridCtrl* grid = nullptr;
    };
    Attribute* sequenceAttribute(int sequence) const;

    std::array<Part, 2> parts_;
};
