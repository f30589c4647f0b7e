/*
 * Builds and sends the e-mail that tells an owner about a booked procedure. sendNotice stops
 * quietly when no mail host is set or when the attendance yields no row. Otherwise it reads the
 * particulars and the standard orientation text and assembles the message from the mail settings.
 * The orientation's "<br>" breaks are flattened to " - " for the plain text lines.
 */
#include "attendance/notice.h"

#include "db/connections.h"
#include "db/query.h"
#include "mail/mailer.h"

namespace orbadil::attendance {

QString orientationText(const QString& stored) {
    static const QString marker = QStringLiteral("<br>");
    QString text = stored;
    // Each marker becomes " - ", together with one space after it when there is one. Moving past
    // the three inserted characters keeps the search from reading them again. Example: "a<br>
    // b<br>c" becomes "a - b - c".
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at)) {
        qsizetype length = marker.size();
        if (at + length < text.size() && text.at(at + length) == u' ') ++length;
        text.replace(at, length, QStringLiteral(" - "));
        at += 3;
    }
    return text;
}

QStringList noticeLines(const NoticeParticulars& p, const QDateTime& when,
                        const QString& orientation) {
    // A blank or whitespace-only procedure, as when the join finds none, reads "A definir.".
    return {QStringLiteral("==> Óla ") + p.owner,
            QStringLiteral("Um procedimento foi agendado para seu animal, veja os dados abaixo e a "
                           "instrução que deve ser seguida."),
            QStringLiteral("Nome do animal: ") + p.animal,
            QStringLiteral("Status do atendimento: ") + p.status,
            p.procedure.trimmed().isEmpty() ? QStringLiteral("Procedimento: A definir.")
                                            : QStringLiteral("Procedimento: ") + p.procedure,
            QStringLiteral("Espécie do animal: ") + p.species,
            QStringLiteral("Data/hora : ") + when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
            QStringLiteral("Local: ") + p.place,
            QString(),
            orientation};
}

QString noticeDisplayName(const QString& status) {
    // Only a status of exactly "AGENDADO", ignoring blanks around it, gets the booking name. Any
    // other status, including an empty one, reads as a change.
    return status.trimmed() == u"AGENDADO"
               ? QStringLiteral("Procedimento cirurgico agendado para seu animal.")
               : QStringLiteral("Alteração no procedimento cirurgico agendado para seu animal.");
}

bool readNoticeParticulars(int attendanceKey, NoticeParticulars& p) {
    db::Query q;
    // An attendance with no owner, or with an owner that is not 'ATIVO', gives no row and so no
    // notice.
    q.add(QStringLiteral(
              " select t_proce.nome as procedimento, st_aten.nome as status_atendimento,  "
              "ani.sexo, ani.nome as animal, esp.nome as nome_especie, prop.nome as "
              "nome_proprietario,  unid.descricao as end_local_atendimento from Atendimento aten "
              " left join animal ani on (aten.id_animal = ani.id_animal)  left join especie esp "
              "on (ani.id_especie = esp.id_especie)  left join proprietario prop on "
              "(aten.id_proprietario = prop.id_proprietario)  left join Unidade_Trabalho unid on "
              "(aten.Id_Unidade_Agendada = unid.id_Unidade_Trabalho)  left join "
              "Atendimento_Status st_aten on (aten.Id_Atendimento_Status = "
              "st_aten.Id_Atendimento_Status)  left join procedimento proce on "
              "(aten.id_atendimento = proce.id_atendimento)  left join tipo_procedimento t_proce "
              "on (proce.Id_Tipo_Procedimento = t_proce.Id_Tipo_Procedimento)  where "
              "prop.status_registro = ") +
          QStringLiteral("'ATIVO'") + QStringLiteral(" and aten.id_atendimento = ") +
          QString::number(attendanceKey));
    q.open();
    // With several procedures the join returns several rows, and only the first one fills p.
    if (q.eof()) return false;
    p.procedure = q.text(QStringLiteral("procedimento"));
    p.status = q.text(QStringLiteral("status_atendimento"));
    p.animal = q.text(QStringLiteral("animal"));
    p.species = q.text(QStringLiteral("nome_especie"));
    p.owner = q.text(QStringLiteral("nome_proprietario"));
    p.place = q.text(QStringLiteral("end_local_atendimento"));
    return true;
}

void sendNotice(int attendanceKey, const QDateTime& when) {
    const MailSettings& settings = db::Connections::current().allSettings().mail;
    // A blank host turns notices off, and nothing is read or sent.
    if (settings.host.trimmed().isEmpty()) return;
    NoticeParticulars particulars;
    if (!readNoticeParticulars(attendanceKey, particulars)) return;
    db::Query orientation;
    orientation.add(
        QStringLiteral(" select CAST(Texto_padrao_orientacao AS varchar(4000)) as  "
                       "Texto_padrao_orientacao  from Orientacao_Padrao_Atend "));
    orientation.open();
    // Only the first orientation row is used. With no row the notice ends with an empty line after
    // the blank one.
    const QString text =
        orientation.eof() ? QString()
                          : orientation.text(QStringLiteral("Texto_padrao_orientacao")).left(4000);

    mail::Message message;
    message.sender = settings.sender;
    message.senderName = noticeDisplayName(particulars.status);
    message.recipients = {settings.mailbox};
    message.subject = kNoticeSubject;
    message.lines = noticeLines(particulars, when, orientationText(text));
    // The attachment is added only when the settings name one.
    if (!settings.attachment.isEmpty()) message.attachments = {settings.attachment};
    mail::send(settings, message);
}

}  // namespace orbadil::attendance
