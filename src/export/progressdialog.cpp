/*
 * Implements Progress with a QProgressDialog that appears only after half a second, then refreshes
 * at most every tenth of a second, so short runs never show a box. step records the count and
 * answers whether the user cancelled; waiting repeats step with the last count so the box stays
 * responsive between rows.
 */
#include "export/progressdialog.h"

#include <QCoreApplication>

namespace orbadil::exports {

namespace {
constexpr qint64 kShowAfterMs = 500;
constexpr qint64 kRefreshMs = 100;
}  // namespace

// The half second counts from construction, not from start.
ProgressDialog::ProgressDialog(QWidget* parent) : parent_(parent) {
    clock_.start();
}

ProgressDialog::ProgressDialog(QWidget* parent, QString title, QString doing)
    : ProgressDialog(parent) {
    title_ = std::move(title);
    doing_ = std::move(doing);
}

ProgressDialog::~ProgressDialog() {
    // QPointer turns null if the parent already deleted the box, making this delete a no-op.
    delete box_.data();
}

void ProgressDialog::start(qint64 total) {
    total_ = total;
}

bool ProgressDialog::step(qint64 written) {
    written_ = written;
    const qint64 now = clock_.elapsed();
    // Until a box exists, cancel cannot have happened, so this returns true.
    if (now < kShowAfterMs || now - shownAt_ < kRefreshMs) return !box_ || !box_->wasCanceled();
    if (!box_) show();
    // The bar counts in thousands: a million rows passes an int's range only in bytes.
    if (total_ > 0) box_->setValue(int(std::min(written, total_) * 1000 / total_));
    box_->setLabelText(
        total_ >= 0
            ? QStringLiteral("%1... %2 de %3 registros").arg(doing_).arg(written).arg(total_)
            : QStringLiteral("%1... %2 registros").arg(doing_).arg(written));
    shownAt_ = now;
    // Lets the Cancelar click be seen on this thread.
    QCoreApplication::processEvents();
    return !box_->wasCanceled();
}

void ProgressDialog::show() {
    box_ = new QProgressDialog(parent_);
    box_->setWindowTitle(title_);
    box_->setCancelButtonText(QStringLiteral("Cancelar"));
    box_->setRange(0, total_ > 0 ? 1000 : 0);
    box_->setWindowModality(Qt::WindowModal);
    box_->setMinimumDuration(0);
    box_->setAutoClose(false);
    box_->setAutoReset(false);
    box_->setAccessibleName(QStringLiteral("Progresso: ") + title_);
    box_->show();
}

}  // namespace orbadil::exports
