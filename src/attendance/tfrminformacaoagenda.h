#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace orbadil::attendance {

// The agenda's period summary: one read-only text, shown modally.
class TfrmInformacaoAgenda : public QDialog {
    Q_OBJECT
  public:
    TfrmInformacaoAgenda(const QString& text, QWidget* parent = nullptr);
    QString text() const;

  private:
    QPlainTextEdit* mmoInformacao_;
};

}  // namespace orbadil::attendance
