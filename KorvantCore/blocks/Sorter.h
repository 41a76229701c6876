// The sorter station: a one-place carrier of capacity 4 holding a sorter element, and the sort
// settings the element reads: the direction, when keys are evaluated, the criterion, the
// property code and the user-defined attribute used as key. Each setting is inherited from the
// origin until it is set here.
#pragma once

#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/blocks/FramedBlock.h"
#include "KorvantCore/blocks/SorterPage.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/ZYQ_TableString.h"

#include <cstdint>
#include <memory>

class PathVar;
class PE_Sorter;
class TransientObject;
class MatToken;

class KORVANT_CORE_API Sorter : public FramedBlock<Node> {
public:
    // The predefined icon of a new object.
    static constexpr std::int32_t iconNameId = 483;
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static std::int32_t classNumber;
    static MemberTable members;
    static constexpr std::uint32_t notAssignableMessage = 8049;

    enum MemberRow : std::int32_t {
        rowOrder = 1,
        rowTimeOfSort = 2,
        rowSortCriterion = 3,
        rowSortProperty = 4,
        rowCustSortAttr = 5,
        rowSortMethod = 6,
        rowAutoFormat = 7,
        rowSort = 8,
        rowBlockingStarttime = 9,
    };
    enum Order : std::int32_t { ascending = 1, descending = 2 };
    enum Timing : std::int32_t { onEntry = 1, onSort = 2 };
    enum Criterion : std::int32_t { byEntryTime = 1, byProperty = 2, byMethod = 3 };
    static constexpr std::int32_t lengthProperty = 101;
    static constexpr std::int32_t userAttributeProperty = 600;

    // With a template, a copy in the mode; without one, a fresh sorter of capacity 4 that owns
    // its settings (mode 3: an empty shell for the reader, owning none).
    Sorter(Sorter* templateObject, int mode);
    ~Sorter() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // "Sorter {", the own settings, the node's keys, "}".
    bool writeTo(ObjFileWriter& writer) override;
    int readFrom(ObjFileReader& reader) override;
    // A sorter without origin owns all its settings.
    void afterLoad(int phase) override;
    // Order, time of sorting and criterion after the node's part.
    void printDocumentation(DocumentationPrinter& printer) override;
    void simReset(EventCtl& controller) override;
    // A sorter that waits counts its wait from the reset on.
    void resetStatistics(EventCtl& controller) override;
    void relocate() override;

    std::int32_t order() const { return order_; }
    std::int32_t timeOfSort() const { return timeOfSort_; }
    std::int32_t sortCriterion() const { return criterion_; }
    std::int32_t sortProperty() const { return property_; }
    const ZYQ_TableString& customAttribute() const { return customAttribute_; }
    const PathVar* sortMethod() const { return method_.get(); }
    // The sort method called for the unit, to its end; its result (owned by the caller), or
    // null when it gave none. `found` tells whether the path named a method.
    TransientObject* callSortMethod(MatToken& unit, bool& found);
    double blockingStarttime() const { return blockingStart_; }
    void setBlockingStarttime(double time) { blockingStart_ = time; }

    // The first unit cannot go on to the blocker: the sorter waits for it in the unit's stead,
    // where the unit would (on a two-lane track with the lane it is to come onto), and no unit
    // gets an event until the blocker lets the sorter go on. With the exit locked the sorter
    // waits for nothing.
    void noteBlockedBy(TolvaneObject* blocker, const MatToken& unit);
    bool waits() const { return !blockedBy_.empty(); }
    BlockedByList* blockedByList(double*& blockBegin) override;
    // Released, the sorter starts its first unit again and waits no longer.
    void moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) override;

    // Each setter owns the value and passes it to the derived sorters that do not own it.
    void setOrder(std::int32_t value);
    void setTimeOfSort(std::int32_t value);
    void setSortCriterion(std::int32_t value);
    void setSortProperty(std::int32_t code);
    void setCustomAttribute(const char* name);
    void setSortMethod(const PathVar& path);
    // The element evaluates its keys again (evaluate, or always with keys evaluated at every
    // sort) and sorts (sort, or when a key changed); the first unit is started.
    void resort(bool evaluate, bool sort);
    // The property code of a name (display name, file keyword or fixed alternative); 0 for none.
    static std::int32_t propertyCodeByName(const char* name);
    static const char* propertyName(std::int32_t code);
    // The element of its station; null while it has none.
    PE_Sorter* element() const;

    // An action of the sorter's dialog on its attribute page: -3 fills it, -2 takes the order,
    // the time of sorting and the criterion where the page changed them (else the origin's),
    // the property or the method of the criterion, and sorts as the changes ask; 1 sorts now.
    static constexpr int dialogSort = 1;
    void onDialogEvent(int code, SorterPage& page);
    // The page's property group changed: the selection in the group left is kept for its
    // return, and the new group's codes are listed with the selection kept for it.
    void onPropertyGroupChanged(SorterPage& page) const;

    bool accessMember(MemberAccess& request) override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::unique_ptr<MemberList> memberTable() override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;

    bool usesExitStrategy() const override { return true; }

private:
    enum OwnFlag : std::uint8_t {
        ownOrder = 0x01,
        ownTiming = 0x02,
        ownCriterion = 0x04,
        ownProperty = 0x08,
        ownAttribute = 0x10,
        ownMethod = 0x20,
        ownAll = 0x3f,
    };
    // Stores the setting here and in every derived sorter that does not own it.
    template <class Apply> void propagate(std::uint8_t flag, const Apply& apply);
    bool accessOwnMember(std::int32_t id, MemberAccess& request);
    bool readOwnKey(const char* keyword, ObjFileReader& reader);
    void fillPage(SorterPage& page) const;
    // Whether the sorter must evaluate its keys (evaluate) or sort (sort) for what it took.
    void applyPage(const SorterPage& page, bool& evaluate, bool& sort);
    // Own when the page changed it or there is no origin; whether the value changed.
    bool takeChoice(const SorterPage& page, SorterPage::Choice which, std::int32_t Sorter::*field,
                    std::uint8_t flag, std::int32_t highest);

    std::uint8_t own_ = ownAll;
    std::int32_t order_ = ascending;
    std::int32_t timeOfSort_ = onEntry;
    std::int32_t criterion_ = byEntryTime;
    std::int32_t property_ = lengthProperty;
    ZYQ_TableString customAttribute_;
    // Owned while the own flag says so, else shared with the origin.
    std::shared_ptr<PathVar> method_;
    double blockingStart_ = -1;
    BlockedByList blockedBy_;
    // The format of the file read, for the check of the blocked-by list after loading.
    std::int64_t readFormat_ = 0;
};

// Defined here, as the dialog events store their settings through it too.
template <class Apply> void Sorter::propagate(std::uint8_t flag, const Apply& apply) {
    apply(*this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (NwObj* derived = derivativeAt(i); derived->isKindOf(Class()))
            if (auto* sorter = static_cast<Sorter*>(derived); !(sorter->own_ & flag))
                sorter->propagate(flag, apply);
}
