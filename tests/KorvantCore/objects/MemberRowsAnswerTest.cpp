// Every row of the core's member tables, asked of an object that offers it, made in a new model
// through the members a method uses: a read of an attribute row, or a call of a method row with
// arguments of its parameter types, is answered with a value or a proper error and never
// declined as an unknown member; a row marked as not in this version says so. Every table is
// offered by some object, so that a table that no object consults fails too.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/dataio/NwOdbc.h"
#include "KorvantCore/dataio/NwOracle.h"
#include "KorvantCore/dataio/SQLiteIF.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/elements/PE_PassiveLane.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/FailureAccess.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/RandomStream.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/infoflow/NwSocket.h"
#include "KorvantCore/links/NwGantt.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Access3D.h"
#include "KorvantCore/objects/Access3DAnimation.h"
#include "KorvantCore/objects/Access3DAnimationsBase.h"
#include "KorvantCore/objects/Access3DCSAnimations.h"
#include "KorvantCore/objects/Access3DCameraAnimations.h"
#include "KorvantCore/objects/Access3DMUAnimations.h"
#include "KorvantCore/objects/Access3DPlacement.h"
#include "KorvantCore/objects/Access3DSelfAnimations.h"
#include "KorvantCore/objects/Access3DViewer.h"
#include "KorvantCore/objects/BasicObjectTable.h"
#include "KorvantCore/objects/NewModel.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/optimizer/GaOptimization.h"
#include "KorvantCore/optimizer/NwRangeAllocChromoCoding.h"
#include "KorvantCore/optimizer/NwSelectChromoCoding.h"
#include "KorvantCore/optimizer/NwSequenceChromoCoding.h"
#include "KorvantCore/optimizer/NwSetAllocChromoCoding.h"
#include "KorvantCore/optimizer/SelectionChromosome.h"
#include "KorvantCore/optimizer/SequenceChromosome.h"
#include "KorvantCore/registry/ClassRegistration.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/userdialogs/UserDialog.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/registry/RegistryStore.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/BoxesOff.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using T = TransientObject;

// Serves both as the error number to compare with and as the message from which the expected text
// is built.
constexpr std::uint32_t unknownIdentifier = 9174;
constexpr std::uint32_t bufferKeyword = 439;

// The parameter types of a call with as few arguments as the row takes: the types at their
// positions, a repeated type filling the middle and the types behind it taking the end.
std::vector<std::uint8_t> argumentTypes(const MemberRow& row) {
    std::vector<std::uint8_t> before;
    std::vector<std::uint8_t> trailing;
    // dtVoid means that no repeated type has been met yet. Until then types are collected in
    // `before`, afterwards in `trailing`.
    std::uint8_t repeated = dtVoid;
    for (int i = 0; i < MemberRow::parameterSlots && row.parameterTypes[i] != dtVoid; ++i) {
        // The repeat mark uses up the next slot as well, which holds the type to repeat. In the
        // last slot there is no next one, so the bounds check lets the mark pass as an ordinary
        // type instead of reading past the array.
        if (row.parameterTypes[i] == dtRepeat && i + 1 < MemberRow::parameterSlots)
            repeated = row.parameterTypes[++i];
        else
            (repeated != dtVoid ? trailing : before).push_back(row.parameterTypes[i]);
    }
    // A negative argumentCount means that the number varies, and the minimum is taken. With the
    // slots integer, repeat, string, boolean and a minimum of 4 the result is integer, string,
    // string, boolean: at a = 1 three places are left but only one trailing type, so the repeated
    // type fills in; at a = 3 one place is left and the boolean takes it.
    const std::int32_t count = row.argumentCount >= 0 ? row.argumentCount : row.minimumCount;
    std::vector<std::uint8_t> types;
    for (std::int32_t a = 0; a < count; ++a) {
        const auto fromEnd = static_cast<std::size_t>(count - a);
        // The front types go first if the count is too small for both ends: with two in front, one
        // trailing and a count of 2, the trailing type is left out. Places that neither end covers
        // get the repeated type, or dtAny if the row has none.
        if (static_cast<std::size_t>(a) < before.size())
            types.push_back(before[a]);
        else if (fromEnd <= trailing.size())
            types.push_back(trailing[trailing.size() - fromEnd]);
        else
            types.push_back(repeated != dtVoid ? repeated : std::uint8_t{dtAny});
    }
    return types;
}

// The arguments of one call, each a plain value of its parameter type.
class DefaultArguments {
public:
    DefaultArguments(const MemberRow& row, NwObj* objectArgument) : object_(objectArgument) {
        // The number of values is settled here by the row, so count() and pointers() always agree
        // with what was filled in.
        for (std::uint8_t code : argumentTypes(row))
            fill(values_.emplace_back(), code);
        for (T& value : values_)
            pointers_.push_back(&value);
    }
    // pointers_ refers to this object's own values, so a copy would point into the original.
    DefaultArguments(const DefaultArguments&) = delete;
    DefaultArguments& operator=(const DefaultArguments&) = delete;

