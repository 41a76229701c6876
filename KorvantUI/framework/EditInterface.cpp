#include "KorvantUI/framework/EditInterface.h"

#include "KorvantBase/PhysAcceleration.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysSpeed.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Printed unit values are at most this long.
constexpr std::size_t unitTextSize = 121;
constexpr int buttonOk = 1;
constexpr int iconError = 1;

std::u16string widen(const char* narrow) {
    return std::u16string(narrow, narrow + std::strlen(narrow));
}

std::u16string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return widen(text);
}

template <class Unit> std::string printed(double value) {
    char text[unitTextSize];
    Unit(value).printOn2(text, sizeof text);
    return text;
}

// The value, unless the field still shows it.
template <class Unit> double parsedUnlessShown(const std::string& field, double current) {
    return field == printed<Unit>(current) ? current : static_cast<double>(Unit(field.c_str()));
}

constexpr const char* whiteSpace = " \t\r\n";

} // namespace

std::string EditInterface::fieldUtf8() {
    return BaseDLL::toUtf8String(GetEditField());
}

std::string EditInterface::trimmedField() {
    std::string text = fieldUtf8();
    std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

void EditInterface::showMessage(int number) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->DisplayNwMessage(number, buttonOk, iconError);
}

void EditInterface::WriteBoxNumber(int value) {
    SetEditField(widen(std::to_string(value).c_str()).c_str());
}

void EditInterface::WriteBoxNumber(short value) {
    WriteBoxNumber(static_cast<int>(value));
}

void EditInterface::WriteBoxNumber(unsigned int value) {
    SetEditField(widen(std::to_string(value).c_str()).c_str());
}

void EditInterface::WriteBoxNumber(unsigned short value) {
    WriteBoxNumber(static_cast<unsigned int>(value));
}

void EditInterface::WriteBoxNumber(float value) {
    SetEditField(formatted("%.6g", value).c_str());
}

void EditInterface::WriteBoxNumber(double value) {
    SetEditField(formatted("%.15g", value).c_str());
}

void EditInterface::WriteBoxString(const char16_t* text) {
    SetEditField(text ? text : u"");
}

void EditInterface::WriteBoxString(const char* utf8) {
    SetEditField(BaseDLL::toUnicodeString(utf8).c_str());
}

void EditInterface::WriteChBoxTime(double seconds, bool changed) {
    SetChangeFlag(changed);
    SetEditField(PhysTime(seconds).printExactTimeW());
}

void EditInterface::WriteChBoxLength(double metres, bool changed) {
    SetChangeFlag(changed);
    WriteBoxString(printed<PhysLength>(metres).c_str());
}

void EditInterface::WriteChBoxLengthOrMinus1(double metres, bool changed) {
    if (metres != -1) {
        WriteChBoxLength(metres, changed);
        return;
    }
    SetChangeFlag(changed);
    SetEditField(u"-1");
}

void EditInterface::WriteChBoxSpeed(double speed, bool changed) {
    SetChangeFlag(changed);
    WriteBoxString(printed<PhysSpeed>(speed).c_str());
}

void EditInterface::WriteChBoxSpeedOrMinus1(double speed, bool changed) {
    if (std::isfinite(speed)) {
        WriteChBoxSpeed(speed, changed);
        return;
    }
    SetChangeFlag(changed);
    SetEditField(u"-1");
}

void EditInterface::WriteChBoxAcceleration(double acceleration, bool changed) {
    SetChangeFlag(changed);
    double shown = std::isfinite(acceleration) ? std::fabs(acceleration) : -1;
    WriteBoxString(printed<PhysAcceleration>(shown).c_str());
}

int EditInterface::ReadBoxInt() {
    // Conversions never fail: beyond the int range the number saturates, as the C library's
    // conversion does where a long is 32 bits wide, instead of keeping only its low 32 bits.
    return static_cast<int>(std::clamp<long>(std::strtol(fieldUtf8().c_str(), nullptr, 10),
                                             std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()));
}

double EditInterface::ReadBoxDouble() {
    return std::strtod(fieldUtf8().c_str(), nullptr);
}

void EditInterface::ReadBoxNumber(long& value) {
    value = std::strtol(fieldUtf8().c_str(), nullptr, 10);
}

void EditInterface::ReadBoxNumber(int& value) {
    value = ReadBoxInt();
}

void EditInterface::ReadBoxNumber(short& value) {
    long read = std::strtol(fieldUtf8().c_str(), nullptr, 10);
    value = static_cast<short>(std::clamp<long>(read, std::numeric_limits<short>::min(),
                                                std::numeric_limits<short>::max()));
}

void EditInterface::ReadBoxNumber(unsigned int& value) {
    long long read = std::strtoll(fieldUtf8().c_str(), nullptr, 10);
    constexpr long long largest = std::numeric_limits<unsigned int>::max();
    value = read > largest ? std::numeric_limits<unsigned int>::max()
                           : static_cast<unsigned int>(static_cast<unsigned long long>(read));
}

void EditInterface::ReadBoxNumber(unsigned short& value) {
    long read = std::strtol(fieldUtf8().c_str(), nullptr, 10);
    constexpr long largest = std::numeric_limits<unsigned short>::max();
    value = static_cast<unsigned short>(read < 0 || read > largest ? largest : read);
}

void EditInterface::ReadBoxDouble(double& value) {
    if (GetEditField() != formatted("%.15g", value))
        value = ReadBoxDouble();
}

