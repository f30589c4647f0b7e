/*
 * Checks Brazilian taxpayer numbers and e-mails, and turns an animal's age into a birth date, all
 * without any screen. The CPF and the CNPJ share one mod-11 check-digit rule. The CPF weights fall
 * steadily, while the CNPJ weights cycle from 2 to 9 starting at the right. In both, the second
 * check digit is computed over the body plus the first check digit, so the digits must be found in
 * that order.
 */
#include "registry/documents.h"

#include <algorithm>

namespace orbadil::registry {

namespace {

// Remainders 0 and 1 give digit 0. For example, sum 100 leaves remainder 1 and gives 0, while sum
// 105 leaves remainder 6 and gives 5.
int checkDigit(int sum) {
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

int valueOf(QChar c) {
    // Letters also count as their code minus 48, so 'A' weighs 17.
    return c.unicode() - u'0';
}

bool sameCharacter(QStringView text) {
    // Callers check the size first, so front() always has a character to read.
    return text.count(text.front()) == text.size();
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Weights fall from size + 1 to 2 across the first `size` characters.
int cpfDigit(QStringView digits, int size) {
    int sum = 0;
    for (int i = 0; i < size; ++i) sum += valueOf(digits[i]) * (size + 1 - i);
    return checkDigit(sum);
}

// Weights 2..9 repeat from the last of the first `size` characters leftwards.
int cnpjDigit(QStringView text, int size) {
    int sum = 0;
    for (int i = size - 1, weight = 2; i >= 0; --i, weight = weight == 9 ? 2 : weight + 1)
        sum += valueOf(text[i]) * weight;
    return checkDigit(sum);
}

bool cnpjBody(QStringView body) {
    return std::all_of(body.begin(), body.end(),
                       [](QChar c) { return isDigit(c) || (c >= u'A' && c <= u'Z'); });
}

}  // namespace

bool cpfValid(QStringView cpf) {
    if (cpf.size() != 11 || !std::all_of(cpf.begin(), cpf.end(), isDigit) || sameCharacter(cpf))
        return false;
    // The second digit's loop covers ten characters, including the first check digit, with weights
    // 11 down to 2.
    return cpfDigit(cpf, 9) == valueOf(cpf[9]) && cpfDigit(cpf, 10) == valueOf(cpf[10]);
}

QString cnpjCheckDigits(QStringView body) {
    if (body.size() != 12 || !cnpjBody(body)) return {};
    QString text = body.toString();
    // The second digit is computed over 13 characters, so the first must already be appended.
    text += QChar(u'0' + cnpjDigit(text, 12));
    text += QChar(u'0' + cnpjDigit(text, 13));
    return text.right(2);
}

bool cnpjValid(QStringView cnpj) {
    // The last two characters must be digits, because cnpjCheckDigits checks only the body.
    if (cnpj.size() != 14 || sameCharacter(cnpj) || !isDigit(cnpj[12]) || !isDigit(cnpj[13]))
        return false;
    const QString digits = cnpjCheckDigits(cnpj.first(12));
    return !digits.isEmpty() && digits == cnpj.last(2);
}

bool emailValid(QStringView email) {
    const QString text = email.toString().toUpper().trimmed();
    const qsizetype at = text.indexOf(u'@');
    // at < 1 rejects both a missing at sign (-1) and one in the first position.
    if (at < 1) return false;
    const QString domain = text.mid(at + 1);
    return !domain.isEmpty() && domain.indexOf(u'.') >= 2;
}

QString documentCharacters(QStringView text) {
    QString out;
    for (const QChar ch : text.toString().toUpper())
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z')) out += ch;
    return out;
}

QDate birthDateFromAge(const QDate& today, int months, int years) {
    // addMonths keeps the day of the month, clamping it to the month's last day when needed, so 31
    // March less one month lands on February's last day.
    return today.addMonths(-(qint64(months) + 12 * qint64(years)));
}

bool ageTooOld(int months, int years) {
    // 1200 months is 100 years, and the sum is taken in 64 bits so large inputs do not wrap.
    return qint64(months) + 12 * qint64(years) >= 1200;
}

}  // namespace orbadil::registry
