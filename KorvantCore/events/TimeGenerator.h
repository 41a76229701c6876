// A distribution of the 21 kinds behind a distributed time: its parameters, their text, and the
// draw of one value from a random stream handed in by the drawing object.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class DistributedTime;
struct MemberAccess;
class MemberList;
struct MemberRow;
class MemberTable;
class ObjFileReader;
class ObjFileWriter;
class OLObject;
class RandomStream;

// What a draw knows of its caller and tells back: the object that draws (named in messages)
// and the number of the message that the draw raised, 0 for none, for the caller to report.
// A set-up draw also carries the type set up from ("-" for none) and the type set up for; the
// kinds that look a type up take the latter in place of the unit's name.
struct KORVANT_CORE_API DrawContext {
    DrawContext() = default;
    explicit DrawContext(OLObject* drawing) : object(drawing) {}

    OLObject* object = nullptr;
    int message = 0;
    const char* setUpFrom = nullptr;
    const char* setUpTo = nullptr;
    // The message's text with its arguments, for the messages that have any.
    std::string text;
    // The message that reports it, of two arguments: the drawing object's name and the text.
    // "%: %" unless the raised message names the object itself.
    int report = 8600;

    bool isSetUp() const { return setUpTo != nullptr; }
    // Records the message with its text.
    void raise(int number, std::string messageText);
    // Records a message whose own text takes the drawing object's name and then `second`.
    void raiseNamingObject(int number, std::string second);
    // Reports the recorded message as a run-time error on the drawing object: its name, ": "
    // and the message's text.
    void reportOnObject() const;
};

class KORVANT_CORE_API TimeGenerator : public BaseDLL::FastNewDelete {
public:
    enum ValueRange : int { mayBeNegative = 0, unknownBeforeDrawing = 1, neverNegative = 2 };

    static constexpr int kindCount = 21;

    // The holder that owns this generator (the one that saves it), or null. A holder whose
    // generator names another owner only shares it; each holder keeps it alive.
    DistributedTime* owner = nullptr;

    virtual ~TimeGenerator() = default;
    // Same class and parameters; the owner is left for the caller to set.
    virtual TimeGenerator* clone() const = 0;
    // Appends the text that the dialog's edit field shows.
    virtual void printParameters(std::string& text) const = 0;
    // Reads the comma-separated parameter text at the cursor; a missing or invalid field takes
    // the kind's default. Answers the message about a corrected parameter, 0 when the text was
    // accepted. The cursor is left behind the consumed fields, or null at the end of the text.
    virtual int parseParameters(const char*& cursor, OLObject* context, bool* offerFormat) = 0;
    // The parameters as the model file holds them after the holder's kind number; stored values
    // that break the kind's rules are replaced as the kind says.
    virtual void readFrom(ObjFileReader& reader) = 0;
    // Each parameter after one blank.
    virtual void writeTo(ObjFileWriter& writer) const = 0;
    // The unit is the moving unit concerned, or null.
    virtual double draw(RandomStream& stream, DrawContext& context, OLObject* unit) = 0;
    // A method-language read of one of the kind's members, or a call of its setParam, whose
    // arguments begin with the kind's name as the holder passes it. False when the member is
    // none of the kind's; otherwise the access's result holds the value or an error.
    virtual bool getFromLanguage(MemberAccess& access, OLObject* context);
    // A method-language write of one of the kind's members; false when it is none of the kind's.
    // A refused value leaves the parameter as it was and an error in the result.
    virtual bool setFromLanguage(MemberAccess& access, OLObject* context);
    // A new list of the kind's members: its own rows, then those of its base.
    virtual std::unique_ptr<MemberList> memberTable() const;
    virtual std::size_t memUsage() const = 0;
    // 1 .. 21: what the model file stores.
    virtual int kindNumber() const = 0;
    // The id of the kind's display name, 266 .. 286.
    virtual int nameKeyword() const = 0;
    virtual int valueRange() const { return unknownBeforeDrawing; }
    virtual bool sameParameters(const TimeGenerator& other) const {
        return kindNumber() == other.kindNumber();
    }
    // The kinds that read a table lay it out as they need it; the others do nothing.
    virtual void formatTable(OLObject*) {}

    // A new generator of the kind with its default parameters and no owner; a kind outside
    // 1 .. 21 gives a constant.
    static TimeGenerator* create(int kind);

    // Helpers of method-language accesses, shared with the holder.
    // The row of the access's member in the table, null when the table has none. `checked`
    // tells whether the access passed the row's argument check (else the result holds the
    // error).
    static const MemberRow* findMember(const MemberTable& table, const MemberAccess& access,
                                       bool& checked);
    // Argument `index` (from 0) of a call, as a number.
    static double argument(const MemberAccess& access, std::int32_t index);
    static double assignedNumber(const MemberAccess& access);
    static void resultTime(MemberAccess& access, double seconds);
    static void resultReal(MemberAccess& access, double value);
    static void resultInteger(MemberAccess& access, std::int32_t value);
    // The access's result becomes an error value with the message.
    static void setError(MemberAccess& access, int message);

    // Older texts begin with a random-stream number. The parity of the kind's own field count
    // (1 odd, 0 even) against the number of fields tells whether the first field is one; then
    // it is skipped. An empty text sets the cursor to null.
    static void skipStreamNumber(const char*& cursor, int parity);

protected:
    constexpr TimeGenerator() = default;
    TimeGenerator(const TimeGenerator&) : BaseDLL::FastNewDelete() {}
    TimeGenerator& operator=(const TimeGenerator&) = delete;

    // Files older than version 14.999.998 hold an old stream number in front of the parameters
    // of every kind but the constant; it is read and dropped.
    static void skipOldStreamNumber(ObjFileReader& reader);

    // The fields of a parameter text. Each reads the field at the cursor and moves the cursor
    // to the next field, or to null when no comma follows; at a null cursor it answers the
    // default. A time field that is no time reads 0; a number field that does not begin with
    // a number keeps the current value.
    static double timeField(const char*& cursor, double defaultValue);
    static double realField(const char*& cursor, double current, double defaultValue);
    static int intField(const char*& cursor, int current, int defaultValue);

    // The kind's own member table.
    virtual const MemberTable& ownMembers() const = 0;
    // A read of the member of the id, or a call of setParam; the arguments are checked.
    virtual void readMember(std::int32_t id, MemberAccess& access) = 0;
    // A write of the member of the id; the assigned value is a number.
    virtual void writeMember(std::int32_t id, double value, MemberAccess& access) = 0;

    // The exact time text of a time-like parameter.
    static void appendTime(std::string& text, double seconds);
    // "%.15g" of a plain number.
    static void appendReal(std::string& text, double value);
    static void appendInt(std::string& text, int value);
};
