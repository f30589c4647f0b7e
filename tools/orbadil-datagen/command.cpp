/*
 * Runs the generator from the command line: parses the options, checks them into an Options, calls
 * generate, and prints the timings and the folder size. Exit codes come from three paths. Parse
 * errors and stray positional arguments return 2. An Error thrown while reading options or
 * generating returns 1 after its message is printed. Help and success return 0. Only the help text
 * goes to out; every other message, including progress, goes to err.
 */
#include "orbadil-datagen/command.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/error.h"
#include "common/settings.h"
#include "orbadil-datagen/generator.h"
#include "orbadil-datagen/progress.h"

namespace orbadil::datagen {

namespace {

// The upper bound for --scale, both checked and quoted in readOptions' message.
constexpr double kLargestScale = 10.0;

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral(
        "Gera nos bancos embutidos do Orbadil (truv.db, padrao.db e kerno.db) o esquema, os dados "
        "de demonstração e um conjunto municipal sintético e determinístico: 500.000 "
        "proprietários, 1.000.000 de animais, 300.000 vacinações, 2.000.000 de atendimentos, "
        "60.000 logradouros e 2.000.000 de imóveis na escala 1. Todos os dados são inventados."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("dir"),
                      QStringLiteral("Pasta dos bancos (padrão: a do programa, %1).")
                          .arg(QDir::toNativeSeparators(defaultDataFolder())),
                      QStringLiteral("PASTA")});
    parser.addOption({QStringLiteral("scale"),
                      QStringLiteral("Fração do conjunto completo, ex.: 0.001 para testes "
                                     "(padrão: 1)."),
                      QStringLiteral("F"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("seed"),
                      QStringLiteral("Semente: a mesma semente gera os mesmos dados (padrão: %1).")
                          .arg(kDefaultSeed),
                      QStringLiteral("N"), QString::number(kDefaultSeed)});
    parser.addOption({QStringLiteral("replace"),
                      QStringLiteral("Apaga os três bancos da pasta, se tiverem dados, e os gera "
                                     "de novo.")});
}

Options readOptions(const QCommandLineParser& parser) {
    Options options;
    // Without --dir the folder is the one from defaultDataFolder.
    options.dir = parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir"))
                                                      : defaultDataFolder();
    bool ok = false;
    options.scale = parser.value(QStringLiteral("scale")).toDouble(&ok);
    // The negated comparison also rejects NaN, which compares false with everything; zero and
    // negative values fail it as well.
    if (!ok || !(options.scale > 0) || options.scale > kLargestScale)
        throw Error(QStringLiteral("Escala inválida: %1 (use um número maior que 0 e até %2).")
                        .arg(parser.value(QStringLiteral("scale")))
                        .arg(kLargestScale));
    // ok is reused, so a failed conversion here is reported as a bad seed; negatives and
    // non-integers do not convert.
    options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("Semente inválida: %1 (use um número inteiro não negativo).")
                        .arg(parser.value(QStringLiteral("seed"))));
    options.replace = parser.isSet(QStringLiteral("replace"));
    return options;
}

qint64 folderSize(const QString& dir) {
    // The sum of the database files the embedded settings name for this folder; a missing file
    // counts as size 0.
    qint64 total = 0;
    for (const ConnectionSettings& c : embeddedSettings(dir).connections)
        total += QFileInfo(c.database).size();
    return total;
}

void printSummary(const Options& options, const Outcome& outcome, QTextStream& err) {
    // The rate counts loading and indexing but not ANALYZE, and is 0 when no time was measured, so
    // there is no division by zero.
    const double writing = outcome.loadSeconds + outcome.indexSeconds;
    err << QStringLiteral("Índices: %1; ANALYZE: %2.\n")
               .arg(seconds(outcome.indexSeconds), seconds(outcome.analyzeSeconds));
    err << QStringLiteral("Total: %1 linhas em %2 (com os índices): %3 linhas/s.\n")
               .arg(groupedNumber(outcome.rows), seconds(writing),
                    groupedNumber(writing > 0 ? qint64(double(outcome.rows) / writing) : 0));
    err << QStringLiteral("Bancos em %1: %2 MB.\n")
               .arg(QDir::toNativeSeparators(options.dir))
               .arg(groupedNumber(folderSize(options.dir) / (1024 * 1024)));
    err.flush();
}

}  // namespace

QString defaultDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

int runCommand(const QStringList& arguments, QTextStream& out, QTextStream& err, bool redraw) {
    QCommandLineParser parser;
    addOptions(parser);
    // Unknown options and missing option values end here, before any check of the values.
    if (!parser.parse(arguments)) {
        err << parser.errorText() << '\n';
        return 2;
    }
    // Help wins over every other option and generates nothing.
    if (parser.isSet(QStringLiteral("help"))) {
        out << parser.helpText();
        return 0;
    }
    // Only the first stray argument is named.
    if (!parser.positionalArguments().isEmpty()) {
        err << QStringLiteral("Argumento inesperado: %1\n").arg(parser.positionalArguments()[0]);
        return 2;
    }
    try {
        const Options options = readOptions(parser);
        err << QStringLiteral("Gerando em %1 (escala %2, semente %3)...\n")
                   .arg(QDir::toNativeSeparators(options.dir))
                   .arg(options.scale)
                   .arg(options.seed);
        // Progress is only created once the options are valid, so a rejected option prints no
        // progress.
        Progress progress(err, redraw);
        printSummary(options, generate(options, progress), err);
    } catch (const Error& e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace orbadil::datagen