    // Absent for a call without an argument list.
    T* const* pointers() const { return pointers_.empty() ? nullptr : pointers_.data(); }
    std::int32_t count() const { return static_cast<std::int32_t>(pointers_.size()); }

private:
    // The values are small and neutral: 1 for numbers and measures, 0 for dates, an empty string,
    // false. Lists and tables are created here and stay owned by this object. A code without a
    // case of its own, dtAny among them, becomes the integer 1.
    void fill(T& value, std::uint8_t code) {
        switch (code) {
        case dtBoolean:
            value.setBoolean(false);
            return;
        case dtInteger:
            value.setInteger(1);
            return;
        case dtReal:
            value.setNumber(T::kindReal, 1);
            return;
        case dtString:
            value.setString("");
            return;
        case dtList:
            value.setList(&lists_.emplace_back(nullptr, List::copyMode, ldtList));
            return;
        case dtStack:
            value.setList(&lists_.emplace_back(nullptr, List::copyMode, ldtStack));
            return;
        case dtQueue:
            value.setList(&lists_.emplace_back(nullptr, List::copyMode, ldtQueue));
            return;
        case dtTable:
        case dtSequence:
            value.setList(&tables_.emplace_back(nullptr, List::copyMode));
            return;
        case dtListRange: {
            // The four bounds are null, so the range carries no bound values.
            T* bounds[4] = {};
            value.setListRange(bounds);
            return;
        }
        case dtDate:
            value.setDate(0);
            return;
        case dtDateTime:
            value.setDateTime(0);
            return;
        case dtLength:
            value.setLength(1);
            return;
        case dtWeight:
            value.setWeight(1);
            return;
        case dtSpeed:
            value.setSpeed(1);
            return;
        case dtAcceleration:
            value.setAcceleration(1);
            return;
        case dtTime:
        case dtTimeOrDateTime:
        case dtMoney:
            value.setTime(1);
            return;
        case dtTolvaneObj:
        // These types get the object handed to the constructor, which is not owned here and must
        // outlive the call.
        case dtObjectPath:
        case dtNetwork:
            value.setObject(object_);
            return;
        case dtArray:
            value.setArray(T::kindInteger, 1, 0, false);
            return;
        case dtObject:
        // Object, method and path arguments are passed as void, so the called row meets an absent
        // object rather than the one held in object_.
        case dtMethod:
        case dtPath:
            value.setVoid();
            return;
        default:
            value.setInteger(1);
            return;
        }
    }

    NwObj* object_;
    std::deque<T> values_;
    std::vector<T*> pointers_;
    // setList receives the address of an element, and a later argument may add another list. A
    // deque leaves its elements in place when it grows at the end, where a vector could move them
    // and leave the earlier argument pointing at nothing.
    std::deque<List_1D> lists_;
    std::deque<Table> tables_;
};

// What one row answered.
struct Answer {
    // Taken from the return value of accessMember, while the number and text come from the result
    // value. A refused call is therefore handled and carries an error. Array values are the
    // exception: their reach works out all three from an error text.
    bool handled = false;
    std::uint32_t error = 0;
    std::string text;
};

// Declined, or answered as a member the object does not have ("Unknown identifier" naming the
// row itself; the text may name another unknown name, such as a failure that is not there).
bool declines(const Answer& answer, const MemberRow& row) {
    // The expected text is built from the message and the row's own spelling and compared in full.
    // For the row "getFailure", an unknown identifier that names a different word still counts as
    // an answer.
    return !answer.handled || (answer.error == unknownIdentifier &&
                               answer.text == ResMessage::loadUtf8With1(
                                                  unknownIdentifier, MsgArg::fromString(row.name))
                                                  .formatUtf8());
}

// Rows that the Parts leave unanswered on the fresh objects of a new model.
struct Unanswered {
    // An entry excuses one spelling in one table, so a member needs an entry for each of its
    // names. English and German names stand in pairs in the list below.
    const char* table;
    const char* name;
};
constexpr Unanswered unansweredRows[] = {
    // Not answered while the object has no failure profile.
    {"FailureManager", "failRelToWorkTime"},
    {"FailureManager", "FehlerArbeitszeitbezogen"},
    // Only objects with statistics know it.
    {"NwObj", "getHTMLCode"},
    {"NwObj", "holeHTMLCode"},
    // Workers move by their exporter: these unit methods are unknown on a worker.
    {"NwWorker", "move"},
    {"NwWorker", "umlagern"},
    {"NwWorker", "transfer"},
    {"NwWorker", "umsetzen"},
    {"NwWorker", "insert"},
    {"NwWorker", "einsetzen"},
};

bool leftUnanswered(const MemberRow& row) {
    // The table compared is the one that declares the row, not the class of the object asked.
    // "move" is therefore excused where NwWorker declares it, while a row of that name in another
    // table is still asked.
    for (const Unanswered& left : unansweredRows)
        if (std::string(row.owningTable()->getName()) == left.table &&
            std::string(row.name) == left.name)
            return true;
    return false;
}

// One request for a row as a method makes it: the row's name, or the name of the member in
// front of it with the row's name as the rest of the path.
class RowRequest {
public:
    RowRequest(const MemberRow& row, NwObj* objectArgument, const char* head = nullptr)
        : name_(head ? head : row.name), arguments_(row, objectArgument) {
        // These assignments stand in the body because `request` is declared before the members it
        // points to, which are constructed by the time the body runs.
        request.name = name_.getEntry();
        request.result = &result_;
        request.arguments = arguments_.pointers();
        request.argumentCount = arguments_.count();
        // With the head "Failures" and the row "getFailure" the request names `Failures` and
        // carries `getFailure` as its rest; the arguments are still those of getFailure.
        if (head)
            request.rest = row.name;
    }

