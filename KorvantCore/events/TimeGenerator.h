// A distribution of the 21 kinds behind a distributed time: its parameters, their text, and the
// draw of one value from a random stream handed in by the drawing object.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>

class DistributedTime;
class OLObject;
class RandomStream;

// What a draw knows of its caller and tells back: the object that draws (named in messages)
// and the number of the message that the draw raised, 0 for none, for the caller to report.
struct DrawContext {
    OLObject* object = nullptr;
    int message = 0;
};

class KORVANT_CORE_API TimeGenerator : public BaseDLL::FastNewDelete {
public:
    enum ValueRange : int { mayBeNegative = 0, unknownBeforeDrawing = 1, neverNegative = 2 };

    static constexpr int kindCount = 21;

    // The holder that owns this generator, or null. A holder whose generator names another
    // owner only shares it and never deletes it.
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
    // The unit is the moving unit concerned, or null.
    virtual double draw(RandomStream& stream, DrawContext& context, OLObject* unit) = 0;
    virtual std::size_t memUsage() const = 0;
    // 1 .. 21: what the model file stores.
    virtual int kindNumber() const = 0;
    // The id of the kind's display name, 266 .. 286.
    virtual int nameKeyword() const = 0;
    virtual int valueRange() const { return unknownBeforeDrawing; }
    virtual bool sameParameters(const TimeGenerator& other) const {
        return kindNumber() == other.kindNumber();
    }

    // A new generator of the kind with its default parameters and no owner; a kind outside
    // 1 .. 21 gives a constant. Null for the table-driven, empirical and formula kinds (10, 11,
    // 13, 18 .. 21), whose classes the library does not have yet.
    static TimeGenerator* create(int kind);

    // Older texts begin with a random-stream number. The parity of the kind's own field count
    // (1 odd, 0 even) against the number of fields tells whether the first field is one; then
    // it is skipped. An empty text sets the cursor to null.
    static void skipStreamNumber(const char*& cursor, int parity);

protected:
    TimeGenerator() = default;
    TimeGenerator(const TimeGenerator&) : BaseDLL::FastNewDelete() {}
    TimeGenerator& operator=(const TimeGenerator&) = delete;

    // The fields of a parameter text. Each reads the field at the cursor and moves the cursor
    // to the next field, or to null when no comma follows; at a null cursor it answers the
    // default. A time field that is no time reads 0; a number field that does not begin with
    // a number keeps the current value.
    static double timeField(const char*& cursor, double defaultValue);
    static double realField(const char*& cursor, double current, double defaultValue);
    static int intField(const char*& cursor, int current, int defaultValue);

    // The exact time text of a time-like parameter.
    static void appendTime(std::string& text, double seconds);
    // "%.15g" of a plain number.
    static void appendReal(std::string& text, double value);
    static void appendInt(std::string& text, int value);
};
