#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace orbadil {
class DbGrid;
}
namespace orbadil::db {
class RecordSet;
}

namespace orbadil::scheduling {

// The map screen's "Agendamento especial": extra booking quotas granted to owners, with the
// owner's record, attendances by status and total granted beside the grants in force.
class SpecialBookingTab : public QWidget {
    Q_OBJECT
  public:
    explicit SpecialBookingTab(QWidget* parent = nullptr);
    ~SpecialBookingTab() override;

    db::RecordSet& grants() { return *qryAgendamento_; }
    void reopen();         // the grid, on the typed owner's first grant
    void searchOwner();    // "&Pesquisar proprietário"
    void ownerSearched();  // what the search left behind, shown
    void showOwner();      // the owner information
    void include();        // "&Incluir"
    void exclude();        // "&Excluir"
    void clearAll();       // "&Limpar"

  private:
    QLineEdit* edit(const char* name);
    void buildLayout();
    void followGrid();
    int reload(const QString& owner);
    void grantChosen();
    bool refuse(QLineEdit* field, const QString& message);
    bool passChecks();

    QLineEdit* mkeIdProprietario_;
    QLineEdit* mkeNomeProprietario_;
    QLineEdit* mkeCPF_CNPJ_;
    QLineEdit* mkeQuantidadeVaga_;
    QLineEdit* mkeQuantidadeTotal_;
    QPlainTextEdit* memInformacoes_;
    db::RecordSet* qryAgendamento_;
    DbGrid* dbgAgendamento_;
    bool reopening_ = false;
};

}  // namespace orbadil::scheduling