    // Call it after the member access, whose return value it takes: result_ holds the error only
    // then. The text is copied into the answer, so it stays readable once the request is gone.
    Answer answer(bool handled) const {
        Answer made{handled, result_.getErrorNumber(), {}};
        if (const char* text = result_.getErrorText())
            made.text = text;
        return made;
    }

    // Holds addresses of the private members below, so it is usable only while this object lives.
    // The uncopyable arguments_ keeps the whole request from being copied.
    MemberAccess request;

private:
    ZYQ_TableString name_;
    T result_;
    DefaultArguments arguments_;
};

// One way of reaching a set of rows: what is offered there, and the ask of one row on an object
// made for it.
class Reach {
public:
    explicit Reach(std::string label) : label_(std::move(label)) {}
    virtual ~Reach() = default;

    const std::string& label() const { return label_; }
    // Called once for each model language, with memberListLanguage set beforehand, so an
    // implementation must build the list anew and not keep an earlier one.
    virtual std::unique_ptr<MemberList> offered() = 0;
    // Each implementation starts from a newly made object or value, so that a row which changes or
    // deletes it does not affect the row asked next.
    virtual Answer ask(const MemberRow& row) = 0;

private:
    std::string label_;
};

// An object made for one ask, and the model object to delete afterwards (itself, or the object
// that holds it).
struct Made {
    // The two pointers differ for parts: with a place of a machine, `object` is the place that
    // gets the request and `owner` the machine. Only the owner is deleted, since the part belongs
    // to it.
    TolvaneObject* object = nullptr;
    NwObj* owner = nullptr;
};

// Objects of the model: each ask goes to a fresh one, whose owner is deleted again unless the
// call deleted it. Without a table the rows offered are those the object lists; a table stands
// for rows that the object answers but does not list (a failure's, those behind `Failures`).
// With a head the rows are asked as the rest of the path behind that member of the object.
class ObjectReach : public Reach {
public:
    using Maker = std::function<Made()>;

    ObjectReach(std::string label, Maker make, NwObj* objectArgument,
                const MemberTable* table = nullptr, const char* head = nullptr)
        : Reach(std::move(label)), make_(std::move(make)), objectArgument_(objectArgument),
          table_(table), head_(head) {}

    std::unique_ptr<MemberList> offered() override {
        // A given table is collected directly, and no object has to be made for it.
        if (table_)
            return table_->collectVisibleMembers();
        Made made = make_();
        // The list is fetched first because the object is deleted in the next step; the caller
        // goes on using the list after that.
        std::unique_ptr<MemberList> list = made.object->memberTable();
        made.owner->deleteObject();
        return list;
    }
    Answer ask(const MemberRow& row) override {
        Made made = make_();
        // The link has to be taken before the call, since the row asked may be one that deletes
        // the owner. Afterwards made.owner could dangle, and only the link can tell whether the
        // object is still there.
        ObjLink* link = made.owner->getObjLink();
        RowRequest call(row, objectArgument_, head_);
        Answer answer = call.answer(made.object->accessMember(call.request));
        // An owner that the call has already deleted must not be deleted a second time.
        if (link->getOLObject())
            made.owner->deleteObject();
        // Goes with getObjLink above and is needed on both paths, whether or not the owner
        // survived.
        link->forgetIt();
        return answer;
    }

private:
    Maker make_;
    NwObj* objectArgument_;
    // Null means that the object lists its own rows. In that case head_ is null too, in the
    // reaches built below, and the rows are asked of the object directly.
    const MemberTable* table_;
    const char* head_;
};

// The animation collections of a 3D object and the references to their animations, made
// without the engine: each row answers with its refusal.
class AnimationAccessReach : public Reach {
public:
    using Maker = std::function<TolvaneObjectAccess*(NwObj&)>;

    AnimationAccessReach(std::string label, ObjectReach::Maker owner, Maker make,
                         const MemberTable& table, NwObj* objectArgument)
        : Reach(std::move(label)), owner_(std::move(owner)), make_(std::move(make)), table_(table),
          objectArgument_(objectArgument) {}

    std::unique_ptr<MemberList> offered() override { return table_.collectVisibleMembers(); }
    Answer ask(const MemberRow& row) override {
        Made made = owner_();
        TolvaneObjectAccess* access = make_(*made.owner);
        // The reference holds the access object during the request. It is dropped once the answer
        // has been copied, and only then is the owner deleted for which the access object was
        // made.
        access->addReference();
        RowRequest call(row, objectArgument_);
        Answer answer = call.answer(access->accessMember(call.request));
        access->dropReference();
        made.owner->deleteObject();
        return answer;
    }

private:
    ObjectReach::Maker owner_;
    Maker make_;
    // Kept as a reference because the tables passed in are static members of their classes and
    // outlive the reach.
    const MemberTable& table_;
    NwObj* objectArgument_;
};

// Lists and list variables, which a method reaches as values.
template <class ListClass> class ListReach : public Reach {
public:
    using Maker = std::function<std::unique_ptr<ListClass>()>;

    ListReach(std::string label, Maker make, NwObj* objectArgument)
        : Reach(std::move(label)), make_(std::move(make)), objectArgument_(objectArgument) {}

    // The list dies at the end of this statement, while the member list made from it is handed on.
    std::unique_ptr<MemberList> offered() override { return make_()->memberTable(); }
    Answer ask(const MemberRow& row) override {
        // A list value lies in no folder, so there is no owner to delete and no link to watch: the
        // unique_ptr frees it when the ask is over.
        std::unique_ptr<ListClass> list = make_();
        RowRequest call(row, objectArgument_);
        return call.answer(list->accessMember(call.request));
    }

private:
    Maker make_;
    NwObj* objectArgument_;
};

