#include "common/editmask.h"

#include <QStringList>

#include "common/dbwidgets.h"
#include "common/inputs.h"

namespace orbadil {

namespace {

struct MaskParts {
    QString mask;
    bool literals = true;
    QChar blank = u'_';
};

MaskParts parts(const QString& editMask) {
    const QStringList p = editMask.split(u';');
    MaskParts out;
    out.mask = p.value(0);
    if (p.size() > 1) out.literals = p[1].trimmed() != u"0";
    if (p.size() > 2 && !p[2].isEmpty()) out.blank = p[2][0];
    return out;
}

// The Qt letter for each letter of the old masks; anything else is a literal.
QChar qtLetter(QChar c) {
    switch (c.unicode()) {
        case 'L':
            return u'A';
        case 'l':
            return u'a';
        case 'A':
            return u'N';
        case 'a':
            return u'n';
        case 'C':
            return u'X';
        case 'c':
            return u'x';
        case '0':
            return u'9';
        case '9':
            return u'0';
        case '#':
            return u'#';
        default:
            return {};
    }
}

// Letters Qt reads as mask characters, which a literal must escape.
bool qtSpecial(QChar c) {
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c);
}

QString escapedLiteral(QChar c) {
    return qtSpecial(c) ? QStringLiteral("\\") + c : QString(c);
}

}  // namespace

QString qtInputMask(const QString& editMask) {
    const MaskParts p = parts(editMask);
    if (p.mask.isEmpty()) return {};
    QString out;
    for (qsizetype i = 0; i < p.mask.size(); ++i) {
        const QChar c = p.mask[i];
        if (c == u'\\' && i + 1 < p.mask.size()) {
            out += escapedLiteral(p.mask[++i]);
        } else if (c == u'<' && i + 1 < p.mask.size() && p.mask[i + 1] == u'>') {
            out += u'!';
            ++i;
        } else if (c == u'>' || c == u'<') {
            out += c;
        } else if (c == u'!') {
            continue;  // blanks trimmed on the left: Qt has no such letter
        } else if (c == u'_') {
            out += u' ';
        } else if (const QChar letter = qtLetter(c); !letter.isNull()) {
            out += letter;
        } else {
            out += escapedLiteral(c);
        }
    }
    return out + u';' + p.blank;
}

void applyEditMask(QLineEdit* edit, const QString& editMask) {
    edit->setInputMask(qtInputMask(editMask));
}

bool storesLiterals(const QString& editMask) {
    return parts(editMask).literals;
}

QString maskedValue(const QLineEdit* edit, const QString& editMask) {
    const MaskParts p = parts(editMask);
    if (p.literals || edit->inputMask().isEmpty()) return edit->text().trimmed();
    // The displayed text holds one character per position; the mask tells which are typed.
    const QString shown = edit->displayText();
    const QString mask = qtInputMask(editMask);
    QString value;
    qsizetype position = 0;
    for (qsizetype i = 0; i < mask.size() && mask[i] != u';' && position < shown.size(); ++i) {
        QChar m = mask[i];
        if (m == u'<' || m == u'>' || m == u'!') continue;
        bool literal = false;
        if (m == u'\\') {
            literal = true;
            m = mask[++i];
        } else {
            literal = !QStringLiteral("AaNnXx90Dd#HhBb").contains(m);
        }
        const QChar c = shown[position++];
        if (!literal && c != p.blank) value += c;
    }
    return value;
}

DbMaskEdit::DbMaskEdit(QWidget* parent) : QLineEdit(parent) {
    moveFocusOnEnter(this);
    setReadOnly(true);
}

void DbMaskEdit::setEditMask(const QString& editMask) {
    const QVariant stored = link_ ? link_->value() : QVariant(value());
    mask_ = editMask;
    applyEditMask(this, editMask);
    setText(stored.toString().trimmed());
}

void DbMaskEdit::bind(db::RecordSet* set, const QString& field) {
    delete link_;
    link_ = new FieldLink(this, set, field, [this] { refresh(); });
    connect(this, &QLineEdit::textEdited, link_, [this] {
        const QString typed = value();
        link_->write(typed.isEmpty() ? QVariant() : QVariant(typed));
    });
    refresh();
}

// Only a value that differs from what is shown is set again: setting the text moves the
// cursor, which would spoil typing.
void DbMaskEdit::refresh() {
    setReadOnly(!link_->editable());
    const QString stored = link_->value().toString().trimmed();
    if (stored != value()) setText(stored);
}

}  // namespace orbadil
