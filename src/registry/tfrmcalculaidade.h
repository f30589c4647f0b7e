#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace orbadil::registry {

class AnimalPage;

// "Calcula Idade": an estimated birth date from an age in years and months, handed to the
// animal of the window that opened it while that animal is being typed.
class TfrmCalcula_Idade : public QWidget {
    Q_OBJECT

  public:
    explicit TfrmCalcula_Idade(AnimalPage* opener, QWidget* parent = nullptr);

    void calculate();  // "&Calcular"
    void accept();     // "&OK"

  private:
    std::optional<QDate> typedBirthDate(const QDate& today) const;
    void refuse(const QString& message, QWidget* field);

    QPointer<AnimalPage> opener_;
    QLineEdit* months_;
    QLineEdit* years_;
    QLineEdit* birth_;
    QDate calculated_;  // the date last calculated, not its two-digit year
};

}  // namespace orbadil::registry
