#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace orbadil::scheduling {

// What the map's slot inputs hold when "Gravar" is pressed.
struct SlotInput {
    bool unit = false;
    bool procedure = false;
    QString hour;  // empty when nothing was typed
    QString general;
    QString largeFemale;
    QString species;  // key; empty when none
    QString speciesName;
};

enum class SlotField { None, General, LargeFemale };

struct SlotFailure {
    QString message;
    SlotField focus = SlotField::None;
    bool largeFemaleLocked = false;  // the dog's large-female count was set to 0
};

// The checks of a slot in their order; the first that fails is returned. Empty counts become
// "0", and a dog slot with both counts gets its large-female count reset to "0".
std::optional<SlotFailure> checkSlot(SlotInput& input);

// The hour typed: hh:mm of a real time; "24:00" is no time.
std::optional<QTime> slotHour(const QString& text);

// What leaving a count field says of its value; empty when it is acceptable.
QString countLeftMessage(const QString& text);

}  // namespace orbadil::scheduling
