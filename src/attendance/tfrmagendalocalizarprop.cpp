/*
 * Runs a search window that lists attendances of owners whose record is active, filtered by one
 * field the user picks, and hands the chosen row's attendance key to a callback given at
 * construction. kCriteria pairs each combo entry with a SQL condition and a way of shaping the
 * typed text. search() finds the criterion by the combo's text, appends the shaped condition to a
 * fixed select, and opens it through SortedRows so the grid can be re-sorted. accept(), reached by
 * OK or by activating a grid row, passes id_atendimento to the callback and closes the window,
 * which deletes itself on close.
 */
#include "attendance/tfrmagendalocalizarprop.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/sortedrows.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/documents.h"

namespace orbadil::attendance {

namespace {

// How conditionText shapes the typed text before it is appended to a criterion's condition.
enum class Match { Prefix, Number, Document, Digits, Anywhere };

struct Criterion {
    const char* field;
    Match match;
    const char* condition;
};

// Each field text is both the combo item and the key criterionFor matches, so the two must stay
// identical. The Microchip condition opens the quote and the leading '%' itself, and conditionText
// closes them.
constexpr Criterion kCriteria[] = {
    {"Nome Propriet.", Match::Prefix, " and  b.nome like "},
    {"Nome animal", Match::Prefix, " and  c.nome like "},
    {"Código atendimento", Match::Number, " and id_atendimento = "},
    {"CPF/CNPJ", Match::Document, " and b.Num_CPF_CNPJ = "},
    {"Identidade", Match::Digits, " and b.Num_CI = "},
    {"Microchip", Match::Anywhere, " and REPLACE(c.num_microchip, ' ','') like '%"},
    {"Cód. Proprietário", Match::Number, " and a.id_proprietario = "},
    {"Cód. Animal", Match::Number, " and a.id_animal = "},
};

// Linear search by exact text; gives nullptr for the blank combo entry or any text not in
// kCriteria.
const Criterion* criterionFor(const QString& field) {
    for (const Criterion& c : kCriteria)
        if (QString::fromUtf8(c.field) == field) return &c;
    return nullptr;
}

// Keeps only ASCII digits, e.g. "12.345-6" gives "123456".
QString digitsOf(const QString& text) {
    QString out;
    for (const QChar ch : text)
        if (ch >= u'0' && ch <= u'9') out += ch;
    return out;
}

// Prefix with "Rex" gives the condition plus the quoted "Rex%". Number appends the text raw, which
// is why search() rejects non-digits first. Anywhere with "AB 12" drops spaces to "AB12" and
// appends it escaped rather than quoted, because the condition already opened the quote, giving
// like '%AB12%'.
QString conditionText(const Criterion& c, const QString& text) {
    const QString condition = QString::fromUtf8(c.condition);
    switch (c.match) {
        case Match::Prefix:
            return condition + db::quoted(text + u'%');
        case Match::Number:
            return condition + text;
        case Match::Document:
            return condition + db::quoted(registry::documentCharacters(text));
        case Match::Digits:
            return condition + db::quoted(digitsOf(text));
        case Match::Anywhere:
            return condition + db::escaped(QString(text).remove(u' ')) + QStringLiteral("%'");
    }
    // Reached only if match holds a value outside the enum.
    return {};
}

// Returned as a list so search() can append the condition with <<; the trailing "1=1" lets every
// condition start with " and".
QStringList searchSelect() {
    return {QStringLiteral(
                "select b.nome as nome_proprietario, c.nome as nome_animal, a.id_proprietario, "
                "a.id_animal, id_atendimento,  b.Num_CPF_CNPJ, b.Num_CI, c.Num_Microchip  from "
                "atendimento a  left join proprietario b on (a.id_proprietario = "
                "b.id_proprietario)  left join animal c on (a.id_animal = c.id_animal)  where "
                "b.status_registro = ") +
            QStringLiteral("'ATIVO'") + QStringLiteral(" and 1=1 ")};
}

// sortField: the owner's and the animal's keys stand in more than one joined table.
QList<GridColumn> resultColumns() {
    return {
        {.title = QStringLiteral("Nº Atendimento"), .field = QStringLiteral("id_atendimento")},
        {.title = QStringLiteral("Proprietário"), .field = QStringLiteral("nome_proprietario")},
        {.title = QStringLiteral("Cód.Prop."),
         .field = QStringLiteral("id_proprietario"),
         .sortField = QStringLiteral("a.id_proprietario")},
        {.title = QStringLiteral("Animal"), .field = QStringLiteral("nome_animal")},
        {.title = QStringLiteral("Cód.Animal"),
         .field = QStringLiteral("id_animal"),
         .sortField = QStringLiteral("a.id_animal")},
        {.title = QStringLiteral("CPF / CNPJ"), .field = QStringLiteral("Num_CPF_CNPJ")},
        {.title = QStringLiteral("Identidade"), .field = QStringLiteral("Num_CI")},
        {.title = QStringLiteral("Microchip"), .field = QStringLiteral("Num_Microchip")},
    };
}

void inform(const QString& text) {
    MessageService::current().information(text);
}

}  // namespace

// The record set and widgets are children of this window and go with it; choose_ may be empty,
// which accept() checks.
TfrmAgendaLocalizarProp::TfrmAgendaLocalizarProp(std::function<void(const QString&)> choose,
                                                 QWidget* parent)
    : QWidget(parent),
      choose_(std::move(choose)),
      rows_(new db::RecordSet(db::Connections::mainConnection(), this)),
      cbbSelecao_(new QComboBox(this)),
      edtTexto_(new QLineEdit(this)),
      grid_(new DbGrid(this)) {
    setObjectName(QStringLiteral("TfrmAgendaLocalizarProp"));
    setWindowTitle(QStringLiteral("Localizar"));
    // Escape, OK, grid activation and the window frame all close and so destroy the window, so
    // callers must not keep using a pointer to it after close.
    setAttribute(Qt::WA_DeleteOnClose);
    cbbSelecao_->setObjectName(QStringLiteral("cbbSelecao"));
    for (const Criterion& c : kCriteria) cbbSelecao_->addItem(QString::fromUtf8(c.field));
    // A blank last entry: choosing it makes criterionFor fail, so search() reports the missing
    // field.
    cbbSelecao_->addItem(QString());
    moveFocusOnEnter(cbbSelecao_);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    grid_->setObjectName(QStringLiteral("dbgPrincipal"));
    grid_->bind(rows_, resultColumns());
    // search() opens queries through sorted_ rather than on rows_ directly.
    sorted_ = std::make_unique<SortedRows>(rows_, grid_);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    addLabelledRow(form, QStringLiteral("&Campo:"), cbbSelecao_);
    addLabelledRow(form, QStringLiteral("&Texto:"), edtTexto_);
    auto* buttons = new QHBoxLayout;
    QPushButton* find = commandButton("bmpPesquisar", QStringLiteral("&Pesquisar"), this);
    QPushButton* ok = commandButton("bmpOK", QStringLiteral("&OK"), this);
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);
    setTabOrder(cbbSelecao_, edtTexto_);
    setTabOrder(edtTexto_, find);
    setTabOrder(find, ok);
    setTabOrder(ok, grid_);

