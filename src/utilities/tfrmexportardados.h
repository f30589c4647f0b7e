#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "export/dbf.h"

class QCheckBox;
class QTreeWidget;

namespace orbadil::utilities {

// One line of the animal data check list: its two columns, the expression ticking it adds
// to the statement and the field it makes in the file.
struct AnimalExportLine {
    QString campo;
    QString descricao;
    QString expression;
    exports::Field field;
};
const QList<AnimalExportLine>& animalExportLines();

// The statement for the ticked lines, given by their place in the list, in list order.
QStringList animalExportStatement(const QList<int>& ticked);

// Screen 44: chosen columns of every animal, with its owner, latest address and latest group,
// into a dBase file.
class TfrmExportarDados : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmExportarDados(QWidget* parent = nullptr);

    QList<int> ticked() const;
    void exportData();  // "&Exportar dados..."

  private:
    void exportTo(const QString& path, const QList<int>& lines);
    void tickAll(bool ticked);

    QTreeWidget* clbCampos_;
    QCheckBox* chkSelecionarTodos_;
};

}  // namespace orbadil::utilities
