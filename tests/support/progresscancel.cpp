/*
 * Polls the top-level windows every 20 ms, cancels each visible progress dialog and records that a
 * cancel happened, for as long as the object lives.
 */
#include "support/progresscancel.h"

#include <QApplication>
#include <QProgressDialog>

namespace orbadil::test {

CancelProgressBox::CancelProgressBox() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) {
                box->cancel();
                pressed_ = true;
            }
    });
    timer_.start();
}

}  // namespace orbadil::test
