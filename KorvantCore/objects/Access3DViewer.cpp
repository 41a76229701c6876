/*
 * Answers the method language's requests to the 3D view as a whole. A request enters at
 * accessMember, which needs an installed 3D engine and a target, looks the name up in the member
 * rows, checks the arguments and hands the row's id to perform. There the engine supplies
 * rotations and profiles, while the grid setting lives in the preferences. Answers and errors
 * alike go into the request's result, and an error still counts as a handled request.
 */
#include "KorvantCore/objects/Access3DViewer.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/objects/Access3DPlacement.h"
#include "KorvantCore/objects/Access3DValues.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/MsgArg.h"

#include <array>
#include <cstring>
#include <vector>

XQHRuntimeClass Access3DViewer::myXQHRuntimeClass = {&Access3D::myXQHRuntimeClass, 0, 0,
                                                     "Access3DViewer", sizeof(Access3DViewer)};

namespace Access3DViewerMember {
// English, German and outdated names share one id, so they all end in the same case of perform.
// The first value comes from the placement's enum and the others are numbered from 187; an equal
// pair would give perform two identical case labels and would not compile.
enum Id : std::int32_t {
    outdatedCurvePrecision = Access3DPlacementMember::curvePrecision,
    closeAllWindows = 187,
    showPlainGraphics = 188,
    childrenSelection = 189,
    gridVisibleInNewWindows = 190,
    concatenateRotations = 191,
    generateEllipse = 192,
    generateRectangle = 193,
    generateHollowEllipse = 194,
    generateHollowRectangle = 195,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(outdatedCurvePrecision, "CurvePrecision", outdated, dtReal).writable().expert().in(category3D).help("basis._3D.CurvePrecision"),
    member(outdatedCurvePrecision, "Kurvengennauigkeit", outdated, dtReal).writable().expert().in(category3D).help("basis._3D.Kurvengenauigkeit"),
    member(closeAllWindows, "closeAllWindows", english, dtVoid).method().in(category3D),
    member(closeAllWindows, "schließeAlleFenster", german, dtVoid).method().in(category3D),
    member(showPlainGraphics, "ShowPlainGraphics", outdated, dtBoolean).writable().in(category3D),
    member(showPlainGraphics, "ReineGrafikenAnzeigen", outdated, dtBoolean).writable().in(category3D),
    member(childrenSelection, "ChildrenSelection", outdated, dtBoolean).writable().in(category3D),
    member(childrenSelection, "Kinderselektion", outdated, dtBoolean).writable().in(category3D),
    member(childrenSelection, "SelectionMode", outdated, dtBoolean).writable().in(category3D),
    member(childrenSelection, "Auswahlmodus", outdated, dtBoolean).writable().in(category3D),
    member(gridVisibleInNewWindows, "GridVisibleInNewWindows", english, dtBoolean).writable().expert().in(category3D),
    member(gridVisibleInNewWindows, "RasterSichtbarInNeuenFenstern", german, dtBoolean).writable().expert().in(category3D),
    member(gridVisibleInNewWindows, "InsertMode", outdated, dtBoolean).writable().expert().in(category3D).help("GridVisibleInNewWindows"),
    member(gridVisibleInNewWindows, "Einfügemodus", outdated, dtBoolean).writable().expert().in(category3D).help("RasterSichtbarInNeuenFenstern"),
    member(concatenateRotations, "concatenateRotations", english, dtArray).expert().in(category3D).args({dtArray, dtArray}, 2).help("(Rotation1:real[4], Rotation2:real[4]) -> real[4]"),
    member(concatenateRotations, "verketteDrehungen", german, dtArray).expert().in(category3D).args({dtArray, dtArray}, 2).help("(Drehung1:real[4], Drehung2:real[4]) -> real[4]"),
    member(generateEllipse, "generateEllipse", english, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength}, 4).help("(BasePoint:length[2], Width:length, Height:length, CurvePrecision:length) -> length[2,*]"),
    member(generateEllipse, "erzeugeEllipse", german, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength}, 4).help("(Basispunkt:length[2], Breite:length, Höhe:length, Kurvengenauigkeit:length) -> length[2,*]"),
    member(generateRectangle, "generateRectangle", english, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength}, 3).help("(BasePoint:length[2], Width:length, Height:length) -> length[2,*]"),
    member(generateRectangle, "erzeugeRechteck", german, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength}, 3).help("(Basispunkt:length[2], Breite:length, Höhe:length) -> length[2,*]"),
    member(generateHollowEllipse, "generateHollowEllipse", english, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength, dtLength}, 5).help("(BasePoint:length[2], Width:length, Height:length, BarThickness:length, CurvePrecision:length) -> length[2,*]"),
    member(generateHollowEllipse, "erzeugeHohleEllipse", german, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength, dtLength}, 5).help("(Basispunkt:length[2], Breite:length, Höhe:length, Balkenstärke:length, Kurvengenauigkeit:length) -> length[2,*]"),
    member(generateHollowRectangle, "generateHollowRectangle", english, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength}, 4).help("(BasePoint:length[2], Width:length, Height:length, BarThickness:length) -> length[2,*]"),
    member(generateHollowRectangle, "erzeugeHohlesRechteck", german, dtArray).expert().in(category3D).args({dtArray, dtLength, dtLength, dtLength}, 4).help("(Basispunkt:length[2], Breite:length, Höhe:length, Balkenstärke:length) -> length[2,*]"),
    endOfRows(Access3DViewer::members),
};
// clang-format on
} // namespace Access3DViewerMember

