#pragma once

#include <QTimer>

namespace orbadil::test {

// Presses "Cancelar" in an export's progress box as soon as one shows, for as long as it lives.
class CancelProgressBox {
  public:
    CancelProgressBox();
    bool pressed() const { return pressed_; }

  private:
    QTimer timer_;
    bool pressed_ = false;
};

}  // namespace orbadil::test
