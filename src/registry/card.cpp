/*
 * Builds and previews an animal's identification card. cardDocument accepts only an all-digit key,
 * runs the joined query from cardStatement, stamps the issuer and the server's date, and loads
 * both emblems. A missing or unreadable emblem falls back to the shipped one and raises a warning.
 * cardReport then lays both card sides into one detail band, which is rendered over the query
 * rows. addSide draws each side's frame, emblem, header and label/value lines, whose values are
 * lambdas evaluated per row at render time, and the wrapping address goes last on the back.
 */
#include "registry/card.h"

#include <QFile>
#include <QImageReader>
#include <algorithm>

#include "app/signinstate.h"
#include "common/error.h"
#include "common/formats.h"
#include "common/messages.h"
#include "db/connections.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "report/preview.h"

namespace orbadil::registry {

using report::Band;
using report::BandKind;
using report::Row;

namespace {

// Sizes are in millimetres: a square 18 mm emblem and a 5.5 mm step between card lines. At 300 dpi
// the emblem's pixel box is 18 / 25.4 * 300 = 212.6, so 213 × 213.
constexpr double kEmblemMm = 18;
constexpr double kLine = 5.5;
// The emblem prints at 300 dpi.
const QSize kEmblemPixels(qRound(kEmblemMm / 25.4 * 300), qRound(kEmblemMm / 25.4 * 300));

// A JPEG ends with its end-of-image marker (0xFFD9), at most followed by some padding.
bool hasEndOfImage(QFile& file) {
    // Only the last 64 bytes are searched, or the whole file when it is shorter, so up to 62 bytes
    // of padding after the marker are accepted.
    file.seek(qMax<qint64>(0, file.size() - 64));
    return file.readAll().contains("\xFF\xD9");
}

// Scales to fit inside the pixel box, keeping the aspect ratio, so a 600×300 source comes out 213
// wide and about half that high. When the reader cannot report a size, the image is read at full
// size.
QImage decode(QImageReader& reader, const QSize& pixels) {
    const QSize size = reader.size();
    if (size.isValid()) reader.setScaledSize(size.scaled(pixels, Qt::KeepAspectRatio));
    return reader.read();
}

// Why the file cannot serve as an emblem; empty when it can.
QString emblemFault(QFile& file) {
    // The checks run cheapest first. On success the file stays open and is rewound, because
    // hasEndOfImage moved the position and the reader at the caller must start at the JPEG header.
    if (!file.exists()) return QStringLiteral("arquivo não encontrado");
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("arquivo ilegível");
    if (file.size() == 0) return QStringLiteral("arquivo vazio");
    if (!file.peek(3).startsWith("\xFF\xD8\xFF")) return QStringLiteral("não é uma imagem JPEG");
    if (!hasEndOfImage(file)) return QStringLiteral("arquivo incompleto");
    file.seek(0);
    return {};
}

// Text without any digit, such as only a mask's punctuation, counts as no phone in cardPhone.
bool hasDigits(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Blank or whitespace-only text prints as "---", while other text is kept untrimmed.
QString orDashes(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("---") : text;
}

// A bold label with a value computed from each report row when the band renders.
struct CardLine {
    QString label;
    std::function<QString(const Row&)> value;
};

// dashes decides whether a blank column prints as "---" or as nothing.
CardLine field(const QString& label, const QString& name, bool dashes) {
    return {label, [name, dashes](const Row& row) {
                const QString text = row.text(name);
                return dashes ? orDashes(text) : text;
            }};
}

// A null birth date prints empty; otherwise only the date part is formatted.
QString birthDate(const Row& row) {
    const QVariant value = row.value(QStringLiteral("Data_Nascimento"));
    return value.isNull() ? QString() : formatDate(value.toDateTime().date());
}

// cardReport passes dashes only in portrait. The RGA repeats the key around a hyphen: key 42
// prints "42-42".
QList<CardLine> frontLines(bool dashes) {
    return {
        {QStringLiteral("RGA"),
         [](const Row& row) {
             const QString key = row.text(QStringLiteral("id_Animal"));
             return key + QStringLiteral("-") + key;
         }},
        field(QStringLiteral("Nome do Animal"), QStringLiteral("nomeAnimal"), false),
        field(QStringLiteral("Espécie"), QStringLiteral("nomeEspecie"), dashes),
        field(QStringLiteral("Raça"), QStringLiteral("nomeRaca"), false),
        field(QStringLiteral("Sexo"), QStringLiteral("Sexo"), false),
        field(QStringLiteral("Pêlo"), QStringLiteral("nomePelo"), dashes),
        field(QStringLiteral("Cor"), QStringLiteral("Cor"), false),
        {QStringLiteral("Data de Nascimento"), birthDate},
        field(QStringLiteral("Esterilizado"), QStringLiteral("Esterilizado"), dashes),
        field(QStringLiteral("Microchip"), QStringLiteral("Num_Microchip"), dashes),
    };
}

// The issuer and date are captured once, so every row prints the same values.
QList<CardLine> backLines(bool dashes, const CardIssue& issue) {
    const QString issuedOn = formatDate(issue.issuedOn);
    return {
        field(QStringLiteral("Proprietário"), QStringLiteral("nomeProprietario"), false),
        field(QStringLiteral("RG"), QStringLiteral("Num_ci"), dashes),
        field(QStringLiteral("CPF/CNPJ"), QStringLiteral("num_cpf_cnpj"), false),
        {QStringLiteral("Telefone"),
         [](const Row& row) {
             return cardPhone(row.text(QStringLiteral("Telefone_Residencial")),
                              row.text(QStringLiteral("Telefone_Celular")),
                              row.text(QStringLiteral("Telefone_Recado")));
         }},
        {QStringLiteral("Emitido por:"), [by = issue.issuedBy](const Row&) { return by; }},
        {QStringLiteral("Data da Expedição"), [issuedOn](const Row&) { return issuedOn; }},
    };
}

// Within the side: emblem 2 mm in, three header lines right of it at 4, 9 and 14 mm down, then
// labels in a 32 mm column and values from 34 mm to 2 mm short of the right edge. The first line
// sits at 18 + 6 = 24 mm below the top.
void addSide(Band& band, QRectF side, const QImage& emblem, const QList<CardLine>& lines) {
    band.box(side.x(), side.y(), side.width(), side.height()).pen(0.4);
    band.picture(side.x() + 2, side.y() + 2, kEmblemMm, kEmblemMm, emblem);
    const double x = side.x() + kEmblemMm + 4;
    const double w = side.right() - x - 2;
    band.text(x, side.y() + 4, w, 5, QStringLiteral("PREFEITURA MUNICIPAL DE VALMAROSA "))
        .size(8)
        .bold();
    band.text(x, side.y() + 9, w, 5, QStringLiteral("SECRETÁRIA MUNICIPAL DE SAÚDE")).size(8);
    band.text(x, side.y() + 14, w, 5, QStringLiteral("UNIDADE DE CONTROLE DE ZOONOSES")).size(8);
    double y = side.y() + kEmblemMm + 6;
    for (const CardLine& line : lines) {
        band.text(side.x() + 2, y, 32, 5, line.label).size(8).bold();
        band.expr(side.x() + 34, y, side.width() - 36, 5, line.value).size(8);
        y += kLine;
    }
}

// The address goes last on its side: it wraps, and the band grows under it.
void addAddress(Band& band, const QRectF& side, int linesAbove) {
    // Uses the same start as addSide, so the address falls on the row after the last line. With
    // the back's 6 lines that is 24 + 33 = 57 mm below the top.
    const double y = side.y() + kEmblemMm + 6 + linesAbove * kLine;
    band.text(side.x() + 2, y, 32, 5, QStringLiteral("Endereço")).size(8).bold();
    band.expr(side.x() + 34, y, side.width() - 36, 5, cardAddress).size(8).wrap();
}

}  // namespace

QImage shippedEmblem(const QSize& pixels) {
    QImageReader reader(QStringLiteral(":/card/emblem.jpg"));
    return decode(reader, pixels);
}

// An empty path means the shipped emblem with no warning. Otherwise any fault, or a decode that
// yields a null image, gives the shipped emblem and a warning naming the file and reason.
Emblem readEmblem(const QString& file, const QSize& pixels) {
    if (file.isEmpty()) return {shippedEmblem(pixels), {}};
    QFile source(file);
    QString fault = emblemFault(source);
    if (fault.isEmpty()) {
        QImageReader reader(&source, "jpeg");
        const QImage image = decode(reader, pixels);
        if (!image.isNull()) return {image, {}};
        fault = reader.errorString();
    }
    return {shippedEmblem(pixels),
            QStringLiteral("Não foi possível ler o emblema da carteira: %1 (%2). Será usado o "
                           "emblema padrão.")
                .arg(file, fault)};
}

// A residential number with digits wins alone. Otherwise mobile and message numbers are joined
// with " / ", and if none has digits the result is empty.
QString cardPhone(const QString& residential, const QString& mobile, const QString& message) {
    if (hasDigits(residential)) return residential.trimmed();
    QStringList phones;
    for (const QString& phone : {mobile, message})
        if (hasDigits(phone)) phones << phone.trimmed();
    return phones.join(QStringLiteral(" / "));
}

// A null Id_Endereco means the owner has no address row through the left join, so nothing prints.
// Otherwise: "type: street, number; complement; B:district".
QString cardAddress(const Row& row) {
    if (row.value(QStringLiteral("Id_Endereco")).isNull()) return {};
    return row.text(QStringLiteral("TIP_LOGR")) + QStringLiteral(": ") +
           row.text(QStringLiteral("NOM_LOGR")) + QStringLiteral(", ") +
           row.text(QStringLiteral("NUM_IMOV_LOGR")) + QStringLiteral("; ") +
           row.text(QStringLiteral("DES_CMPL_ENDR")) + QStringLiteral("; B:") +
           row.text(QStringLiteral("NOM_BAIR"));
}

// The key is pasted into the SQL text, so callers must pass digits only, as cardDocument checks.
// The left joins keep the animal row even when owner, species, breed, group, coat or address is
// absent.
QStringList cardStatement(const QString& animalKey) {
    return {
        QStringLiteral(" SELECT a.id_Proprietario, b.nome as nomeProprietario, a.id_Animal, a.nome "
                       "as nomeAnimal, a.id_Especie , "),
        QStringLiteral(" c.nome as nomeEspecie , a.id_Raca, d.nome as nomeRaca , a.Sexo, "
                       "a.Data_Nascimento, "),
        QStringLiteral(" a.Num_Microchip, a.Cor ,f.descricao as nomePelo, a.Esterilizado, "
                       "a.id_grupo_animal, e.nome as NomeGrupoAnimal, "),
        QStringLiteral(" a.id_pelo, f.descricao as NomePelo, b.Telefone_Residencial, "
                       "b.Telefone_Celular, b.Telefone_Recado, "),
        QStringLiteral(" g.Id_Endereco, g.Id_Distrito, g.TIP_LOGR, g.NOM_LOGR, g.NUM_IMOV_LOGR, "
                       "g.DES_CMPL_ENDR,g.NOM_BAIR,b.num_cpf_cnpj, b.Num_ci "),
        QStringLiteral(" FROM Animal a "),
        QStringLiteral(" left join Proprietario b on(a.id_Proprietario = b.id_Proprietario) "),
        QStringLiteral(" left join especie c on(a.id_especie = c.id_especie) "),
        QStringLiteral(" left join raca d on(a.id_raca = d.id_raca) "),
        QStringLiteral(" left join grupo_animal e on(a.id_grupo_animal = e.id_grupo_animal) "),
        QStringLiteral(" left join pelo f on(a.id_pelo = f.id_Pelo) "),
        QStringLiteral(" left join endereco g on(b.id_endereco = g.id_endereco) "),
        QStringLiteral(" where id_animal = ") + animalKey,
    };
}

// Portrait puts two 92×85 sides 6 mm apart in an 87 mm band. Landscape stacks two 150×90 sides,
// the back starting at 95 mm, in a 186 mm band.
report::Report cardReport(report::Orientation orientation, const CardIssue& issue) {
    const bool portrait = orientation == report::Orientation::Portrait;
    report::Report r(orientation);
    r.setTitle(QStringLiteral("Carteira de identificação"));
    // Portrait: the sides stand side by side; landscape: one above the other.
    const QRectF front = portrait ? QRectF(0, 0, 92, 85) : QRectF(0, 0, 150, 90);
    const QRectF back = portrait ? QRectF(98, 0, 92, 85) : QRectF(0, 95, 150, 90);
    Band& band = r.band(BandKind::Detail, portrait ? 87 : 186);
    addSide(band, front, issue.front, frontLines(portrait));
    const QList<CardLine> lines = backLines(portrait, issue);
    addSide(band, back, issue.back, lines);
    addAddress(band, back, int(lines.size()));
    return r;
}

report::Document cardDocument(const QString& animalKey, report::Orientation orientation,
                              const CardSettings& emblems) {
    // A malformed key and an absent animal give the same message.
    if (!db::isDigitsOnly(animalKey)) throw Error(QStringLiteral("Animal não encontrado."));
    db::Query query;
    for (const QString& line : cardStatement(animalKey)) query.add(line);
    query.open();
    if (query.eof()) throw Error(QStringLiteral("Animal não encontrado."));
    CardIssue issue;
    const app::SignInState& user = app::signInState();
    issue.issuedBy = user.user + QStringLiteral("-") + user.userName;
    // The issue date comes from the database server's clock, not the local machine.
    issue.issuedOn = db::serverNow().date();
    const Emblem front = readEmblem(emblems.frontEmblem, kEmblemPixels);
    const Emblem back = readEmblem(emblems.backEmblem, kEmblemPixels);
    // Warnings show before rendering, one per failing side, so both can appear.
    for (const QString& warning : {front.warning, back.warning})
        if (!warning.isEmpty()) MessageService::current().warning(warning);
    issue.front = front.image;
    issue.back = back.image;
    report::QueryRows rows(query);
    return cardReport(orientation, issue).render(rows);
}

// Emblem paths come from the current connection's card settings.
void showCard(const QString& animalKey, report::Orientation orientation, QWidget* parent) {
    const CardSettings& emblems = db::Connections::current().allSettings().card;
    report::showPreview(cardDocument(animalKey, orientation, emblems), parent, false);
}

}  // namespace orbadil::registry
