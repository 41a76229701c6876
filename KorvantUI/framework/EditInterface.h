// One text field of a dialog as the core fills and reads it, whichever control shows it: a few
// virtual operations, and typed operations on top that convert the model's values to and
// from the field's text. "Ch" operations also move the change flag (the value is the object's
// own rather than inherited); "2" operations take the inherited value, which stands when the
// flag is off. A field that still shows the stored value leaves it untouched, so that a value
// with more digits than the field shows survives OK.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

class ZYQ_String;
class ZYQ_TableString;

class KORVANT_UI_API EditInterface {
public:
    // The messages the reads show through the core.
    static constexpr int accelerationNegativeMessage = 8611;
    static constexpr int speedNegativeMessage = 8619;
    static constexpr int timeNegativeMessage = 8620;

    EditInterface() = default;
    // A field's interface belongs to its control: copies take nothing over.
    EditInterface(const EditInterface&) {}
    EditInterface& operator=(const EditInterface&) { return *this; }
    virtual ~EditInterface() = default;

    virtual void SetAutoSize(int) {}
    virtual int GetAutoSize() { return 0; }
    virtual bool GetChangeFlag() = 0;
    virtual void SetChangeFlag(bool changed) = 0;
    virtual std::u16string GetEditField() = 0;
    virtual void SetEditField(const char16_t* text) = 0;
    virtual void SelectEditField() = 0;
    virtual void SetEnableEditWindow(int enable) = 0;
    virtual int GetEditWindowEnabled() = 0;

    void WriteBoxNumber(int value);
    void WriteBoxNumber(short value);
    void WriteBoxNumber(unsigned int value);
    void WriteBoxNumber(unsigned short value);
    void WriteBoxNumber(float value);
    void WriteBoxNumber(double value);
    // A null text empties the field.
    void WriteBoxString(const char16_t* text);
    void WriteBoxString(const char* utf8);
    // The core's strings: these are defined with the core, the only one to pass them, as the
    // library does not link it. A null string writes the empty text.
    void WriteBoxString(const ZYQ_String& utf8);
    void WriteBoxString(const ZYQ_TableString& name);
    // The kind flag (own or inherited) and then the string's text; the field takes the string
    // over: it drops its count on the text and is left null.
    void setTextShared(ZYQ_String& utf8, std::uint8_t kind);

    void WriteChBoxTime(double seconds, bool changed);
    void WriteChBoxLength(double metres, bool changed);
    // "-1" for exactly -1.
    void WriteChBoxLengthOrMinus1(double metres, bool changed);
    void WriteChBoxSpeed(double speed, bool changed);
    // "-1" for a speed that is not finite (unlimited).
    void WriteChBoxSpeedOrMinus1(double speed, bool changed);
    // The absolute value; one that is not finite as -1.
    void WriteChBoxAcceleration(double acceleration, bool changed);

    // Texts read as the C library reads them: up to the first character that does not fit, 0
    // without digits.
    // Beyond the int range a number reads as the nearest int.
    int ReadBoxInt();
    double ReadBoxDouble();
    void ReadBoxNumber(long& value);
    void ReadBoxNumber(int& value);
    // Clamped to -32768 ... 32767.
    void ReadBoxNumber(short& value);
    // Above 4294967295 gives 4294967295, otherwise the low 32 bits (a negative text wraps).
    void ReadBoxNumber(unsigned int& value);
    // Outside 0 ... 65535 gives 65535.
    void ReadBoxNumber(unsigned short& value);
    void ReadBoxDouble(double& value);
    void ReadChBoxDouble(double& value, bool& changed);

    // The inherited value, and false, when one is given and the change flag is off; else the
    // field, and true.
    bool ReadChBoxNumber2(int& value, const int* inherited);
    bool ReadChBoxNumber2(short& value, const short* inherited);
    bool ReadChBoxNumber2(unsigned short& value, const unsigned short* inherited);
    bool ReadChBoxDouble2(double& value, const double* inherited);
    bool ReadChBoxTime2(double& value, const double* inherited);
    bool ReadChBoxLength2(double& value, const double* inherited);

    // UTF-8 in the base library's rotating conversion buffers.
    const char* ReadBoxStringA();
    // One buffer for the whole process, valid until the next call.
    const char16_t* ReadBoxString();
    // At most size - 1 bytes or characters, terminated; size is at least 1.
    void ReadBoxString(char* utf8, std::size_t size);
    void ReadBoxString(char16_t* text, std::size_t size);
    std::string& ReadBoxString(std::string& utf8);
    std::u16string& ReadBoxString(std::u16string& text);
    // Without leading and trailing blanks, tabs and line ends.
    void ReadBoxTrimmedString(std::string& utf8);
    void ReadChBoxTrimmedString(std::string& utf8, bool& changed);
    // Into the core's string, which takes a copy; defined with the core.
    ZYQ_String& ReadBoxString(ZYQ_String& utf8);
    void ReadBoxTrimmedString(ZYQ_String& utf8);
    void ReadChBoxTrimmedString(ZYQ_String& utf8, bool& changed);

    // A negative time shows 8620 and reads 0.
    void ReadBoxTime(double& seconds);
    void ReadChBoxTime(double& seconds, bool& changed);
    void ReadBoxLength(double& metres);
    void ReadChBoxLength(double& metres, bool& changed);
    void ReadChBoxSpeed(double& speed, bool& changed);
    void ReadChBoxAcceleration(double& acceleration, bool& changed);
    // "-1", blanks around it allowed, reads -1.
    bool ReadChBoxLengthOrMinus1_2(double& metres, const double* inherited);
    // "-1" reads an unlimited (infinite) speed; any other negative speed shows 8619 and reads 0.
    bool ReadChBoxSpeedOrMinus1_2(double& speed, const double* inherited);
    // A negative acceleration shows 8611 and reads 0.
    bool ReadChBoxAcceleration2(double& acceleration, const double* inherited);

    static void setLengthUnit(double unit, double factor);
    static void setSpeedUnit(double unit, double factor);
    static void setAccelerationUnit(double unit, double factor);
    static void setTimeScale(int hoursPerDay, int minutesPerHour, int secondsPerMinute,
                             double seconds);

private:
    std::string fieldUtf8();
    std::string trimmedField();
    // Shows a message of the core's table; nothing without the core.
    static void showMessage(int number);
};