void EditInterface::ReadChBoxDouble(double& value, bool& changed) {
    changed = GetChangeFlag();
    ReadBoxDouble(value);
}

bool EditInterface::ReadChBoxNumber2(int& value, const int* inherited) {
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    ReadBoxNumber(value);
    return true;
}

bool EditInterface::ReadChBoxNumber2(short& value, const short* inherited) {
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    ReadBoxNumber(value);
    return true;
}

bool EditInterface::ReadChBoxNumber2(unsigned short& value, const unsigned short* inherited) {
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    ReadBoxNumber(value);
    return true;
}

bool EditInterface::ReadChBoxDouble2(double& value, const double* inherited) {
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    ReadBoxDouble(value);
    return true;
}

bool EditInterface::ReadChBoxTime2(double& value, const double* inherited) {
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    ReadBoxTime(value);
    return true;
}

bool EditInterface::ReadChBoxLength2(double& value, const double* inherited) {
    if (inherited && !GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    ReadBoxLength(value);
    return true;
}

const char* EditInterface::ReadBoxStringA() {
    return BaseDLL::ConvertToUtf8(GetEditField().c_str());
}

const char16_t* EditInterface::ReadBoxString() {
    static std::u16string buffer;
    buffer = GetEditField();
    return buffer.c_str();
}

void EditInterface::ReadBoxString(char* utf8, std::size_t size) {
    std::string text = fieldUtf8();
    std::size_t length = std::min(text.size(), size - 1);
    text.copy(utf8, length);
    utf8[length] = '\0';
}

void EditInterface::ReadBoxString(char16_t* text, std::size_t size) {
    std::u16string field = GetEditField();
    std::size_t length = std::min(field.size(), size - 1);
    field.copy(text, length);
    text[length] = u'\0';
}

std::string& EditInterface::ReadBoxString(std::string& utf8) {
    utf8 = fieldUtf8();
    return utf8;
}

std::u16string& EditInterface::ReadBoxString(std::u16string& text) {
    text = GetEditField();
    return text;
}

void EditInterface::ReadBoxTrimmedString(std::string& utf8) {
    utf8 = trimmedField();
}

void EditInterface::ReadChBoxTrimmedString(std::string& utf8, bool& changed) {
    changed = GetChangeFlag();
    ReadBoxTrimmedString(utf8);
}

void EditInterface::ReadBoxTime(double& seconds) {
    std::string field = fieldUtf8();
    if (field == PhysTime(seconds).printExactTime())
        return;
    double read = PhysTime(field.c_str());
    if (read < 0) {
        showMessage(timeNegativeMessage);
        read = 0;
    }
    seconds = read;
}

void EditInterface::ReadChBoxTime(double& seconds, bool& changed) {
    changed = GetChangeFlag();
    ReadBoxTime(seconds);
}

void EditInterface::ReadBoxLength(double& metres) {
    metres = parsedUnlessShown<PhysLength>(fieldUtf8(), metres);
}

void EditInterface::ReadChBoxLength(double& metres, bool& changed) {
    changed = GetChangeFlag();
    ReadBoxLength(metres);
}

void EditInterface::ReadChBoxSpeed(double& speed, bool& changed) {
    changed = GetChangeFlag();
    speed = parsedUnlessShown<PhysSpeed>(fieldUtf8(), speed);
}

void EditInterface::ReadChBoxAcceleration(double& acceleration, bool& changed) {
    changed = GetChangeFlag();
    acceleration = parsedUnlessShown<PhysAcceleration>(fieldUtf8(), acceleration);
}

bool EditInterface::ReadChBoxLengthOrMinus1_2(double& metres, const double* inherited) {
    if (inherited && !GetChangeFlag()) {
        metres = *inherited;
        return false;
    }
    if (trimmedField() == "-1")
        metres = -1;
    else
        ReadBoxLength(metres);
    return true;
}

bool EditInterface::ReadChBoxSpeedOrMinus1_2(double& speed, const double* inherited) {
    bool changed = false;
    ReadChBoxSpeed(speed, changed);
    if (!changed && inherited) {
        speed = *inherited;
        return false;
    }
    if (speed < 0) {
        if (trimmedField() == "-1") {
            speed = std::numeric_limits<double>::infinity();
        } else {
            speed = 0;
            showMessage(speedNegativeMessage);
        }
    }
    return true;
}

bool EditInterface::ReadChBoxAcceleration2(double& acceleration, const double* inherited) {
    bool changed = false;
    ReadChBoxAcceleration(acceleration, changed);
    if (!changed && inherited) {
        acceleration = *inherited;
        return false;
    }
    if (acceleration < 0) {
        acceleration = 0;
        showMessage(accelerationNegativeMessage);
    }
    return true;
}

void EditInterface::setLengthUnit(double unit, double factor) {
    PhysLength::setSystemUnit(unit, factor);
}

void EditInterface::setSpeedUnit(double unit, double factor) {
    PhysSpeed::setSystemUnit(unit, factor);
}

void EditInterface::setAccelerationUnit(double unit, double factor) {
    PhysAcceleration::setSystemUnit(unit, factor);
}

void EditInterface::setTimeScale(int hoursPerDay, int minutesPerHour, int secondsPerMinute,
                                 double seconds) {
    PhysTime::setTimeScale(hoursPerDay, minutesPerHour, secondsPerMinute, seconds);
}
