#pragma once

#include <QList>
#include <QWidget>
#include <memory>

#include "scheduling/mapstore.h"

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace orbadil {
class DbGrid;
class DbLookupCombo;
class StatusPanels;
}  // namespace orbadil
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::scheduling {

// One coverage area chosen in the picker.
struct ChosenArea {
    qint64 code;
    QString text;
};

// Screen 48: the availability map of one day. It writes every change with statements of its
// own (MapStore); its grid is read only and its rows are never written back.
class TfrmMapaDisponibilidade : public QWidget {
    Q_OBJECT
  public:
    enum class Mode { Browse, New, Change };

    explicit TfrmMapaDisponibilidade(QWidget* parent = nullptr);
    ~TfrmMapaDisponibilidade() override;

    Mode mode() const { return mode_; }
    db::RecordSet& dayRows() { return *qryResumo_; }
    QString statusText() const;
    QList<qint64> chosenAreas() const;

    void showDay();  // the calendar's day in the grid
    void newSlot();  // "Novas vagas"
    void change();   // "Alterar"
    void save();     // "Gravar"
    void remove();   // "Excluir"
    void cancel();   // "Cancelar"
    void openAreas();
    void openSummary();
    void openCopy();
    // The picker's choice ("Conclu&ir").
    void chooseAreas(const QList<ChosenArea>& areas);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildPrincipal();
    QGroupBox* buildSlotGroup(QWidget* page);
    void loadLists();
    void connectCommands();
    void watchInputs();
    void rowChosen();
    void setInputsEditable(bool editable, bool hourEditable);
    void clearInputs();
    void clearAreas();
    bool hourLeft();
    void countLeft(QLineEdit* edit);
    std::optional<MapSlot> typedSlot();
    MapSlot shownSlot() const;
    void saveNew(const MapSlot& slot);
    void saveChange(const MapSlot& slot);
    void refuse(ChangeRefusal why);

    QTabWidget* tabs_;
    QCalendarWidget* mtcData_;
    DbLookupCombo* dblUnidade_trabalho_;
    DbLookupCombo* dblProcedimento_;
    DbLookupCombo* dblEspecie_;
    QLineEdit* mkeHora_;
    QLineEdit* mkeVagaGeral_;
    QLineEdit* mkeVagaFemea_;
    QPushButton* bmpNovo_;
    QPushButton* bmpAlterar_;
    QPushButton* bmpGravar_;
    QPushButton* bmpExcluir_;
    QPushButton* bmpCancelar_;
    QPushButton* bmpClonar_;
    QPushButton* bmpRascunho_;
    QPushButton* bmpAreas_;
    QPushButton* bmpInformacao_;
    QLabel* lblResumo_;
    db::RecordSet* qryResumo_;
    DbGrid* dbgResume_;
    std::unique_ptr<StatusPanels> status_;
    QList<QObject*> watchers_;
    QList<ChosenArea> areas_;
    // The row "Alterar" was pressed on, as it was shown: the grid may move meanwhile.
    QString changeKey_;
    MapSlot changeFrom_;
    Mode mode_ = Mode::Browse;
    bool shownOnce_ = false;
};

}  // namespace orbadil::scheduling
