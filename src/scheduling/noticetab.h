#pragma once

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextEdit;

namespace orbadil {
class DbLookupCombo;
class StatusPanels;
}  // namespace orbadil

namespace orbadil::scheduling {

// The map screen's "Envio de e-mail": the owners with attendances of a status in a period, and
// a message with an optional attachment sent to the programme's own mailbox. The screen keeps
// the tab disabled.
class NoticeTab : public QWidget {
    Q_OBJECT
  public:
    // status: the screen's status bar, whose panel 0 shows the owners found.
    NoticeTab(StatusPanels* status, QWidget* parent = nullptr);

    void loadStatuses();
    void search();                // "Pesquisar"
    void selectAll(bool ticked);  // "Selecionar todos"
    void clear();                 // "Limpar"
    void attach();                // "Enexar arquivo"
    void setAttachment(const QString& path);
    QString attachment() const { return attachment_; }
    void send();  // "Enviar"

  private:
    void buildLayout();

    StatusPanels* status_;
    DbLookupCombo* dblStatus_;
    QDateEdit* dtpInicial_;
    QDateEdit* dtpFinal_;
    QCheckBox* chkSelecionarTodos_;
    QListWidget* chlProprietarios_;
    QLineEdit* edtAssunto_;
    QTextEdit* memMensagem_;
    QLabel* lblAnexo_;
    QString attachment_;
};

}  // namespace orbadil::scheduling
