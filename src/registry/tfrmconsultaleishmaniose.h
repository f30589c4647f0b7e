#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLineEdit;

namespace orbadil {
class DbGrid;
class SortedRows;
class StatusPanels;
}  // namespace orbadil
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::registry {

// The four entries of the look-up, as typed.
struct LeishmaniasisCriteria {
    QString sample;
    QString dog;
    QString street;
    QString house;
};

// The look-up's statement, line by line, typed text quoted, one condition per entry filled.
// The house number goes in as it is: it must have passed leishmaniasisHouseIsValid().
QStringList leishmaniasisStatement(const LeishmaniasisCriteria& criteria);
// A house number the statement may carry: digits only, within an integer.
bool leishmaniasisHouseIsValid(const QString& house);
// The text colour of a sample's row: red positive, green "IN / MO", blue not reactive,
// and the grid's own (invalid) for anything else or anything not confirmed.
QColor leishmaniasisColour(const QString& result, const QString& confirmation);

// Screen 045: canine visceral leishmaniasis results from the zoonosis database, read only.
class TfrmConsultaLeishmaniose : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmConsultaLeishmaniose(QWidget* parent = nullptr);
    ~TfrmConsultaLeishmaniose() override;

    void search();  // "&Consultar"
    db::RecordSet& rows() { return *qryPrincipal_; }
    DbGrid& grid() { return *dbgPrincipal_; }
    QString statusText(int panel) const;
    // The statement of the last search that opened, without an order.
    QStringList savedStatement() const;

  private:
    QLineEdit* addEntry(const char* name);
    QWidget* buildLegend();
    LeishmaniasisCriteria criteria() const;

    db::RecordSet* qryPrincipal_;
    DbGrid* dbgPrincipal_;
    QLineEdit* edtNomeAnimal_;
    QLineEdit* edtLogradouro_;
    QLineEdit* edtNumero_;
    QLineEdit* edtCodAmostra_;
    std::unique_ptr<SortedRows> sorted_;
    std::unique_ptr<StatusPanels> status_;
};

}  // namespace orbadil::registry
