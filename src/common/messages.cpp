/*
 * Sends every user message through one MessageService: an installed service when there is one,
 * otherwise a built-in service of modal QMessageBoxes. Each box belongs to the window of the
 * widget that has the keyboard focus, falling back to the last focused widget and then to the
 * active window, and the focus goes back to that widget once the box closes. Line breaks in the
 * text become \n before it is shown.
 */
#include "common/messages.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "common/focus.h"
#include "common/formats.h"

namespace orbadil {

namespace {
// Null means nothing is installed, and current() then uses the dialog service.
MessageService* installed = nullptr;

QMessageBox::StandardButton show(QMessageBox::Icon icon, const QString& text,
                                 QMessageBox::StandardButtons buttons) {
    // The window that asks owns the box, even right after another box closed, when no window
    // is active yet; the keyboard goes back where it was, with or without a window manager.
    QWidget* focus = QApplication::focusWidget();
    // A QPointer, so a widget destroyed while the box is open reads as null afterwards instead of
    // dangling.
    const QPointer<QWidget> asking = focus ? focus : lastFocusWidget();
    QWidget* owner = asking ? asking->window() : QApplication::activeWindow();
    QMessageBox box(icon, applicationTitle(), messageText(text), buttons, owner);
    box.setAccessibleName(applicationTitle());
    box.setAccessibleDescription(messageText(text));
    // exec returns the chosen button as an int.
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (asking)
        returnFocus(asking);
    else if (owner)
        owner->activateWindow();
    return answer;
}
}  // namespace

QString MessageService::saveFileName(const QString& filters) {
    QWidget* focus = QApplication::focusWidget();
    // The dialog gets the same owner as a message box, so it opens over the window that asked.
    const QPointer<QWidget> asking = focus ? focus : lastFocusWidget();
    const QString path = QFileDialog::getSaveFileName(
        asking ? asking->window() : nullptr, QStringLiteral("Salvar como"), QString(), filters);
    if (asking) returnFocus(asking);
    return path;
}

MessageService& MessageService::current() {
    // Built once, on first use, and kept for the rest of the program.
    static DialogMessageService dialogs;
    return installed ? *installed : dialogs;
}

void MessageService::install(MessageService* service) {
    // Installing null goes back to the dialog service.
    installed = service;
}

QString digitsOnlyMessage() {
    return QStringLiteral("Informe somente números.");
}

void notYetAvailable(const QString& title) {
    MessageService::current().information(
        QStringLiteral("A tela \"%1\" ainda não está disponível nesta versão.").arg(title));
}

QString messageText(const QString& text) {
    QString out = text;
    // "\r\n" is replaced first; otherwise each pair would turn into two line breaks.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

void DialogMessageService::information(const QString& text) {
    show(QMessageBox::Information, text, QMessageBox::Ok);
}

void DialogMessageService::error(const QString& text) {
    show(QMessageBox::Critical, text, QMessageBox::Ok);
}

void DialogMessageService::warning(const QString& text) {
    show(QMessageBox::Warning, text, QMessageBox::Ok);
}

bool DialogMessageService::confirm(const QString& text) {
    // Any answer other than Yes returns false.
    return show(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

}  // namespace orbadil