// The distribution of a time attribute, of one kind.
class TimeReach : public Reach {
public:
    TimeReach(int kind, NwObj* objectArgument)
        : Reach("a time of distribution kind " + std::to_string(kind)), kind_(kind),
          objectArgument_(objectArgument) {}

    // setKind gives null for a kind it cannot provide. reaches() asks this first and leaves such a
    // reach out, which is why the two methods below do not test the result again.
    bool exists() {
        DistributedTime time;
        return time.setKind(kind_) != nullptr;
    }
    std::unique_ptr<MemberList> offered() override {
        DistributedTime time;
        time.setKind(kind_);
        return time.memberTable();
    }
    Answer ask(const MemberRow& row) override {
        DistributedTime time;
        time.setKind(kind_);
        // A new stream with fixed seeds is used for each ask, so what a row draws does not depend
        // on the rows asked before it.
        RandomStream stream;
        stream.seedFromVariant(1, 1);
        RowRequest call(row, objectArgument_);
        return call.answer(time.getFromLanguage(call.request, nullptr, &stream));
    }

private:
    int kind_;
    NwObj* objectArgument_;
};

// Array values, which the interpreter answers: each row used by a method of the model on a
// local array of three integers.
class ArrayReach : public Reach {
public:
    ArrayReach(NwObj& methodClass, NwObj* location)
        : Reach("an array value"), methodClass_(methodClass), location_(location) {}

    std::unique_ptr<MemberList> offered() override {
        // The rows come straight from the table of array members, since no array object exists
        // here that could list its own.
        return MethodLanguageStatics::arrayMembers.collectVisibleMembers();
    }
    Answer ask(const MemberRow& row) override {
        // Builds a small method around the row. An attribute x with a result becomes "print a.x",
        // and a method y with an array and an integer parameter becomes "a.y(a, 1)". The table t
        // is declared and created in each source, so that a row with a table parameter has
        // something to receive.
        std::string text = "var a: integer[3]\nvar t: table[integer]\nt.create\n";
        // Only a row that is not a method and has a result stands behind "print"; the result of a
        // method is left unused.
        text += row.kind == memberMethod || row.resultType == dtVoid ? "a." : "print a.";
        text += row.name;
        const std::vector<std::uint8_t> types = argumentTypes(row);
        for (std::size_t a = 0; a < types.size(); ++a) {
            // The opening bracket comes with the first argument and the closing one only if there
            // was an argument, so a row without arguments is written without brackets.
            text += a == 0 ? "(" : ", ";
            text += literalFor(types[a]);
        }
        text += types.empty() ? "\n" : ")\n";
        // A method object is derived for each row, so neither source text nor compile state is
        // carried over from the row before.
        NwObjRequest request("derive");
        request.object(location_).call(methodClass_);
        auto* method = static_cast<Method*>(request.result().getObjectIfObject());
        method->core().setSource(text.c_str());
        // The returned value is not looked at and goes straight to recycling; the error text read
        // next decides the answer.
        T::recycle(Interpreter::executeSynchronously(method->core(), method, {}));
        // Source that does not compile leaves its reason with the compiler, so that text is used
        // then; otherwise it is the error of the run. It is copied into a string before the method
        // is deleted.
        const std::string error = method->core().hasSyntaxError()
                                      ? lastCompileErrorText()
                                      : Interpreter::lastSynchronousError();
        method->deleteObject();
        // The interpreter leaves only a text here, so the row counts as answered unless one of the
        // two refusals below is recognised in it. Another error, such as one about an argument, is
        // a proper answer.
        Answer answer{true, 0, error};
        // Must have the same type as the variable `a` in the source, because its type name goes
        // into the expected message. If the declaration of `a` changes, this array has to change
        // with it.
        T array;
        array.setArray(T::kindInteger, 3, 0, false);
        // This refusal has to match as a whole, whereas the message about the version is searched
        // for inside the text and may be surrounded by other words.
        if (error == ResMessage::loadUtf8With2(cannotAccept, MsgArg::fromString(array.typeName()),
                                               MsgArg::fromString(row.name))
                         .formatUtf8())
            answer.handled = false;
        else if (error.find(ResMessage::loadUtf8With1(MemberDescriptor::notInThisVersionMessage,
                                                      MsgArg::fromString(row.name))
                                .formatUtf8()) != std::string::npos)
            answer.error = MemberDescriptor::notInThisVersionMessage;
        return answer;
    }

private:
    static constexpr std::uint32_t cannotAccept = 8087;

    // Gives source text rather than a value, so "t" and "a" must be variables that ask() declares.
    // Types without a case of their own are written as 1.
    static const char* literalFor(std::uint8_t code) {
        switch (code) {
        case dtTable:
            return "t";
        case dtArray:
            return "a";
        case dtString:
            return "\"\"";
        case dtBoolean:
            return "false";
        default:
            return "1";
        }
    }

    NwObj& methodClass_;
    NwObj* location_;
};

