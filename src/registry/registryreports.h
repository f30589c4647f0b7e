#pragma once

#include <QDate>
#include <QString>
#include <functional>

#include "report/document.h"

class QWidget;

namespace orbadil::registry {

// Hears the rows read so far (-1 while the statement works); false stops the reading.
using LayoutProgress = std::function<bool(int)>;

// What the report selection window hands the registry reports.
struct RegistryPeriod {
    QDate start, end;
    QString unit = QStringLiteral("0");              // key as text; "0": every unit
    QString unitText = QStringLiteral("0 - Todos");  // as chosen in the list
};

// count + " - " + its share of total + "%", one decimal with the decimal comma: "2 - 66,7%".
QString countAndShare(qlonglong count, qlonglong total);

// REL049 "Relatório de Animais por Proprietário": each owner with the animals the owner
// received, later passed on or not.
class TfrmRelProprietarioGeral {
  public:
    // owner 0: every owner.
    static report::Document document(qlonglong owner = 0, const LayoutProgress& progress = {});
    static void preview(QWidget* parent, bool modal);  // every owner
    static void previewOwner(QWidget* parent, qlonglong owner);
};

// REL037 "Animais Cadastrados Completo": every animal by species and animal group, with how
// many are microchipped and sterilised.
class TfrmAnimaisCadastradoCompleto {
  public:
    static report::Document document(const LayoutProgress& progress = {});
    static void preview(QWidget* parent, bool modal);
};

// REL038 "Animais Cadastrados Consolidado": six charts of a period.
class TfrmRelAnimaisCadastradoConsolidado {
  public:
    static report::Document document(const RegistryPeriod& period);
    static void preview(QWidget* parent, const RegistryPeriod& period);
};

// REL039 "Animais Microchipado": the microchipped animals of a period by the owner's unit.
class TfrmRelAnimaisMicrochipado {
  public:
    static report::Document document(const RegistryPeriod& period,
                                     const LayoutProgress& progress = {});
    static void preview(QWidget* parent, const RegistryPeriod& period);
};

}  // namespace orbadil::registry
