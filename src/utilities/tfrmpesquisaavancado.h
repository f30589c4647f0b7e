#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "utilities/advancedsearch.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QStatusBar;

namespace orbadil {
class DbGrid;
class StatusPanels;
namespace db {
class RecordSet;
}
}  // namespace orbadil

namespace orbadil::utilities {

// Where a criterion is typed: its form, caption, widget name and kind.
struct FieldSpec {
    enum Kind { Edit, List, Choices };
    int form;
    const char16_t* caption;
    Criterion criterion;
    const char* name;
    Kind kind;
};

// Screen 046: animals of active owners found by animal, address and owner criteria, counted,
// sorted by a grid title, exported to dBase with its dictionary, and opened on screen 006.
class TfrmPesquisaAvancado : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmPesquisaAvancado(QWidget* parent = nullptr);
    ~TfrmPesquisaAvancado() override;

    db::RecordSet& rows() { return *qryPrincipal_; }
    QString statusText(int panel) const;

    void search();
    void sortBy(int column);
    void exportRows();
    void openRegistry();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildCriteria();
    QWidget* buildBirthDates();
    QWidget* buildButtons();
    QWidget* addInput(const FieldSpec& spec);
    void loadLists();
    SearchInput input() const;
    void runSearch(const SearchStatement& statement);
    void openRows(const QStringList& lines);
    void paintBar(const QColor& colour);
    void writeExport(const QString& chosen);

    db::RecordSet* qryPrincipal_;
    std::array<QWidget*, kCriteria> inputs_{};
    QDateEdit* dtpInicio_ = nullptr;
    QDateEdit* dtpFim_ = nullptr;
    QCheckBox* chkIgnorarDt_ = nullptr;
    DbGrid* dbgPrincipal_ = nullptr;
    QStatusBar* bar_ = nullptr;
    std::unique_ptr<StatusPanels> status_;
    SearchStatement statement_;  // the remembered one; no lines before a search
};

}  // namespace orbadil::utilities