class MemberRowsAnswerTest : public BoxesOff {
protected:
    // Palette, model state, queued commands and list language are shared by the whole program.
    // SetUp therefore brings the model into a known state before building on it, and TearDown
    // leaves it empty for the next test.
    void SetUp() override {
        BoxesOff::SetUp();
        startObjectModel();
        // A palette that is already there is used again. It is emptied below in either case, so
        // the model starts from the same state.
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        // The stored settings of the current user are removed before the defaults are read again,
        // so that the new model does not depend on the machine the test runs on.
        RegistryStore::deleteKey(RegistryStore::currentUser, BasicObjectTable::key);
        BasicObjectTable::readNewModelDefaults();
        // The console output is added to the failure message, since the return value alone gives
        // no reason.
        ASSERT_TRUE(NewModel::createNewModel(false, false)) << console.output;
        // New models leave the buffer out.
        ASSERT_NE(NewModel::createBasicObject(static_cast<NwObjFolder*>(basic(".MaterialFlow")),
                                              bufferKeyword),
                  nullptr);
        frame = dynamic_cast<Network*>(PathVar::findObjectByPath(".Models.Frame"));
        // The makers use `frame` without testing it. A failed assertion in SetUp makes GoogleTest
        // skip the test body, while TearDown still runs.
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        // The test ends with the list language on German; later tests would otherwise inherit it.
        memberListLanguage = memberEnglish;
        // The controllers' start and reset commands, whose frames are gone.
        while (executeNextCommand()) {
        }
        // Pending method runs are discarded while the model still stands, before clearModel
        // removes its objects.
        Interpreter::discardPending();
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
        Palete::destroyModelPalette();
        BoxesOff::TearDown();
    }

    static NwObjFolder* root() { return Palete::modelPalette()->rootFolder(); }
    static NwObj* basic(const char* path) { return PathVar::findObjectByPath(path); }

    // The classes in the new model's folders of basic objects.
    static std::vector<NwObj*> basicClasses() {
        std::vector<NwObj*> classes;
        // A std::function, because the lambda calls itself for nested folders; an `auto` variable
        // could not be named in its own initializer.
        std::function<void(NwObj*)> visit = [&](NwObj* folder) {
            folder->forEachContained([&](NwObj* object) {
                // A folder is entered but not listed itself, and an object that is neither a
                // folder nor a class is passed over.
                if (object->isKindOf(NwObjFolder::Class()))
                    visit(object);
                else if (object->isClass())
                    classes.push_back(object);
                return true;
            });
        };
        visit(root());
        return classes;
    }

    // An object of the class in the location, made as a method makes it.
    static NwObj* derive(NwObj& cls, NwObj* location) {
        NwObjRequest request("derive");
        request.object(location).call(cls);
        // EXPECT rather than ASSERT, since GoogleTest allows fatal assertions only in functions
        // that return void. The class name is added because many classes pass through here.
        EXPECT_EQ(request.error(), 0u) << cls.getName() << ": " << request.errorText();
        return request.result().getObjectIfObject();
    }

    // A connector between two new stations, made by the connector class's "connect".
    NwObj* connector(NwObj& connectorClass) {
        NwObj* station = basic(".MaterialFlow.SingleProc");
        NwObjRequest request("connect");
        // Only the connector becomes the owner that is deleted after an ask. The two stations stay
        // in the frame until the model is cleared.
        request.object(derive(*station, frame)).object(derive(*station, frame));
        EXPECT_TRUE(request.call(connectorClass));
        return request.result().getObjectIfObject();
    }

    // A model object of its own, deleted after the ask.
    static Made alone(NwObj* object) { return {object, object}; }
    // The object a member of a new model object answers, with the model object as its owner.
    static Made answeredBy(NwObj* owner, NwObjRequest& request) {
        // The request is a local of the maker and gone when the object is asked, so the pointer
        // taken from its result must be to something that the owner keeps alive.
        EXPECT_TRUE(request.call(*owner));
        EXPECT_EQ(request.error(), 0u) << request.errorText();
        return {static_cast<TolvaneObject*>(request.result().getPointer()), owner};
    }

