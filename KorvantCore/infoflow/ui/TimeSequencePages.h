// The core's side of the pages that both time-sequence dialogs show: the start values written
// into their page and read back, and the buttons of the contents page. A derived sequence keeps
// following its origin in each field whose inherit state is left off; a text that is no value of
// its field's kind is said in a message box and keeps the setting it would have replaced.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class ComboChCtrl;
class EditChCtrl;
class TimeSequence;
class TimeSequenceStartValue;

class KORVANT_CORE_API TimeSequencePages {
public:
    static constexpr std::uint32_t invalidTimeMessage = 9214;
    static constexpr std::uint32_t invalidDateTimeMessage = 9207;

    // The inherit buttons are offered for a derived sequence only.
    static void fillStartValues(const TimeSequence& sequence, bool derived,
                                TimeSequenceStartValue& page);
    // False when a field was refused.
    static bool applyStartValues(TimeSequence& sequence, const TimeSequence* origin,
                                 TimeSequenceStartValue& page);
    // "Set Value" writes the default value into the empty value cells, "Sort" orders the rows
    // by their times; false for any other action.
    static bool onContentsAction(TimeSequence& sequence, int code);

    // The reference a kind field (entry 1 a date) chooses, with its date or time field; the
    // origin's where the derived sequence's inherit states are off. The trigger's times page
    // holds the same fields.
    static bool applyReference(TimeSequence& sequence, const TimeSequence* origin,
                               ComboChCtrl& kind, EditChCtrl& date, EditChCtrl& time);

    static void showTime(EditChCtrl& field, double seconds, bool own);
    static void showDate(EditChCtrl& field, double value, bool own);
    // False, after the message, for a text that is no time or no date and time; the value is
    // then left as it was.
    static bool readTime(EditChCtrl& field, double& seconds);
    static bool readDate(EditChCtrl& field, double& value);
};
