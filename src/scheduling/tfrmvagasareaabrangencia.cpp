#include "scheduling/tfrmvagasareaabrangencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/guard.h"
#include "common/inputs.h"
#include "db/query.h"
#include "db/quoting.h"
#include "scheduling/tfrmmapadisponibilidade.h"

namespace orbadil::scheduling {

namespace {
const QString kAllDistricts = QStringLiteral("Todos os distritos");
}  // namespace

// A district's position plus one is its COD_DITR_SANI code: "D.S.LESTE", at index 2, is code 3.
const QStringList& TfrmVagasAreaAbrangencia::districts() {
    static const QStringList names = {
        QStringLiteral("D.S.CORVELO"),    QStringLiteral("D.S.CENTRO SUL"),
        QStringLiteral("D.S.LESTE"),      QStringLiteral("D.S.NORDESTE"),
        QStringLiteral("D.S.NOROESTE"),   QStringLiteral("D.S.NORTE"),
        QStringLiteral("D.S.OESTE"),      QStringLiteral("D.S.TARVELA"),
        QStringLiteral("D.S.VILA ORNEDA")};
    return names;
}

TfrmVagasAreaAbrangencia::TfrmVagasAreaAbrangencia(TfrmMapaDisponibilidade* map, QWidget* parent)
    : QWidget(parent),
      map_(map),
      cbbDistrito_(new QComboBox(this)),
      lstAreas_(new QListWidget(this)),
      chkTodos_(new QCheckBox(QStringLiteral("Selecionar todos"), this)) {
    setObjectName(QStringLiteral("TfrmVagasAreaAbrangencia"));
    setWindowTitle(QStringLiteral("Área de abrangências"));
    auto* heading = new QLabel(QStringLiteral("Unidade de cirurgia"), this);
    heading->setObjectName(QStringLiteral("lblUnidade"));
    auto* group = new QGroupBox(
        QStringLiteral("Selecionar áreas de abrangência para disposnibilização de vagas na web."),
        this);
    group->setObjectName(QStringLiteral("grpAreas"));
    cbbDistrito_->setObjectName(QStringLiteral("cbbDistrito"));
    cbbDistrito_->setPlaceholderText(QStringLiteral("Selecionar..."));
    cbbDistrito_->addItems(QStringList{kAllDistricts} + districts());
    // No item starts selected, so the placeholder shows and a district must be picked before any
    // area loads.
    cbbDistrito_->setCurrentIndex(-1);
    cbbDistrito_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    moveFocusOnEnter(cbbDistrito_);
    lstAreas_->setObjectName(QStringLiteral("lstAreas"));
    lstAreas_->setAccessibleName(QStringLiteral("Áreas de abrangência"));
    // Items are sorted by their text, which begins with the district name.
    lstAreas_->setSortingEnabled(true);
    chkTodos_->setObjectName(QStringLiteral("chkTodos"));
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Distrrito Sanitário:"), cbbDistrito_);
    auto* inner = new QVBoxLayout(group);
    inner->addLayout(form);
    inner->addWidget(lstAreas_, 1);
    inner->addWidget(chkTodos_);
    QPushButton* cancelar = commandButton("bmpCancelar", QStringLiteral("&Cancelar"), this);
    QPushButton* concluir = commandButton("bmpConcluir", QStringLiteral("Conclu&ir"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(concluir);
    buttons->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // activated fires only when the user picks an item, so setting the index in code loads no
    // areas.
    connect(cbbDistrito_, &QComboBox::activated, this,
            [this] { reportErrors([this] { showDistrict(cbbDistrito_->currentText()); }); });
    connect(chkTodos_, &QCheckBox::clicked, this, [this](bool ticked) { selectAll(ticked); });
    connect(concluir, &QPushButton::clicked, this, [this] { finish(); });
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 460);
}

// A row whose district is unknown takes the name of the row before it.
void TfrmVagasAreaAbrangencia::showDistrict(const QString& text) {
    const int district = int(districts().indexOf(text)) + 1;
    db::Query areas;
    areas.add(QStringLiteral("select COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI"));
    areas.add(QStringLiteral("from padrao..AreaAbrang"));
    QString where = QStringLiteral("where SIT_REGT = ") + db::quoted(u"A");
    if (district > 0) where += QStringLiteral(" and COD_DITR_SANI = ") + QString::number(district);
    areas.add(where);
    areas.open();
    lstAreas_->clear();
    QString name;
    for (; !areas.eof(); areas.next()) {
        const int code = areas.integer(QStringLiteral("COD_DITR_SANI"));
        // Until a row with a code from 1 to 9 is read, name stays empty and the item text starts
        // with " - ".
        if (code >= 1 && code <= 9) name = districts().at(code - 1);
        const QString area = areas.text(QStringLiteral("COD_AREA_ABRN")).trimmed();
        auto* item =
            new QListWidgetItem(name + QStringLiteral(" - ") + area + QStringLiteral(" - ") +
                                areas.text(QStringLiteral("DES_AREA_ABRN")));
        // The area code is kept as a number for finish(). toLongLong gives 0 for text that is not
        // a whole number.
        item->setData(Qt::UserRole, area.toLongLong());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        lstAreas_->addItem(item);
    }
    // A freshly loaded list starts unticked, so the box is cleared to match it.
    chkTodos_->setChecked(false);
}

void TfrmVagasAreaAbrangencia::selectAll(bool ticked) {
    for (int i = 0; i < lstAreas_->count(); ++i)
        lstAreas_->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

void TfrmVagasAreaAbrangencia::finish() {
    QList<ChosenArea> chosen;
    for (int i = 0; i < lstAreas_->count(); ++i) {
        const QListWidgetItem* item = lstAreas_->item(i);
        // Only ticked rows are passed on, each as its code and its full list text.
        if (item->checkState() == Qt::Checked)
            chosen.append({item->data(Qt::UserRole).toLongLong(), item->text()});
    }
    // map_ is a QPointer, so it is null once that map is destroyed and the choice is dropped. The
    // window closes in either case.
    if (map_) map_->chooseAreas(chosen);
    close();
}

}  // namespace orbadil::scheduling
