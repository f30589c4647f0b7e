/*
 * Builds the castration authorisation form as a report with one detail row per printed line.
 * reportStatement joins the attendance with its owner, animal and look-up tables; for each result
 * row, lines turns the fields into text, using phones for the phone line and sentence for the
 * procedures of the attendance. Every line goes into the field "linha". Question lines carry a "?"
 * prefix, which the detail band strips from the text and uses to print the SIM / Não boxes in a
 * right-hand column. The three keys must be digits only before they go into the SQL text; if any
 * is not, the report renders with the title band alone.
 */
#include "attendance/tfrmautorizacirurgia.h"

#include "db/query.h"
#include "db/quoting.h"
#include "report/preview.h"
#include "report/report.h"
#include "report/rowsource.h"

namespace orbadil::attendance {

namespace {

const QString kD = QStringLiteral(
    "Declaro que todas as informações prestadas acima são verdadeiras e autorizo a internação "
    "por 3 horas do animal identificado para que seja realizada a cirurgia de:");
// A rule of 110 underscores that separates the identification lines from the questions.
const QString kRule = QString(110, u'_');
const QString kQuestionMark = QStringLiteral("?");  // rows that carry the SIM / Não boxes
// Printed in the 45-wide right column, beside every line that starts with kQuestionMark.
const QString kBoxes = QStringLiteral("SIM [   ]   Não [   ]");

// When which is true, a "QUAL?" line with 80 underscores follows the question for the answer.
struct Question {
    const char* text;
    bool which;
};
// Printed in this order after the rule; four of the ten ask for a "QUAL?" line.
constexpr Question kQuestions[] = {
    {"O animal está sob algum tratamento?", true},
    {"O animal possui alguma doença crônica?", true},
    {"O animal tomou algum medicamento nos últimos 15 dias?", true},
    {"Se fêmea, data último cio: ____________data último parto_____________, presença de "
     "corrimento? ",
     false},
    {"O animal esteve ou está com infestação de pulgas e/ou carrapatos?", false},
    {"O animal está apático?", false},
    {"Está com apetite normal?", false},
    {"O animal vomitou ou teve diarréia nos últimos 10 dias?", false},
    {"O animal já foi anestesiado alguma vez? ", false},
    {"O animal já fez alguma cirurgia?", true},
};

// The keys are concatenated straight into the text, so document calls this only after isKey
// accepts all three. The inner joins and the 'ATIVO' filter mean that an attendance whose owner is
// missing or not active yields no row, and so no lines.
QStringList reportStatement(const QString& owner, const QString& animal,
                            const QString& attendance) {
    return {
        QStringLiteral(" select a.Id_Atendimento, a.Id_Proprietario, a.Id_Animal, "
                       "a.Id_Unidade_Trabalho, "),
        QStringLiteral(" a.Id_Unidade_Agendada, a.Data_Hora_Atendimento, "
                       "a.Id_Atendimento_Status, "),
        QStringLiteral(" a.Inserido_Por, a.Ind_Autoriza_Cirurgia, b.nome as nomeProprietario, "),
        QStringLiteral(" c.nome as nomeAnimal, d.nome as nomeUnidade_Trabalho, d.nome as "
                       "nomeUnidade_agendada, "),
        QStringLiteral(" c.Id_Especie, i.nome as nomeEspecie, c.Id_Raca, j.nome as nomeRaca, "
                       "c.Id_Grupo_Animal, "),
        QStringLiteral(" h.nome as nomeGrupo_animal, c.Sexo, "),
        QStringLiteral(" c.Data_Nascimento, c.Esterilizado, c.Id_Porte, c.id_pelo, l.descricao "
                       "as nomePorte, c.Num_Microchip, "),
        QStringLiteral(" c.Cor, c.Sinais, c.Num_Pedigree, b.Telefone_Residencial, "
                       "b.Telefone_Celular, b.Telefone_Recado, "),
        QStringLiteral(" b.Num_CPF_CNPJ, b.Num_CI, b.id_endereco,m.TIP_LOGR, m.NOM_LOGR, "),
        QStringLiteral(" m.NUM_IMOV_LOGR, m.DES_CMPL_ENDR, m.NOM_BAIR, m.NUM_CEP "),
        QStringLiteral(" from atendimento a "),
        QStringLiteral(" inner join proprietario b on (a.Id_Proprietario = b.Id_Proprietario) "),
        QStringLiteral(" inner join animal c on (a.Id_Animal = c.Id_Animal) "),
        // The look-ups are left joins, so a missing one prints its "(Não especificado)".
        QStringLiteral(" left join unidade_trabalho d on (a.Id_Unidade_Trabalho = "
                       "d.Id_Unidade_Trabalho) "),
        QStringLiteral(" left join unidade_trabalho e on (a.Id_Unidade_Trabalho = "
                       "e.Id_Unidade_Trabalho) "),
        QStringLiteral(" left join atendimento_status f on (a.Id_Atendimento_Status = "
                       "f.Id_Atendimento_Status) "),
        QStringLiteral(" left join usuario g on (a.Inserido_Por = g.id_usuario) "),
        QStringLiteral(" left join grupo_animal h on (c.id_grupo_animal = h.id_grupo_animal) "),
        QStringLiteral(" left join especie i on (c.id_especie = i.id_especie) "),
        QStringLiteral(" left join raca j on (c.id_raca = j.id_raca) "),
        QStringLiteral(" left join porte l on (c.id_porte = l.id_porte) "),
        QStringLiteral(" left join endereco m on (b.id_endereco = m.id_endereco) "),
        QStringLiteral(" where b.status_registro = ") + QStringLiteral("'ATIVO'") +
            QStringLiteral(" and a.Id_Proprietario = ") + owner,
        QStringLiteral(" and a.Id_Animal = ") + animal,
        QStringLiteral(" and a.Id_atendimento = ") + attendance,
    };
}

// Runs the statement and returns descricao from the first row, or an empty string when nothing
// matches.
QString lookUp(const QStringList& statement) {
    db::Query q;
    for (const QString& line : statement) q.add(line);
    q.open();
    return q.eof() ? QString() : q.text(QStringLiteral("descricao"));
}

// Accepts only non-empty text that db::isDigitsOnly accepts; an empty key therefore counts as
// missing.
bool isKey(const QString& text) {
    return !text.isEmpty() && db::isDigitsOnly(text);
}

}  // namespace

// Phones are kept in the order residential, mobile, message, each only when its trimmed text is
// longer than 10 characters. With residential "(51) 3333-4444" (14 characters) and both others
// blank, the result is "Tel.:(51) 3333-4444".
QString TfrmAutorizaCirurgia::phones(const QString& residential, const QString& mobile,
                                     const QString& message) {
    QString line = QStringLiteral("Tel.:");
    bool any = false;
    if (residential.trimmed().size() > 10) {
        line += residential.trimmed();
        any = true;
    }
    for (const QString& phone : {mobile, message})
        if (phone.trimmed().size() > 10) {
            line += QStringLiteral(", ") + phone.trimmed();
            any = true;
        }
    // When no phone qualifies, a fixed "not informed" line replaces the whole line.
    return any ? line : QStringLiteral("Tel.: NÃO INFORMADO.");
}

// A blank key gives the declaration followed by question marks, text that is not digits gives the
// not-specified message, and only a numeric key reaches the query.
QString TfrmAutorizaCirurgia::sentence(const QString& attendance) {
    if (attendance.trimmed().isEmpty())
        return kD + QStringLiteral(
                        " ????????????"
                        "?!");
    if (!db::isDigitsOnly(attendance.trimmed()))
        return QStringLiteral("Procedimento não expecificado!");
    db::Query q;
    q.add(QStringLiteral(" select b.nome, b.descricao from procedimento a  ") +
          QStringLiteral(" inner join tipo_procedimento b on (a.id_tipo_procedimento = "
                         "b.id_tipo_procedimento) ") +
          QStringLiteral(" where id_atendimento = ") + attendance.trimmed());
    q.open();
    QList<std::pair<QString, QString>> procedures;
    for (; !q.eof(); q.next())
        procedures.append({q.text(QStringLiteral("nome")), q.text(QStringLiteral("descricao"))});
    // An attendance with no procedure rows gets the same message as a non-numeric key.
    if (procedures.isEmpty()) return QStringLiteral("Procedimento não expecificado!");
    // One procedure follows the declaration directly as name.description. Two, say A/x and B/y,
    // give the declaration plus ",( A.x),( B.y)".
    if (procedures.size() == 1)
        return kD + procedures.first().first + u'.' + procedures.first().second;
    QString text = kD;
    for (const auto& [name, description] : procedures)
        text += QStringLiteral(",( ") + name + u'.' + description + u')';
    return text;
}

QStringList TfrmAutorizaCirurgia::lines(const report::Row& r, const QString& sentence) {
    // Every field read through t is trimmed, so fields holding only spaces count as empty in the
    // checks below.
    const auto t = [&](const char* field) { return r.text(QLatin1String(field)).trimmed(); };
    QStringList out;
    // The date field goes through db::toDateTime and is printed with seconds.
    const QDateTime when = db::toDateTime(r.value(QStringLiteral("Data_Hora_Atendimento")));
    out << QStringLiteral("Atendimento:") + t("Id_Atendimento") +
               QStringLiteral(" Data/hora do atendimento: ") +
               when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    QString owner = QStringLiteral("Prop.:") + t("Id_Proprietario") + u'-' + t("nomeProprietario");
    // CPF/CNPJ and CI are added only when present, so an owner with neither prints just the key
    // and name.
    if (!t("Num_CPF_CNPJ").isEmpty()) owner += QStringLiteral(", CPF/CNPJ: ") + t("Num_CPF_CNPJ");
    if (!t("Num_CI").isEmpty()) owner += QStringLiteral(" CI: ") + t("Num_CI");
    out << owner;
    out << phones(r.text(QStringLiteral("Telefone_Residencial")),
                  r.text(QStringLiteral("Telefone_Celular")),
                  r.text(QStringLiteral("Telefone_Recado")));
    // Street type, name and number are always printed; the complement, CEP and neighbourhood are
    // added only when non-empty, in that order.
    QString address = QStringLiteral("Endereço prop.:") + t("TIP_LOGR") + u' ' + t("NOM_LOGR") +
                      QStringLiteral(", ") + t("NUM_IMOV_LOGR");
    if (!t("DES_CMPL_ENDR").isEmpty()) address += QStringLiteral(", ") + t("DES_CMPL_ENDR");
    if (!t("NUM_CEP").isEmpty()) address += QStringLiteral(", CEP:") + t("NUM_CEP");
    if (!t("NOM_BAIR").isEmpty()) address += QStringLiteral(", Bairro:") + t("NOM_BAIR");
    out << address;
    // A birth date that does not convert to a valid date prints as nothing after "Data nasc.:".
    const QDate birth = db::toDateTime(r.value(QStringLiteral("Data_Nascimento"))).date();
    out << QStringLiteral("Animal:") + t("Id_Animal") + u'-' + t("nomeAnimal") +
               QStringLiteral(" , Grupo:") + t("nomeGrupo_animal") + QStringLiteral(", Raça:") +
               t("nomeRaca") + QStringLiteral(", Data nasc.:") +
               (birth.isValid() ? birth.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    QString animal = t("nomeEspecie").isEmpty() ? QStringLiteral("Espécie: (Não especificado) ")
                                                : QStringLiteral("Espécie:") + t("nomeEspecie");
    animal += t("Sexo").isEmpty() ? QStringLiteral(" , Sexo: (Não especificado) ")
                                  : QStringLiteral(" , Sexo:") + t("Sexo");
    // Size and coat are looked up only for digit-only keys; a key with no matching row still
    // prints the label, followed by an empty description.
    const QString size = t("Id_Porte");
    animal += isKey(size) ? QStringLiteral(", Porte:") +
                                lookUp({QStringLiteral("select descricao from porte"),
                                        QStringLiteral("where id_porte = ") + size})
                          : QStringLiteral(", Porte: (Não especificado) ");
    const QString coat = t("id_pelo");
    animal += isKey(coat) ? QStringLiteral(", Pelo:") +
                                lookUp({QStringLiteral(" select descricao from pelo ") +
                                        QStringLiteral(" where id_pelo =  ") + coat})
                          : QStringLiteral(", Pelo: (Não especificado) ");
    animal += t("Sinais").isEmpty() ? QStringLiteral(", Sinais: (Não especificado) ")
                                    : QStringLiteral(", Sinais: ") + t("Sinais");
    out << animal;
    out << (t("Cor").isEmpty() ? QStringLiteral("Cor não informada.")
                               : QStringLiteral("Cor: ") + t("Cor"));
    out << kRule;
    // The kQuestionMark prefix is what makes the detail band print the boxes beside the line; the
    // "QUAL?" lines have no prefix and get no boxes.
    for (const Question& q : kQuestions) {
        out << kQuestionMark + QString::fromUtf8(q.text);
        if (q.which) out << QStringLiteral("QUAL? ") + QString(80, u'_');
    }
    out << QStringLiteral("Observações relevantes:") + QString(80, u'_');
    // The sentence is framed by empty lines; empty strings throughout become empty detail rows
    // that space out the form.
    out << QString() << sentence << QString();
    out << QStringLiteral(
               "Declaro ainda que o animal está em jejum hídrico e alimentar, de acordo com as "
               "orientações recebidas.")
        << QString()
        << QStringLiteral(
               "Estou ciente de que, por se tratar de um programa de castração em massa, não são "
               "oferecidas consultas nem exames pré-operatórios, mas apenas uma triagem clínica de "
               "alcance diagnóstico limitado, e que problemas de saúde não diagnosticados e/ou não "
               "relatados podem representar risco adicional ao procedimento cirúrgico.")
        << QString()
        << QStringLiteral(
               "Estou ciente de que meu animal será submetido a anestesia geral e dos riscos "
               "inerentes a esta, assim como ao próprio procedimento cirúrgico. Portanto, autorizo "
               "o(a) veterinário(a) a adotar todos os procedimentos necessários caso haja alguma "
               "emergência.")
        << QString()
        << QStringLiteral(
               "Estou ciente da obrigatoriedade da retirada do animal após alta médica e dos "
               "cuidados pós-operatórios (medicação, uso do colar elizabetano, limpeza da ferida), "
               "que serão de minha inteira responsabilidade. Caso não siga corretamente as "
               "determinações médico-veterinárias, serei unicamente o responsável pelas "
               "intercorrências que porventura vierem a acontecer.")
        << QString();
    // Place, date blanks and the signature line end the form; the run of empty strings leaves room
    // to sign.
    out << QStringLiteral("Valmarosa,_____de_____________________________de_________") << QString()
        << QString() << QString()
        << QStringLiteral("_________________________________________________") << QString()
        << QStringLiteral("Assinatura do proprietário ou responsável pelo animal");
    return out;
}

report::Document TfrmAutorizaCirurgia::document(const QString& owner, const QString& animal,
                                                const QString& attendance) {
    using report::BandKind;
    report::Report r(report::Orientation::Portrait, QMarginsF(1, 1, 1, 1));
    r.setTitle(QStringLiteral("CADASTRO E TERMO DE AUTORIZAÇÃO DE CASTRAÇÃO DE ANIMAIS"));
    // The timestamp in the title comes from the database server's getdate(), not from the local
    // clock.
    db::Query clock;
    clock.add(QStringLiteral(" select getdate() as data"));
    clock.open();
    const QString now =
        clock.dateTime(QStringLiteral("data")).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Positions are laid out against the content width: text on the left of each band, with a
    // 40-wide right block in the title and a 45-wide column in the detail.
    const double width = r.contentWidth();
    r.band(BandKind::Title, 22)
        .text(0, 0, 60, 4, now)
        .size(8)
        .text(width - 40, 0, 40, 4, QStringLiteral("Mervolan"))
        .size(8)
        .right()
        .text(width - 40, 4, 40, 4, QStringLiteral("Rel:0053"))
        .size(8)
        .right()
        .text(0, 8, width, 6,
              QStringLiteral("CADASTRO E TERMO DE AUTORIZAÇÃO DE CASTRAÇÃO DE ANIMAIS"))
        .size(12)
        .bold()
        .centre()
        .text(0, 15, width, 5, kSystemHeading)
        .size(10)
        .centre();
    // Each line is one 4.5-high detail row; the left expression wraps long text and drops the
    // prefix, and the right one prints kBoxes only for prefixed lines.
    r.band(BandKind::Detail, 4.5)
        .expr(0, 0, width - 45, 4.5,
              [](const report::Row& row) {
                  QString text = row.text(QStringLiteral("linha"));
                  if (text.startsWith(kQuestionMark)) text.remove(0, kQuestionMark.size());
                  return text;
              })
        .size(9)
        .wrap()
        .expr(width - 45, 0, 45, 4.5,
              [](const report::Row& row) {
                  return row.text(QStringLiteral("linha")).startsWith(kQuestionMark) ? kBoxes
                                                                                     : QString();
              })
        .size(9);

    // The rows stay empty unless all three keys pass isKey, so blank or non-numeric keys render
    // headings only.
    report::MemoryRows rows;
    if (isKey(owner) && isKey(animal) && isKey(attendance)) {
        db::Query q;
        for (const QString& line : reportStatement(owner, animal, attendance)) q.add(line);
        // The sentence depends only on the attendance, so it is built once, before the loop, and
        // shared by every row.
        const QString text = sentence(attendance);
        for (q.open(); !q.eof(); q.next()) {
            QVariantMap values;
            // Every field of the query row is copied into a map, so lines reads it through
            // report::Row by field name.
            for (const QString& field : q.fieldNames()) values.insert(field, q.value(field));
            for (const QString& line : lines(report::Row(values), text))
                rows.append({{QStringLiteral("linha"), line}});
        }
    }
    return r.render(rows);
}

void TfrmAutorizaCirurgia::preview(QWidget* parent, const QString& owner, const QString& animal,
                                   const QString& attendance) {
    report::showPreview(document(owner, animal, attendance), parent, true);
}

}  // namespace orbadil::attendance
