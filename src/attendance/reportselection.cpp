#include "attendance/reportselection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/tfrmmenuprincipal.h"
#include "common/inputs.h"
#include "common/windows.h"
#include "db/query.h"

namespace orbadil::attendance {

void loadUnitChoices(QComboBox* list, bool activeOnly) {
    db::Query units;
    units.add(QStringLiteral(" select id_unidade_trabalho, nome from unidade_trabalho "));
    if (activeOnly) units.add(QStringLiteral(" where ind_status = 'ATIVO'"));
    list->clear();
    list->addItem(QStringLiteral("0 - Todos"));
    for (units.open(); !units.eof(); units.next())
        list->addItem(units.text(QStringLiteral("id_unidade_trabalho")) + QStringLiteral(" - ") +
                      units.text(QStringLiteral("nome")));
}

QString chosenUnit(const QComboBox* list) {
    if (list->currentIndex() < 0) return {};
    const QString text = list->currentText();
    return text.left(text.indexOf(QStringLiteral(" - "))).trimmed();
}

QWidget* previewParent() {
    return app::frmMenuPrincipal;
}

QPushButton* addSelectionButtons(QWidget* window, QGridLayout* grid, const char* name,
                                 const QString& caption) {
    QPushButton* run = commandButton(name, caption, window);
    QPushButton* sair = commandButton("bmpSair", QStringLiteral("&Sair"), window);
    QObject::connect(sair, &QPushButton::clicked, window, [window] { closeScreen(window); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(run);
    row->addWidget(sair);
    // rowCount() is the next free row, and the button row spans both columns.
    grid->addLayout(row, grid->rowCount(), 0, 1, 2);
    return run;
}

}  // namespace orbadil::attendance
