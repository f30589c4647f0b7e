#pragma once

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

// Screen 8: procedures an animal received outside the programme, listed per animal.
class TfrmAtendimentoParticular : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmAtendimentoParticular(QWidget* parent = nullptr);

    db::RecordSet& attendances();
    void include();  // "&Incluir"
    void remove();   // "&Excluir"

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void loadProcedures();
    bool refuse(const QString& message, QWidget* field);

    AnimalRows* lists_;
    DbLookupCombo* dblTipo_Procedimento_;
    QLineEdit* mkeDt_Atendimento_;
    DbGrid* dbgPrincipal_;
    QMenu* popup_;
};

}  // namespace orbadil::attendance
