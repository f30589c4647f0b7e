#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "export/dbf.h"

// The statements, export fields and data dictionary of screen 046, apart from its window so
// that the benchmark runs the very statements the screen runs.
namespace orbadil::utilities {

// The criteria in the order their lines join the statement.
enum Criterion {
    Esterilizado,
    Distrito,
    Area,
    Bairro,
    Logradouro,
    Numero,
    Complemento,
    AnimalCode,
    AnimalName,
    Grupo,
    Especie,
    Raca,
    Porte,
    Pelo,
    Cor,
    Sexo,
    Pedigree,
    Microchip,
    Sinais,
    OwnerCode,
    OwnerName,
    TipoPessoa,
    Document,
    Identity,
    Microchipado,
    kCriteria
};

// The caption a refusal names the field by.
QString criterionCaption(Criterion criterion);

// What the user typed or chose: a list's text is its chosen item ("12 - CENTRO") or whatever
// was typed; blank adds no line.
struct SearchInput {
    std::array<QString, kCriteria> texts;
    bool ignoreDates = true;
    QDate bornFrom;
    QDate bornTo;
};

struct SearchStatement {
    QStringList lines;  // without its order
    bool dated = false;
    QDateTime from;  // :dataInicia
    QDateTime to;    // :dataFim
    // A criterion the statement cannot take: which one and why; no lines then.
    int refused = -1;
    QString message;
};

SearchStatement searchStatement(const SearchInput& input);
// " select count(*) ..." over the statement's joins and conditions.
QStringList countStatement(const QStringList& lines);
QString orderLine();

// The file's fields, named as its dictionary names them, and which result column each holds.
QList<exports::Field> exportFields();
QList<int> exportColumns();
QStringList exportDictionary();

}  // namespace orbadil::utilities
