#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

// The owner's taxpayer number and e-mail, checked apart from any screen.
namespace orbadil::registry {

// A person's taxpayer number: 11 digits, not all the same, with both check digits right.
bool cpfValid(QStringView cpf);

// A company's taxpayer number: 14 characters, the first 12 digits or upper-case letters, the
// last two the check digits. Each character counts as its code minus 48, so digits keep their
// values and the numeric numbers validate as they always did.
bool cnpjValid(QStringView cnpj);
// The two check digits of a 12-character company number body; empty when the body is malformed.
QString cnpjCheckDigits(QStringView body);

// A CPF or CNPJ as typed, for searching: punctuation goes, letters are upper-cased and stay,
// as a CNPJ may hold them.
QString documentCharacters(QStringView text);

// Upper-cased and trimmed: an at sign from the second character on, and after it a text whose
// first dot stands at its third character or later.
bool emailValid(QStringView email);

// The birth date of an animal months + 12 * years old on today: the same day of the month, or
// the month's last day when that day does not exist there.
QDate birthDateFromAge(const QDate& today, int months, int years);
// Ages of 100 years or more do not fit the two-digit year the birth date is typed with.
bool ageTooOld(int months, int years);

}  // namespace orbadil::registry
