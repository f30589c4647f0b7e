#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace orbadil::db {
class Query;
}

namespace orbadil::scheduling {

// The month summary statement, for the server clock's current month.
QStringList monthSummaryStatement();
// The summary's text built from that statement's rows.
QString monthSummaryText(db::Query& rows);

// The slots of the server's current month, unit by unit and day by day, as read-only text.
class TfrmMapaDisponibilidadeInformacao : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmMapaDisponibilidadeInformacao(QWidget* parent = nullptr);
    QString text() const;

  private:
    QPlainTextEdit* mmoInformacao_;
};

}  // namespace orbadil::scheduling
