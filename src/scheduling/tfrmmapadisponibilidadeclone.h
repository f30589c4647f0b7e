#pragma once

#include <QDateTime>
#include <QDialog>
#include <QSet>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace orbadil::scheduling {

// The map row a copy starts from, as it was when the copy was asked for.
struct CopySource {
    QString key;
    QString procedure;
    QString procedureName;
    QDateTime when;
    QString general;
    QString largeFemale;
    QString species;
    QString speciesName;
};

// Copies one map slot to the days marked in a month, for one unit or every unit.
class TfrmMapaDisponibilidadeClone : public QDialog {
    Q_OBJECT
  public:
    TfrmMapaDisponibilidadeClone(CopySource source, std::function<void()> refreshMap,
                                 QWidget* parent = nullptr);

    // The months away from the server's that the dialog shows; kept until the program ends.
    static int& monthOffset();

    QDate firstDay() const { return first_; }
    void showMonth();
    void moveMonth(int by);  // "<<" and ">>"
    void toggle(int row, int column);
    void markWeekdays();  // "Selecionar de segunda a sexta."
    void generate();      // "Gerar agenda"

  private:
    QString timeText() const;
    void writeCell(int row, int column, const QString& text);
    int dayAt(int row, int column) const;
    QList<QDate> markedDays() const;
    void fillMemo();
    void loadUnits();

    CopySource source_;
    std::function<void()> refreshMap_;
    QDate first_;
    QSet<int> marked_;
    QLabel* lblMes_;
    QTableWidget* stgPrincipal_;
    QCheckBox* chkSegSex_;
    QComboBox* cbbUnidade_;
    QPlainTextEdit* mmoOrigem_;
};

}  // namespace orbadil::scheduling
