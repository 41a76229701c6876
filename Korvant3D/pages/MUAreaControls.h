// The "Animation area" part of the MU Animation page: whether the units stand on the object's
// area instead of its paths, and the area's plane, size, centre and the turn of the units on
// it, each as a fraction of the object's extent and as a length. Every change writes the area
// at once; Cancel puts back the area as it was before the first change.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <array>
#include <functional>
#include <map>
#include <optional>

class CNumEdit;
class GraphObject;
class QComboBox;
class QWidget;
template <class Record> class Attr;

class KORVANT_3D_API MUAreaControls {
public:
    static constexpr int areaId = 5400;
    static constexpr int settingsGroupId = 5404;
    static constexpr int orientationId = 5403;
    static constexpr int orientationList = 15;
    static constexpr int lengthId = 5371, lengthLengthId = 5372;
    static constexpr int widthId = 5342, widthLengthId = 5343;
    static constexpr std::array<int, 3> centreIds = {5323, 5326, 5329};
    static constexpr std::array<int, 3> centreLengthIds = {5324, 5327, 5330};
    static constexpr int angleId = 5393;
    static constexpr std::array<int, 3> axisIds = {5394, 5396, 5398};
    static constexpr std::array<int, 3> axisButtonIds = {5395, 5397, 5399};

    explicit MUAreaControls(QWidget& page);

    // The controls over the page's template; `switched` is told the check's state after a
    // click on it.
    void create(std::function<void(bool)> switched);
    // The area of the object, or none when its core object offers no area: the check and the
    // area's controls then stay hidden. The check's state, to show the area or the paths.
    bool load(GraphObject* object);
    // The area as the controls give it, or inherited again by the change flag.
    void commit();
    // The area as it was before the first live change.
    void cancel();
    void discardSaved() { saved_.reset(); }
    // The area changed elsewhere after a live change: the controls show it, marked as the
    // object's own.
    void changedOutside();
    // The page's group of the store form: a floor store puts the area on the floor at the top,
    // a shelf on the front wall half up; none, the form inherited again, gives back an area the
    // store and its class both use.
    void storeTypeChanged(std::optional<char> type);
    // Shows the area's controls, or hides them and the check as well when `offered` is false.
    void showControls(bool shown, bool offered);

    Attr<MUAnimationArea>* setting() const { return setting_; }
    CheckChCtrl& check() { return check_; }
    CNumEdit& edit(int id) const { return *edits_.at(id); }
    QComboBox* orientation() const;

private:
    // Runs one live change of the area, unless another runs.
    void writeLive(const std::function<void(MUAnimationArea&)>& change);
    void show(const MUAnimationArea& area, bool relative, bool lengths);
    MUAnimationArea fromControls(bool relative) const;
    void setRelative(MUAnimationArea& area) const;
    void setLengths(MUAnimationArea& area) const;
    void setTurn(MUAnimationArea& area) const;

    QWidget& page_;
    CheckChCtrl check_;
    std::map<int, CNumEdit*> edits_;
    GraphObject* object_ = nullptr;
    Attr<MUAnimationArea>* setting_ = nullptr;
    std::optional<MUAnimationArea> saved_;
};
