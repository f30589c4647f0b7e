#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;

namespace orbadil::scheduling {

class TfrmMapaDisponibilidade;

// The coverage areas a new slot is offered to. It writes its choice into the map that opened
// it, if that is still open.
class TfrmVagasAreaAbrangencia : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmVagasAreaAbrangencia(TfrmMapaDisponibilidade* map, QWidget* parent = nullptr);

    // The district names by code, 1 to 9.
    static const QStringList& districts();
    // Fills the list for the district box's text ("Todos os distritos": every district).
    void showDistrict(const QString& text);
    void selectAll(bool ticked);
    void finish();  // "Conclu&ir"

  private:
    QPointer<TfrmMapaDisponibilidade> map_;
    QComboBox* cbbDistrito_;
    QListWidget* lstAreas_;
    QCheckBox* chkTodos_;
};

}  // namespace orbadil::scheduling