    // Collects makers rather than model objects: the lambdas run later, at each offered() or
    // ask(). They therefore capture what they need by value, as a reference to a local of this
    // function would dangle by then.
    std::vector<std::unique_ptr<Reach>> reaches() {
        std::vector<std::unique_ptr<Reach>> all;
        // Hands `frame` to each reach as the object argument. The label is what the test's trace
        // shows when a row fails.
        auto add = [&](std::string label, ObjectReach::Maker make,
                       const MemberTable* table = nullptr) {
            all.push_back(
                std::make_unique<ObjectReach>(std::move(label), std::move(make), frame, table));
        };
        for (NwObj* cls : basicClasses()) {
            const std::string label = cls->getPath().value_or("?");
            // The order of the branches matters, as the last one derives into `frame`. A connector
            // needs two ends and is made by connecting stations. `.Models.Frame` is the very
            // object that `frame` points to, so its derivative goes into `.UserObjects` and not
            // into itself.
            if (cls->isKindOf(NwArc::Class()))
                add(label, [this, cls] { return alone(connector(*cls)); });
            else if (cls->isKindOf(EventCtl::Class()))
                // A frame has one controller: a fresh one comes with a frame of its own.
                add(label, [] {
                    // The controller is found as a child of the derived frame, so deleting that
                    // frame after the ask removes both.
                    NwObj* holder = derive(*basic(".Models.Frame"), basic(".UserObjects"));
                    return Made{static_cast<Network*>(holder)->findChild("EventController"),
                                holder};
                });
            else if (cls == basic(".Models.Frame"))
                add(label, [cls] { return alone(derive(*cls, basic(".UserObjects"))); });
            else
                add(label, [this, cls] { return alone(derive(*cls, frame)); });
            // Comes in addition to the plain reach of the same class, so that such a class is
            // asked in both states.
            if (cls->isKindOf(MatToken::Class()))
                add(label + " drawn by its vector graphics", [this, cls] {
                    NwObj* unit = derive(*cls, frame);
                    static_cast<MatToken*>(unit)->setVectorGraphicsActive(true);
                    return alone(unit);
                });
        }
        add("a folder", [] {
            NwObjRequest request("createFolder");
            EXPECT_TRUE(request.call(*root()));
            return alone(request.result().getObjectIfObject());
        });
        add("a place of a machine", [this] {
            NwObjRequest request("PE");
            // PE(1, 1) answers an object that belongs to the machine; the machine is therefore the
            // owner to delete.
            request.integer(1).integer(1);
            return answeredBy(derive(*basic(".MaterialFlow.ParallelProc"), frame), request);
        });
        add("a line with its curve", [this] {
            NwObj* line = derive(*basic(".MaterialFlow.Line"), frame);
            // Set by an assignment such as a method would make, before the line is asked for its
            // rows.
            NwObjRequest request("CurveActive");
            EXPECT_TRUE(request.boolean(true).assign(*line));
            return alone(line);
        });
        // No class of a new model is a crossing.
        add("a crossing", [this] {
            // Made with `new` and then inserted into the frame, as there is no class to derive
            // from. From then on it is removed with deleteObject like the other owners.
            auto* crossing = new NwCrossing(nullptr, NwObj::modeDerive);
            crossing->setName("Crossing", 4);
            EXPECT_TRUE(frame->insertChild(crossing, false));
            return alone(crossing);
        });
        // Nor a worker pool or a worker class.
        add("a worker pool", [this] {
            auto* pool = new NwWorkerPool(nullptr, NwObj::modeDerive);
            EXPECT_TRUE(frame->insertChild(pool, false));
            return alone(pool);
        });
        add("a worker class", [] {
            auto* worker = new NwWorker(nullptr, NwObj::modeDerive);
            worker->setName("Worker", 4);
            EXPECT_TRUE(root()->adopt(worker, false));
            return alone(worker);
        });
        // Nor a toolbar.
        add("a toolbar", [] {
            auto* toolbar = new NwToolbar(nullptr, NwObj::modeDerive);
            EXPECT_TRUE(root()->adopt(toolbar, false));
            return alone(toolbar);
        });
        add("an extended report", [this] {
            auto* report = new NwHtmlReportEX(nullptr, NwObj::modeDerive);
            EXPECT_TRUE(root()->adopt(report, false));
            return alone(report);
        });
        add("a lane of a two-lane track", [this] {
            // The lane is an element of the track and goes away with it, so the track is the
            // owner.
            auto* track = static_cast<Nw2Way*>(derive(*basic(".MaterialFlow.TwoLaneTrack"), frame));
            return Made{track->laneElement(Nw2Way::laneB), track};
        });
        add("a sensor of a line", [this] {
            NwObj* line = derive(*basic(".MaterialFlow.Line"), frame);
            // sensorID(1) needs a sensor to answer, so one is created on the new line first.
            NwObjRequest create("createSensor");
            EXPECT_TRUE(create.integer(5).call(*line));
            NwObjRequest sensor("sensorID");
            sensor.integer(1);
            return answeredBy(line, sensor);
        });
        add("a sensor of a tank", [this] {
            NwObj* tank = derive(*basic(".Fluids.Tank"), frame);
            // The same two steps as for the line, except that the position is given as the real
            // number 0.5 and not as an integer.
            NwObjRequest create("createSensor");
            EXPECT_TRUE(create.real(0.5).call(*tank));
            NwObjRequest sensor("sensorID");
            sensor.integer(1);
            return answeredBy(tank, sensor);
        });
        // The common start of the reaches that follow. It is copied into them and into the lambdas
        // that build on it.
        ObjectReach::Maker station = [this] {
            return alone(derive(*basic(".MaterialFlow.SingleProc"), frame));
        };
        // A station of a new model has no importer and no exporter and lists none of their
        // rows.
        add("a station without resources", station, &Node::members);
        add(
            "a station with energy",
            [station] {
                Made made = station();
                // The attribute is switched on before the request, so that the station asked is
                // one with active energy when the rows of StationEnergy are tried.
                NwObjRequest energy("EnergyActive");
                EXPECT_TRUE(energy.boolean(true).assign(*made.owner));
                return made;
            },
            &StationEnergy::members);
        all.push_back(std::make_unique<ObjectReach>("a station's failures", station, frame,
                                                    &FailureManager::listMembers, "Failures"));
        all.push_back(std::make_unique<ObjectReach>("a station's display panel", station, frame,
                                                    &DisplayPanel::members, "DisplayPanel"));
        // Without the 3D engine the 3D face answers each member with its refusal.
        all.push_back(std::make_unique<ObjectReach>("a station's 3D face", station, frame,
                                                    &Access3D::members, "_3D"));
        // Takes the parts that the animation reaches share, the station and the object argument,
        // from its surroundings. It is called only inside this function, so capturing by reference
        // is enough.
        const auto animationReach = [&](const char* label, AnimationAccessReach::Maker make,
                                        const MemberTable& table) {
            all.push_back(
                std::make_unique<AnimationAccessReach>(label, station, make, table, frame));
        };
        const AnimationAccessReach::Maker camera = [](NwObj& owner) -> TolvaneObjectAccess* {
            return Access3DCameraAnimations::of(&owner);
        };
        const AnimationAccessReach::Maker self = [](NwObj& owner) -> TolvaneObjectAccess* {
            return Access3DSelfAnimations::of(&owner);
        };
        const AnimationAccessReach::Maker unitPaths = [](NwObj& owner) -> TolvaneObjectAccess* {
            return Access3DMUAnimations::of(&owner);
        };
        // Turns the maker of a collection into the maker of a reference to one animation in it.
        // "Path" is just a name: no animation is created on the station beforehand.
        const auto animationOf = [](AnimationAccessReach::Maker collection) {
            return [collection](NwObj& owner) -> TolvaneObjectAccess* {
                return Access3DAnimation::of(
                    *static_cast<Access3DAnimationsBase*>(collection(owner)), &owner, "Path");
            };
        };
        animationReach("a station's camera animations", camera, Access3DAnimationsBase::members);
        // The camera maker serves two tables, so the same kind of collection is asked for the rows
        // of both.
        animationReach("a station's camera animations playing", camera,
                       Access3DCSAnimations::members);
        animationReach("a station's own animations", self, Access3DSelfAnimations::members);
        animationReach("a station's unit paths", unitPaths, Access3DMUAnimations::members);
        animationReach("a camera animation", animationOf(camera),
                       Access3DAnimationsBase::animationMembers);
        animationReach("a camera animation playing", animationOf(camera),
                       Access3DCSAnimations::animationMembers);
        animationReach("a unit path", animationOf(unitPaths),
                       Access3DMUAnimations::animationMembers);
        // These reaches share one label and one head. The failure text names the row's table as
        // well, which shows where a failing row belongs.
        for (const MemberTable* placement :
             {&Access3DPlacement::scaleMembers, &Access3DPlacement::transformationMembers,
              &Access3DPlacement::positionMembers, &Access3DPlacement::unitPositionMembers,
              &Access3DPlacement::connectionMembers, &Access3DPlacement::animationAreaMembers,
              &Access3DPlacement::unitAnimationMembers, &Access3DPlacement::extrusionMembers,
              &Access3DPlacement::carryingGraphicsMembers, &Access3DPlacement::viewpointMembers})
            all.push_back(std::make_unique<ObjectReach>("a station's 3D placement", station, frame,
                                                        placement, "_3D"));
        // A palette made for the ask, separate from the one that holds the model, so it can be
        // deleted afterwards without touching the model.
        ObjectReach::Maker palette = [] {
            auto* made = new Palete();
            return Made{made, made};
        };
        all.push_back(std::make_unique<ObjectReach>("the 3D view", palette, frame,
                                                    &Access3DViewer::members, "_3D"));
        ObjectReach::Maker withImporters = [station] {
            Made made = station();
            // Creates the importers first, because a new station has none and "Imp" would have
            // nothing to lead to.
            static_cast<Node*>(made.owner)->createImporters();
            return made;
        };
        all.push_back(std::make_unique<ObjectReach>(
            "a station's processing importer", withImporters, frame, &ResImporter::members, "Imp"));
        add(
            "a failure of a station",
            [station] {
                Made made = station();
                // The failure must exist before getFailure(1) can answer it. Both calls go through
                // `Failures`, with the method name as the rest of the path.
                NwObjRequest create("Failures");
                create.rest("createFailure").text("Wear");
                EXPECT_TRUE(create.call(*made.owner));
                NwObjRequest failure("Failures");
                failure.rest("getFailure").integer(1);
                return answeredBy(made.owner, failure);
            },
            &FailureAccess::members);
        ObjectReach::Maker attributed = [station] {
            Made made = station();
            NwObjRequest create("createAttr");
            // The name "Size" is used again as the head of the reach below; the two must stay the
            // same, or the rows would be asked of an attribute that is not there.
            EXPECT_TRUE(create.text("Size").text("integer").call(*made.owner));
            return made;
        };
        all.push_back(std::make_unique<ObjectReach>("a user-defined attribute", attributed, frame,
                                                    &FreeAttr::members, "Size"));
        // The method class is looked up once, here, and used for each row asked later, so it has
        // to stay in the model for the whole test.
        all.push_back(std::make_unique<ArrayReach>(*basic(".InformationFlow.Method"), frame));
        all.push_back(std::make_unique<ListReach<Table>>(
            "a table", [] { return std::make_unique<Table>(nullptr, List::copyMode); }, frame));
        // The three kinds share one list class but are asked separately, each by its own reach.
        // `kind` is captured by value because the loop variable is gone when the maker runs.
        for (std::uint8_t kind : {ldtList, ldtStack, ldtQueue})
            all.push_back(std::make_unique<ListReach<List_1D>>(
                "a list of kind " + std::to_string(kind),
                [kind] { return std::make_unique<List_1D>(nullptr, List::copyMode, kind); },
                frame));
        all.push_back(std::make_unique<ListReach<ListVar>>(
            "a list variable", [] { return std::make_unique<ListVar>(); }, frame));
        all.push_back(std::make_unique<ListReach<SequenceChromosome>>(
            "a sequence chromosome",
            [] { return std::make_unique<SequenceChromosome>(nullptr, List::copyMode); }, frame));
        all.push_back(std::make_unique<ListReach<SelectionChromosome>>(
            "a selection chromosome",
            [] { return std::make_unique<SelectionChromosome>(nullptr, List::copyMode); }, frame));
        // Gives a newly made object to the frame and names it as its own owner. The makers below
        // copy this lambda, as it is a local of this function.
        const auto placed = [this](NwObj* object) {
            EXPECT_TRUE(frame->adopt(object, false));
            return alone(object);
        };
        add("a range coding",
            [placed] { return placed(new NwRangeAllocChromoCoding(nullptr, NwObj::modeDerive)); });
        add("a set coding",
            [placed] { return placed(new NwSetAllocChromoCoding(nullptr, NwObj::modeDerive)); });
        add("a selection coding",
            [placed] { return placed(new NwSelectChromoCoding(nullptr, NwObj::modeDerive)); });
        add("a sequence coding",
            [placed] { return placed(new NwSequenceChromoCoding(nullptr, NwObj::modeDerive)); });
        add("an optimisation",
            [placed] { return placed(new GaOptimization(nullptr, NwObj::modeDerive)); });
        add("an XY plotter",
            [placed] { return placed(new NwXYPlotter(nullptr, NwObj::modeDerive)); });
        // The rows are asked behind the chart's `Category`, so the chart only serves as the holder
        // of the enumerated value.
        all.push_back(std::make_unique<ObjectReach>(
            "an enumerated value",
            [placed] { return placed(new NwChart(nullptr, NwObj::modeDerive)); }, frame,
            &EnumTable::members, "Category"));
        // Not among a new model's classes: made as a library's class would be.
        add("a socket", [placed] { return placed(new NwSocket(nullptr, NwObj::modeDerive)); });
        add("a Gantt link", [placed] { return placed(new NwGantt(nullptr, NwObj::modeDerive)); });
        add("an ODBC interface",
            [placed] { return placed(new NwOdbc(nullptr, NwObj::modeDerive)); });
        add("an Oracle interface",
            [placed] { return placed(new NwOracle(nullptr, NwObj::modeDerive)); });
        add("an SQLite interface",
            [placed] { return placed(new SQLiteIF(nullptr, NwObj::modeDerive)); });
        add("a PLC emulator coupling",
            [placed] { return placed(new NwPlcemu(nullptr, NwObj::modeDerive)); });
        add("a dialog with elements",
            [placed] { return placed(new UserDialog(nullptr, NwObj::modeDerive)); });
        // Kinds count from 1 to kindCount inclusive. One that cannot be set is skipped, as a time
        // without its kind would have nothing to offer.
        for (int kind = 1; kind <= TimeGenerator::kindCount; ++kind) {
            auto time = std::make_unique<TimeReach>(kind, frame);
            if (time->exists())
                all.push_back(std::move(time));
        }
        return all;
    }

