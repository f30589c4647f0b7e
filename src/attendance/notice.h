#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace orbadil::attendance {

// The e-mail notice of a new attendance.

// What the notice says of the attendance.
struct NoticeParticulars {
    QString procedure;  // t_proce.nome: blank while none is recorded
    QString status;     // st_aten.nome
    QString animal;
    QString species;
    QString owner;
    QString place;  // the booked unit's description
};

inline const QString kNoticeSubject =
    QStringLiteral("Didezo du Ruvodozi zi Dazodori - DUV / Prefeitura Municipal de Valmarosa");

// Each "<br>", with one blank after it when there is one, becomes " - ".
QString orientationText(const QString& stored);

// The body lines, the orientation text last.
QStringList noticeLines(const NoticeParticulars& p, const QDateTime& when,
                        const QString& orientation);

// The sender's display name, chosen by the status.
QString noticeDisplayName(const QString& status);

// Reads the particulars of the attendance by its key, with the notice's select, joins and
// active-owner condition. False when no row comes back.
bool readNoticeParticulars(int attendanceKey, NoticeParticulars& particulars);

// Sends the notice of a newly stored attendance to the programme's mailbox ([Mail]). Does
// nothing when the relay's Host is empty or the attendance is not found. Throws
// mail::MailError (or db::DbError) on a failure. Never inside a transaction.
void sendNotice(int attendanceKey, const QDateTime& when);

}  // namespace orbadil::attendance