// Constant initialization makes the table ready before any constructor of a static object runs.
// The rows and the table need each other: the table is built from the rows, and their end row
// names the table.
constinit MemberTable Access3DViewer::members("Access3DViewer", Access3DViewerMember::rows);

namespace {

using namespace Access3DViewerMember;
using namespace Access3DValues;
using T = TransientObject;

// Bit 0 of the 3D view's modes: new windows show the grid.
constexpr std::int32_t gridInNewWindowsBit = 1;

// A rotation argument: four reals.
bool rotationArgument(const T& value, std::vector<double>& rotation, T& result) {
    // The kind is tested first, so getRealVector is asked only about arrays. An array whose
    // elements it cannot give as reals gets the same type error as a value that is no array.
    if (value.getKind() != T::kindArray || !value.getRealVector(rotation)) {
        result.setErrorId(arrayTypeMessage);
        return false;
    }
    // The length has its own message: three reals are an array of the right type but the wrong
    // size. After this check the engine gets exactly four numbers for each rotation.
    if (rotation.size() != 4) {
        result.setErrorId(arraySizeMessage);
        return false;
    }
    return true;
}

// A profile's points as lengths, two rows of x and y.
void readProfile(const std::vector<double>& points, T& result) {
    // An odd or empty count cannot be split into x and y, so it falls back to a plain list instead
    // of dropping a number.
    const auto count = static_cast<std::int32_t>(points.size());
    const bool pairs = count > 0 && count % 2 == 0;
    // Eight numbers become 2 by 4, seven become a plain list of 7. The shape has to be set before
    // the copy below, which writes straight into the array's element block in the order the engine
    // delivered.
    result.setArray(T::kindLength, pairs ? 2 : count, pairs ? count / 2 : 0, !pairs);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0)
        std::memcpy(result.elementBlock(), points.data(), points.size() * sizeof(double));
}

} // namespace

Access3DViewer::Access3DViewer(NwObj* palette) : Access3D(palette) {}

Access3DViewer* Access3DViewer::of(NwObj* palette) {
    return new Access3DViewer(palette);
}

const XQHRuntimeClass* Access3DViewer::getClass() const {
    return &myXQHRuntimeClass;
}

// The checks go from the general to the particular, so a missing engine is reported even when the
// name is unknown as well. Since true is returned on all paths, a caller learns of a failure from
// the result and not from the return value.
bool Access3DViewer::accessMember(MemberAccess& request) {
    T& result = *request.result;
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (!engine) {
        result.setErrorId(viewerNotActiveMessage);
        return true;
    }
    if (!target()) {
        result.setErrorId(deletedMessage);
        return true;
    }
    const MemberRow* row = members.find(request.name);
    if (!row) {
        result.setUnknownMemberError(request);
        return true;
    }
    // perform relies on this check: it indexes the arguments and reads the assigned value without
    // testing that they are there.
    if (!MemberDescriptor::checkArguments(*row, request))
        return true;
    perform(row->id, request, *engine);
    return true;
}

