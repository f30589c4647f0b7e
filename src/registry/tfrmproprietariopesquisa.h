#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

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

class TfrmTransferir_Animal;

// The owner's address as the transfer screen shows it, from the parts that are filled.
QString transferAddressText(const QString& streetType, const QString& street, const QString& number,
                            const QString& complement, const QString& district);

// The statement of a search by the chooser's position (0 "Código" ... 3 "Logradouro"), or
// nothing when the typed text cannot be searched that way.
std::optional<QStringList> ownerSearchStatement(int criterion, const QString& typed);

// Finds owners for the transfer screen that opened it. Target 1 fills the current owner as
// the grid moves; target 2 fills the next owner on "&OK". Lists inactive owners too, so their
// animals can be moved away from them.
class TfrmProprietarioPesquisa : public QWidget {
    Q_OBJECT

  public:
    TfrmProprietarioPesquisa(int target, TfrmTransferir_Animal* transfer,
                             QWidget* parent = nullptr);
    ~TfrmProprietarioPesquisa() override;

    void search();  // "&Pesquisar"
    void choose();  // "&OK", a double click or Enter in the grid
    const db::RecordSet& rows() const { return *rows_; }

  private:
    void refuse(const QString& message, QWidget* focus);
    void fill();

    int target_;
    QPointer<TfrmTransferir_Animal> transfer_;
    db::RecordSet* rows_;
    QComboBox* cbbCampo_;
    QLineEdit* edtTexto_;
    DbGrid* dbgPrincipal_;
};

}  // namespace orbadil::registry