    // The place where most of the objects are made and the object that the requests pass as an
    // argument. It belongs to the model and is gone after clearModel.
    Network* frame = nullptr;
};

TEST_F(MemberRowsAnswerTest, EveryOfferedRowAnswersOrSaysItIsNotInThisVersion) {
    // Filled while the objects are asked and compared at the end with the registered tables.
    std::set<const MemberTable*> offeredTables;
    for (const std::unique_ptr<Reach>& reach : reaches()) {
        SCOPED_TRACE(reach->label());
        // Every spelling of every member offered here in either model language, the outdated
        // ones among them.
        std::set<std::pair<const MemberTable*, std::int32_t>> members;
        // The language takes effect when a list is built, so offered() is called again after each
        // change. A member found in both languages enters the set once, because its spellings
        // share the table and the id.
        for (std::int32_t language : {memberEnglish, memberGerman}) {
            memberListLanguage = language;
            std::unique_ptr<MemberList> offered = reach->offered();
            for (const MemberRow* row : offered->rows())
                members.insert({row->owningTable(), row->id});
        }
        for (const auto& [table, id] : members) {
            offeredTables.insert(table);
            // Runs over the raw table up to its end row instead of the visible list. That way the
            // rows with the same id that the list leaves out, such as the name in the other
            // language, are asked as well.
            for (const MemberRow* row = table->getRows(); !row->isEnd(); ++row) {
                if (row->id != id || leftUnanswered(*row))
                    continue;
                Answer answer = reach->ask(*row);
                const std::string member = std::string(table->getName()) + "." + row->name;
                EXPECT_FALSE(declines(answer, *row))
                    << member << " is neither answered nor marked as not in this version";
                // A name that only marked rows carry is refused by the compiler, so no object
                // may answer it.
                if (row->notInThisVersion && MemberTable::onlyNotInThisVersion(row->name)) {
                    // A marked row whose name an unmarked row also carries does not get here; for
                    // it the check above is enough.
                    EXPECT_EQ(answer.error, MemberDescriptor::notInThisVersionMessage)
                        << member << " is marked as not in this version but answers "
                        << answer.text;
                }
            }
        }
    }
    // Tables are compared by address. A table whose rows reach an object through another class
    // still counts as offered, since each row names the table that owns it. Registrations without
    // a member table are passed over.
    for (const ClassRegistration& registration : CoreRegistration::coreList()) {
        if (registration.members) {
            EXPECT_TRUE(offeredTables.count(registration.members))
                << "no object offers the rows of " << registration.members->getName();
        }
    }
}

} // namespace