    connect(find, &QPushButton::clicked, this, [this] { search(); });
    // A failure inside the callback is shown by reportErrors instead of leaving the slot.
    connect(ok, &QPushButton::clicked, this, [this] { reportErrors([this] { accept(); }); });
    connect(edtTexto_, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(grid_, &DbGrid::activated, this, [this] { reportErrors([this] { accept(); }); });
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    // Escape closes the window only while focus is in it or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(820, 420);
}

TfrmAgendaLocalizarProp::~TfrmAgendaLocalizarProp() = default;

void TfrmAgendaLocalizarProp::search() {
    const QString field = cbbSelecao_->currentText();
    const QString text = edtTexto_->text().trimmed();
    // The trimmed field is used for the lookup, while the message below shows the field untrimmed.
    const Criterion* c = criterionFor(field.trimmed());
    if (!c || text.isEmpty()) {
        inform(QStringLiteral(
            "Falta selecionar o campo de pesquisa ou digitar o texto a ser localizado."));
        return;
    }
    // Number conditions take the text unquoted, so anything but digits is refused here.
    if (c->match == Match::Number && !db::isDigitsOnly(text)) {
        inform(digitsOnlyMessage());
        edtTexto_->setFocus();
        return;
    }
    try {
        sorted_->open(searchSelect() << conditionText(*c, text));
    } catch (const Error&) {
        inform(QStringLiteral(
            "Um erro ocorreu durante a execução da consulta, verifique o texto digitado!"));
        return;
    }
    // The empty-result message repeats the edit's text as typed, not trimmed.
    if (rows_->isEmpty())
        inform(QStringLiteral("Nenhum atendimento encontrado na pesquisa: ") + field +
               QStringLiteral(" = ") + edtTexto_->text());
    else
        grid_->setFocus();
}

void TfrmAgendaLocalizarProp::accept() {
    // With a closed or empty set or no callback, nothing is chosen and the window just closes.
    if (rows_->isOpen() && !rows_->isEmpty() && choose_)
        choose_(rows_->text(QStringLiteral("id_atendimento")));
    close();
}

}  // namespace orbadil::attendance
