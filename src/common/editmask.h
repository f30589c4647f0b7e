#pragma once

#include <QString>
#include <QStringView>

class QLineEdit;

namespace orbadil {

// An edit mask as the screens write it ("999.999.999-99;0;_"): 0 a digit, 9 an optional digit,
// # an optional digit or sign, L/l a letter, A/a a letter or digit, C/c any character, > and <
// case, \ a literal; then whether the literals are stored, and the blank character.
struct EditMask {
    QString inputMask;  // the same mask in Qt's notation
    bool saveLiterals = false;
};
EditMask convertEditMask(QStringView mask);

// Puts the mask on the edit; an empty mask takes it off.
void applyEditMask(QLineEdit* edit, QStringView mask);

// The widest text a mask in Qt's notation shows: every place filled with the widest
// character it takes.
QString widestMaskText(const QString& inputMask);

// What the edit holds without the mask's blanks and, unless they are stored, its literals;
// empty when nothing was typed into it.
QString maskedValue(const QLineEdit& edit, bool saveLiterals);

}  // namespace orbadil
