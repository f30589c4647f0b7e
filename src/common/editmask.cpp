/*
 * Translates the screens' edit-mask notation into Qt's input-mask notation and reads typed values
 * back out of a masked edit. convertEditMask rewrites the pattern one character at a time through
 * qtMaskCharacter, escapes literals that Qt would take as mask characters and appends the blank
 * character; applyEditMask puts the result on a QLineEdit. widestMaskText and maskedValue both
 * work on the converted Qt mask: the first builds a sample text for sizing, the second walks the
 * shown text against editablePositions to drop blanks and, when asked, literals.
 */
#include "common/editmask.h"

#include <QLineEdit>

namespace orbadil {

namespace {

// The screen and Qt notations swap 0 and 9: a required digit "0" becomes Qt's "9", an optional "9"
// becomes Qt's "0". A null result marks a literal.
QChar qtMaskCharacter(QChar c) {
    switch (c.unicode()) {
        case u'0':
            return u'9';
        case u'9':
            return u'0';
        case u'#':
            return u'#';
        case u'L':
            return u'A';
        case u'l':
            return u'a';
        case u'A':
            return u'N';
        case u'a':
            return u'n';
        case u'C':
            return u'X';
        case u'c':
            return u'x';
        default:
            return {};
    }
}

// A literal among these must be escaped, or Qt would read it as a place to type.
bool isQtMeta(QChar c) {
    return QStringView(u"AaNnXx90DdHhBb#><!{}[]\\").contains(c);
}

// One entry per character the edit shows: whether the user types there.
QList<bool> editablePositions(const QString& inputMask) {
    QList<bool> positions;
    // Only the pattern before the first ';' describes the shown characters.
    const QString pattern = inputMask.section(u';', 0, 0);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            // An escaped character is shown as one literal place.
            ++i;
            positions << false;
        } else if (c == u'>' || c == u'<' || c == u'!') {
            // Case and trim markers take no place in the shown text.
            continue;
        } else {
            positions << isQtMeta(c);
        }
    }
    return positions;
}

}  // namespace

// Worked example: "999.999.999-99;0;_" becomes "000.000.000-00;_" with saveLiterals false.
EditMask convertEditMask(QStringView mask) {
    const QStringList parts = mask.toString().split(u';');
    const QString& pattern = parts.value(0);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'!') continue;  // leading blanks trimmed: Qt has no such mode
        if (c == u'>' || c == u'<') {
            out += c;
        } else if (c == u'\\' && i + 1 < pattern.size()) {
            out += u'\\';
            out += pattern[++i];
        } else if (const QChar qt = qtMaskCharacter(c); !qt.isNull()) {
            out += qt;
        } else {
            // For example a literal "D" or "H" in the screen mask stays literal in Qt's mask.
            if (isQtMeta(c)) out += u'\\';
            out += c;
        }
    }
    // With no third part the blank is "_"; an empty third part gives a space; Qt takes only one
    // character.
    const QString blank = parts.value(2, QStringLiteral("_"));
    out += u';' + (blank.isEmpty() ? QStringLiteral(" ") : blank.left(1));
    // Literals are stored unless the second part is exactly "0", so a mask without one stores
    // them.
    return {out, parts.value(1) != QLatin1String("0")};
}

void applyEditMask(QLineEdit* edit, QStringView mask) {
    // An empty string takes any input mask off the edit.
    edit->setInputMask(mask.isEmpty() ? QString() : convertEditMask(mask).inputMask);
}

// Digit places become "0" and letter places "W", so "000.000;_" gives "000.000".
QString widestMaskText(const QString& inputMask) {
    const QString pattern = inputMask.section(u';', 0, 0);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size())
            out += pattern[++i];
        else if (QStringView(u"<>!").contains(c))
            continue;
        else if (QStringView(u"90DdHhBb#").contains(c))
            out += u'0';
        else if (QStringView(u"AaNnXx").contains(c))
            out += u'W';
        else
            out += c;
    }
    return out;
}

// Worked example: with the mask "000.000;_" and "12_.___" shown, the result is "12." when literals
// are saved and "12" when not.
QString maskedValue(const QLineEdit& edit, bool saveLiterals) {
    if (edit.inputMask().isEmpty()) return edit.text();
    const QList<bool> editable = editablePositions(edit.inputMask());
    const QString shown = edit.displayText();
    // In Qt's mask the blank follows the first ';', where convertEditMask puts it.
    const QString blankText = edit.inputMask().section(u';', 1, 1);
    const QChar blank = blankText.isEmpty() ? QChar(u' ') : blankText.front();
    QString value;
    bool typed = false;
    // Bounded by both lengths, so a shown text longer than the pattern is cut.
    for (qsizetype i = 0; i < shown.size() && i < editable.size(); ++i) {
        if (!editable[i]) {
            if (saveLiterals) value += shown[i];
        } else if (shown[i] != blank) {
            value += shown[i];
            typed = true;
        }
    }
    // Untouched fields give an empty value even when literals would be saved.
    return typed ? value : QString();
}

}  // namespace orbadil
