#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;

namespace orbadil {
class DbGrid;
class StatusPanels;
namespace db {
class RecordSet;
}
}  // namespace orbadil

namespace orbadil::registry {

// "Pesquisa": finds animals by their own data or their owner's, and hands the chosen owner
// and animal to the address change screen that opened it. Modal.
class TfrmEndereco_AnimalPesquisa : public QDialog {
    Q_OBJECT

  public:
    enum class Criterion { AnimalName, AnimalCode, OwnerName, OwnerCode, Microchip };
    using Choose = std::function<void(int owner, int animal)>;

    TfrmEndereco_AnimalPesquisa(Choose chosen, QWidget* parent = nullptr);
    ~TfrmEndereco_AnimalPesquisa() override;

    // The search's statement for a typed text; empty when a code is not digits only.
    static QStringList statement(Criterion criterion, const QString& text);

    void setCriterion(Criterion criterion);
    void setText(const QString& text);
    void search();  // "&Pesquisar"
    void choose();  // "&OK"
    void sortBy(int column);
    const db::RecordSet& rows() const { return *rows_; }
    QString statusText() const;

  private:
    void openRows(const QStringList& statement);

    Choose choose_;
    db::RecordSet* rows_;
    QStringList statement_;
    QComboBox* cbbCampo_;
    QLineEdit* edtTexto_;
    DbGrid* dbgPrincipal_;
    std::unique_ptr<StatusPanels> status_;
};

}  // namespace orbadil::registry
