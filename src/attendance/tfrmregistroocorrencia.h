#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QMenu;

namespace orbadil {
class DbGrid;
class DbLookupCombo;
}  // namespace orbadil
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::attendance {

class AnimalRows;

// Whether an occurrence type's Ind_Finaliza_Caso closes the animal's case: "SIM", or "S" as
// older rows hold it.
bool closesCase(const QString& flag);

// The hint of the occurrence type list for a type.
QString occurrenceTypeHint(const QString& flag, const QString& name, const QString& description);

// Screen 22: an animal's occurrences, added and deleted one by one.
class TfrmRegistroOcorrencia : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmRegistroOcorrencia(QWidget* parent = nullptr);

    // From the owner and animal screen: the owner list holds that owner alone, and both lists
    // stand on the owner and the animal.
    Q_INVOKABLE void showAnimal(qlonglong owner, qlonglong animal);

    db::RecordSet& occurrences();
    void include();            // "&Incluir"
    void remove();             // "&Excluir"
    void print();              // "Imprimir..."
    void exportOccurrences();  // "&Exportar dados da intercorrência..."
    void refreshLists();       // "&Atualizar"

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void buildPage();
    void buildToolbar();
    void typeChosen();
    bool refuse(const QString& message, QWidget* field);
    bool confirmedAfterChecks();
    void insertOccurrence();

    AnimalRows* lists_;
    DbLookupCombo* dblTipo_Ocorrencia_;
    QLineEdit* mkeDt_Ocorrencia_;
    DbGrid* dbgOcorrencia_;
    QMenu* popup_;
    QString ownerStatement_;
};

}  // namespace orbadil::attendance