// The row's id is all that arrives here, so a case cannot tell which spelling of the name the
// method used.
void Access3DViewer::perform(std::int32_t id, MemberAccess& request, Vantrix3dAPI& engine) {
    T& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject* const* arguments = request.arguments;
    switch (id) {
    case outdatedCurvePrecision:
        // The placement's code does the work in lengths, but this name is declared as a real, so a
        // length that was read is turned into a plain number. The test of the kind lets an error
        // pass through unchanged.
        Access3DPlacement::accessCurvePrecision(request);
        if (!write && result.getKind() == T::kindLength)
            result.setNumber(T::kindReal, result.numericValue());
        return;
    case closeAllWindows:
        engine.closeAllWindows();
        return;
    // The name is still accepted: reading gives false, and an assignment has no effect.
    case showPlainGraphics:
        if (!write)
            result.setBoolean(false);
        return;
    case childrenSelection:
        return;
    case gridVisibleInNewWindows: {
        // A reference, so that an assignment changes the live preferences at once.
        std::int32_t& modes = Preferences::live().modes3D;
        if (!write) {
            result.setBoolean((modes & gridInNewWindowsBit) != 0);
            return;
        }
        // Only bit 0 changes, since the other modes share the number: 6 becomes 7 on true, and 7
        // becomes 6 again on false.
        modes = request.assigned->getBoolean() ? modes | gridInNewWindowsBit
                                               : modes & ~gridInNewWindowsBit;
        Preferences::savePreferences();
        return;
    }
    case concatenateRotations: {
        std::vector<double> first;
        std::vector<double> second;
        if (!rotationArgument(*arguments[0], first, result) ||
            !rotationArgument(*arguments[1], second, result))
            return;
        std::vector<double> out(4, 0.0);
        // Zero means success. Any other answer is put into the message where the profiles below
        // put an argument's position.
        if (int refused = engine.concatenateRotations(first, second, out)) {
            result.setErrorIdArg(argumentOutOfRangeMessage, MsgArg::fromInt(refused));
            return;
        }
        // Four elements are read from the buffer next, so its length is fixed here, whatever the
        // engine left in it.
        out.resize(4);
        result.setScalarArray(T::kindReal, sizeof(double), out.data(), 4);
        return;
    }
    case generateEllipse:
    case generateRectangle:
    case generateHollowEllipse:
    case generateHollowRectangle: {
        // All four profiles take the base point first and then their measures: 2 for the
        // rectangle, 3 for the ellipse and the hollow rectangle, 4 for the hollow ellipse. The
        // array holds the largest case.
        const std::int32_t measures = request.argumentCount - 1;
        std::array<double, 4> values{};
        for (std::int32_t i = 0; i < measures; ++i) {
            values[static_cast<std::size_t>(i)] = arguments[i + 1]->numericValue();
            // Written as a negation so that NaN is refused too, along with zero and negative
            // values. Positions count from 1 and the base point is the first, hence i + 2: a
            // rectangle with height -1 fails at i = 1 and reports argument 3.
            if (!(values[static_cast<std::size_t>(i)] > 0)) {
                result.setErrorIdArg(argumentOutOfRangeMessage, MsgArg::fromInt(i + 2));
                return;
            }
        }
        double base[2];
        // The point is read after the measures, so a bad width is reported before a bad base
        // point. The coordinates are uninitialized until this succeeds.
        if (!arguments[0]->getPoint(base, 2, result))
            return;
        const std::array<double, 2> centre = {base[0], base[1]};
        std::vector<double> points;
        // The third measure changes its meaning: it is the curve precision of the full ellipse but
        // the bar thickness of both hollow forms, where the ellipse's precision moves to fourth
        // place.
        if (id == generateEllipse)
            engine.generateProfile_Ellipse(centre, values[0], values[1], values[2], points);
        else if (id == generateRectangle)
            engine.generateProfile_Rectangle(centre, values[0], values[1], points);
        else if (id == generateHollowEllipse)
            engine.generateProfile_HollowEllipse(centre, values[0], values[1], values[2], values[3],
                                                 points);
        else
            engine.generateProfile_HollowRectangle(centre, values[0], values[1], values[2], points);
        readProfile(points, result);
        return;
    }
    // Each id in the rows has a case above. A row added without one would end here and leave the
    // result as it came in.
    default:
        return;
    }
}

int Access3DViewer::memberKind(const ZYQ_TableStringEntry* name) {
    // The target has to be tested before the lookup, because the fallback for names outside the
    // rows calls it.
    TolvaneObject* object = target();
    if (!object)
        return memberNone;
    return members.memberKindOr(name, [&] { return object->memberKind(name); });
}

std::unique_ptr<MemberList> Access3DViewer::memberTable() {
    // Lists this class's own rows; no list of a base class is passed in to be extended.
    return members.collectVisibleMembers();
}
