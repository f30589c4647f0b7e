#pragma once

#include <QPointer>
#include <QWidget>

#include "common/recordcommands.h"

class QLineEdit;
class QPushButton;

namespace orbadil {
struct FieldCheck;
class DbGrid;
class DbLookupCombo;
}  // namespace orbadil
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::scheduling {

struct DraftSlot;

// The draft map: slots prepared before they are published, checked against the published map
// and against each other, printed as a quota programme and published all at once.
class TfrmMapaDisponibilidadeRascunho : public QWidget {
    Q_OBJECT

  public:
    // map: the availability map it was opened beside; it may close first.
    explicit TfrmMapaDisponibilidadeRascunho(QWidget* map, QWidget* parent = nullptr);
    ~TfrmMapaDisponibilidadeRascunho() override;

    db::RecordSet& drafts() { return *qryPrincipal_; }
    QAction* action(RecordCommand command) const { return commands_->action(command); }
    QWidget* map() const { return map_; }

    void append();
    void edit();
    void remove();
    void refresh();
    void post();
    void cancel();
    void transfer();  // "Tranferir programação para produção"
    void print();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildInputs();
    void openLookups();
    void openList(bool pending);
    void fillFromRow();
    void clearTexts();
    void setInputsEnabled(bool enabled);
    void lockLargeFemale(bool locked);
    void speciesLeft();
    QList<FieldCheck> presenceChecks() const;
    QList<FieldCheck> valueChecks() const;
    QList<FieldCheck> offerChecks();
    bool dogWithBothCounts();
    bool passChecks();
    DraftSlot slot() const;
    void saved();

    QPointer<QWidget> map_;
    db::RecordSet* qryPrincipal_;
    RecordCommands* commands_ = nullptr;
    DbLookupCombo* dblUnidade_Trabalho_ = nullptr;
    DbLookupCombo* sblTipoProcedimento_ = nullptr;
    DbLookupCombo* dblEspecie_ = nullptr;
    QLineEdit* mkeData_ = nullptr;
    QLineEdit* mkeHora_ = nullptr;
    QLineEdit* edtQtVagaGeral_ = nullptr;
    QLineEdit* edtQt_vaga_disp_f_grande_porte_ = nullptr;
    QPushButton* transfer_ = nullptr;
    DbGrid* dbgPrincipal_ = nullptr;
    QList<QObject*> watchers_;
};

}  // namespace orbadil::scheduling
