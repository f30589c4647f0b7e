#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "db/recordset.h"
#include "registry/addressblock.h"

class QComboBox;
class QLineEdit;

namespace orbadil {
class DbGrid;
class StatusPanels;
}  // namespace orbadil

namespace orbadil::registry {

// "Pesquisa endereço.": streets of the address base by street or neighbourhood, code or name.
// Not modal; "&OK" writes the chosen street into its target's address row while that row is
// being inserted or edited, and closes.
class TfrmEnderecoPesquisa : public QWidget {
    Q_OBJECT

  public:
    using Target = AddressBlock::Kind;
    using Field = AddressBlock::SearchField;

    TfrmEnderecoPesquisa(Target target, db::RecordSet* address, QWidget* parent = nullptr);
    ~TfrmEnderecoPesquisa() override;

    Target target() const { return target_; }
    void setField(Field field);
    Field field() const;
    void setText(const QString& text);
    db::RecordSet& rows() { return *rows_; }

    void search();            // "&Pesquisar"
    void sortBy(int column);  // a click on a column title
    void accept();            // "&OK", or Enter in the grid

  private:
    void openRows(const QStringList& statement);
    void writeChosen();

    Target target_;
    QPointer<db::RecordSet> address_;
    db::RecordSet* rows_;
    QStringList statement_;  // the last search without its order
    QComboBox* cbbCampo_;
    QLineEdit* edtTexto_;
    DbGrid* grid_;
    std::unique_ptr<StatusPanels> status_;
};

}  // namespace orbadil::registry
