/*
 * Checks a slot of the map when it is saved, and single fields as they are left. checkSlot turns
 * empty counts into "0" and handles the dog special case. It then walks a fixed table of checks in
 * order and returns the first failure, with its message and the field to focus. slotHour parses a
 * typed hour, and countLeftMessage judges a count when its field is left; both trim the text
 * first.
 */
#include "scheduling/slotchecks.h"

#include <functional>

#include "db/quoting.h"

namespace orbadil::scheduling {

namespace {

const QString kGeneral = QStringLiteral("\"Qt. vagas geral\"");
const QString kLargeFemale = QStringLiteral("\"Qt.vaga fêmea grande\"");

// True only for text that parses as an int below zero: "-3" gives true, and "abc" fails to parse
// and gives false.
bool negative(const QString& count) {
    bool ok = false;
    return count.toInt(&ok) < 0 && ok;
}

// True when the whole text parses as an int, whatever its value.
bool number(const QString& count) {
    bool ok = false;
    count.toInt(&ok);
    return ok;
}

// focus defaults to None; only the two invalid-value checks name a field.
struct Check {
    std::function<bool(const SlotInput&)> fails;
    QString message;
    SlotField focus = SlotField::None;
};

// Built once and walked in order, so the first listed failure wins: a species failure is reported
// before a missing unit. The size checks reject four or more characters, so "999" passes and
// "1000" fails. The last check refuses a slot whose counts are both zero.
const QList<Check>& laterChecks() {
    static const QList<Check> checks = {
        {[](const SlotInput& in) { return in.species == u"2" && in.largeFemale.toInt() > 0; },
         QStringLiteral("No caso de FELINO não pode haver fêmea grande.")},
        {[](const SlotInput& in) { return !in.unit; },
         QStringLiteral("O preenchimento do campo \"Unidade\" é obrigatório.")},
        {[](const SlotInput& in) { return !in.procedure; },
         QStringLiteral("O preenchimento do campo \"Procedimento\" é obrigatório.")},
        {[](const SlotInput& in) { return in.hour.isEmpty(); },
         QStringLiteral("O preenchimento do campo \"Hora\" é obrigatório.")},
        {[](const SlotInput& in) { return in.general.isEmpty(); },
         QStringLiteral("O preenchimento do campo ") + kGeneral +
             QStringLiteral(" é obrigatório.")},
        {[](const SlotInput& in) { return in.largeFemale.isEmpty(); },
         QStringLiteral("O preenchimento do campo ") + kLargeFemale +
             QStringLiteral(" é obrigatório.")},
        {[](const SlotInput& in) { return negative(in.general); },
         QStringLiteral("Não pode haver valor negativo no campo ") + kGeneral + u'.'},
        {[](const SlotInput& in) { return negative(in.largeFemale); },
         QStringLiteral("Não pode haver valor negativo no campo ") + kLargeFemale + u'.'},
        {[](const SlotInput& in) { return in.species.isEmpty(); },
         QStringLiteral("Falta elecione a espécie.")},
        {[](const SlotInput& in) { return !db::isDigitsOnly(in.general) || !number(in.general); },
         QStringLiteral("Valor inválido no campo ") + kGeneral + u'.', SlotField::General},
        {[](const SlotInput& in) {
             // Both tests must pass: the text is digits only, and it parses as an int.
             return !db::isDigitsOnly(in.largeFemale) || !number(in.largeFemale);
         },
         QStringLiteral("Valor inválido no campo ") + kLargeFemale + u'.', SlotField::LargeFemale},
        {[](const SlotInput& in) { return in.general.size() >= 4; },
         QStringLiteral("Valor inválido no campo ") + kGeneral +
             QStringLiteral(".\rNão deve ultrapassar 999 vagas.")},
        {[](const SlotInput& in) { return in.largeFemale.size() >= 4; },
         QStringLiteral("Valor inválido no campo ") + kLargeFemale +
             QStringLiteral(".\rNão deve ultrapassar 999 vagas.")},
        {[](const SlotInput& in) { return in.general.toInt() == 0 && in.largeFemale.toInt() == 0; },
         QStringLiteral("Pelo menos uma vaga deve ser disponibilizada para gravar o registro.")},
    };
    return checks;
}

}  // namespace

// Changes input in place. The comparison is on text, so "00" counts as non-zero: a CANINA slot
// with "5" and "00" has its large-female count reset to "0" and returns a locked failure with no
// field to focus.
std::optional<SlotFailure> checkSlot(SlotInput& input) {
    if (input.general.isEmpty()) input.general = QStringLiteral("0");
    if (input.largeFemale.isEmpty()) input.largeFemale = QStringLiteral("0");
    if (input.general != u"0" && input.largeFemale != u"0" && input.speciesName == u"CANINA") {
        input.largeFemale = QStringLiteral("0");
        return SlotFailure{QStringLiteral("Para vaga de cães fêmeas de porte grande, o registro "
                                          "deve ser criado separadamente."),
                           SlotField::None, true};
    }
    for (const Check& check : laterChecks())
        if (check.fails(input)) return SlotFailure{check.message, check.focus};
    return std::nullopt;
}

// "07:45" gives 07:45. "7:45" has the wrong length, and "24:00" is not a valid QTime, so both give
// nullopt.
std::optional<QTime> slotHour(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 5 || t.at(2) != u':') return std::nullopt;
    const QString hh = t.left(2), mm = t.mid(3);
    if (!db::isDigitsOnly(hh) || !db::isDigitsOnly(mm)) return std::nullopt;
    const QTime time(hh.toInt(), mm.toInt());
    return time.isValid() ? std::optional(time) : std::nullopt;
}

// Empty text is acceptable. "-1" is negative, "1000" is longer than three characters and "1a" does
// not parse, so each of them returns the message.
QString countLeftMessage(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    if (negative(t) || t.size() > 3 || !number(t))
        return QStringLiteral("Valor inválido.\rEste campo permite valores entre 1 a 999.");
    return {};
}

}  // namespace orbadil::scheduling
