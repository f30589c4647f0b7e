#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>

#include "export/exportfile.h"

namespace orbadil::exports {

// The box a long export shows: it appears after half a second, with the row count when
// known, and its "Cancelar" stops the export at the next row.
class ProgressDialog : public Progress {
  public:
    explicit ProgressDialog(QWidget* parent);
    // Another long read's box: its title and what it says it is doing ("Pesquisando").
    ProgressDialog(QWidget* parent, QString title, QString doing);
    ~ProgressDialog() override;
    void start(qint64 total) override;
    bool step(qint64 written) override;
    bool waiting() override { return step(written_); }

  private:
    void show();

    QWidget* parent_;
    QString title_ = QStringLiteral("Exportação");
    QString doing_ = QStringLiteral("Exportando");
    QPointer<QProgressDialog> box_;
    QElapsedTimer clock_;
    qint64 total_ = -1;
    qint64 written_ = 0;
    qint64 shownAt_ = -1;
};

}  // namespace orbadil::exports
