/*
 * Shows a given text in a read-only, unwrapped plain-text box with a scroll bar that is always
 * visible, and focus starts in the box. The dialog deletes itself on close, so text() must be read
 * before that, and the pointer must not be used afterwards.
 */
#include "attendance/tfrminformacaoagenda.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orbadil::attendance {

TfrmInformacaoAgenda::TfrmInformacaoAgenda(const QString& text, QWidget* parent)
    : QDialog(parent), mmoInformacao_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmInformacaoAgenda"));
    setWindowTitle(QStringLiteral("Informação de agendamento."));
    setAttribute(Qt::WA_DeleteOnClose);
    mmoInformacao_->setObjectName(QStringLiteral("mmoInformacao"));
    mmoInformacao_->setAccessibleName(windowTitle());
    mmoInformacao_->setReadOnly(true);
    mmoInformacao_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoInformacao_->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoInformacao_->setPlainText(text);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mmoInformacao_);
    resize(560, 420);
    mmoInformacao_->setFocus();
}

QString TfrmInformacaoAgenda::text() const {
    return mmoInformacao_->toPlainText();
}

}  // namespace orbadil::attendance
