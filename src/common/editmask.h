#pragma once

#include <QLineEdit>
#include <QString>

#include "db/recordset.h"

namespace orbadil {

class FieldLink;

// Edit masks are written as the forms of the old screens wrote them: "99999-999;0;_" (mask,
// whether the literals are stored, the blank character). Their letters differ from Qt's:
// "0" is a required digit and "9" an optional one, the reverse of Qt.
QString qtInputMask(const QString& editMask);
// Applies the mask; an empty one removes it.
void applyEditMask(QLineEdit* edit, const QString& editMask);
// Whether the mask stores its literals (";1"); a mask without the part stores them.
bool storesLiterals(const QString& editMask);
// The value an edit under the mask stores: the text without blanks, and without the literals
// when the mask does not store them ("39990-101" -> "39990101").
QString maskedValue(const QLineEdit* edit, const QString& editMask);

// An edit under a mask, bound to a record set field as DbEdit is.
class DbMaskEdit : public QLineEdit {
  public:
    explicit DbMaskEdit(QWidget* parent = nullptr);
    // Setting another mask keeps the stored value and shows it under the new mask.
    void setEditMask(const QString& editMask);
    const QString& editMask() const { return mask_; }
    void bind(db::RecordSet* set, const QString& field);
    QString value() const { return maskedValue(this, mask_); }

  private:
    void refresh();
    FieldLink* link_ = nullptr;
    QString mask_;
};

}  // namespace orbadil
