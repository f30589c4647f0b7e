/*
 * Screen 021 puts a current owner and a next owner side by side, each with read-only owner fields
 * and an animal list, and arrow buttons between them. Each side's find button opens the owner
 * search with that side's number, and setOwner fills the side and reads that owner's animals into
 * its list. The arrows only move rows between the two list models; every row keeps, in item roles,
 * the animal key, its bare name and the owner it was read under. Transfer checks both codes,
 * converts each side into a TransferSide and passes both to TransferStore::transfer, which
 * compares every animal's stored owner with its read-under owner.
 */
#include "registry/tfrmtransferir_animal.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "registry/tfrmproprietariopesquisa.h"
#include "registry/tfrmrelanimaistransferidos.h"

namespace orbadil::registry {

namespace {
// Roles on each row's first item: the animal key, the name without the key that the caption adds,
// and the owner whose list the row was read from. transferSide reads all three back into a
// TransferAnimal.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNameRole = Qt::UserRole + 1;
constexpr int kOwnerRole = Qt::UserRole + 2;
}  // namespace

// One side's animals: a three-column list whose pop-up menu switches between the report, list,
// icon and small-icon views of the same rows.
class AnimalList : public QStackedWidget {
  public:
    // One model feeds both a tree view with columns and a list view; the stack shows one of them
    // at a time, and the tree is current first because it is added first.
    explicit AnimalList(const QString& name, QWidget* parent) : QStackedWidget(parent) {
        setObjectName(name);
        model_ = new QStandardItemModel(0, 3, this);
        model_->setHorizontalHeaderLabels(
            {QStringLiteral("Animal"), QStringLiteral("Microchipe"), QStringLiteral("Pedigree")});
        detail_ = new QTreeView(this);
        detail_->setObjectName(name + QStringLiteral("Detalhe"));
        detail_->setRootIsDecorated(false);
        detail_->setModel(model_);
        detail_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        icons_ = new QListView(this);
        icons_->setObjectName(name + QStringLiteral("Icone"));
        icons_->setModel(model_);
        // The list view uses the tree's selection model, so a row picked in any view is what
        // selected() sees, since selected() only asks the tree's selection model.
        icons_->setSelectionModel(detail_->selectionModel());
        icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        addWidget(detail_);
        addWidget(icons_);
        // Both views open the same menu, positioned at the clicked point in screen coordinates.
        for (QAbstractItemView* view :
             {static_cast<QAbstractItemView*>(detail_), static_cast<QAbstractItemView*>(icons_)}) {
            view->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(view, &QWidget::customContextMenuRequested, this,
                    [this, view](const QPoint& at) { menu()->popup(view->mapToGlobal(at)); });
        }
    }

    // Built on first request and reused afterwards, so both views share one menu and one set of
    // actions.
    QMenu* menu() {
        if (menu_) return menu_;
        menu_ = new QMenu(this);
        menu_->setObjectName(objectName() + QStringLiteral("Menu"));
        menu_->addAction(QStringLiteral("Detalhe"), this, [this] { setCurrentWidget(detail_); });
        menu_->addAction(QStringLiteral("Lista"), this,
                         [this] { showIcons(QListView::ListMode, QListView::TopToBottom); });
        menu_->addAction(QStringLiteral("Icone"), this,
                         [this] { showIcons(QListView::IconMode, QListView::LeftToRight); });
        menu_->addAction(QStringLiteral("Lado a lado"), this,
                         [this] { showIcons(QListView::ListMode, QListView::LeftToRight); });
        return menu_;
    }

    void append(QList<QStandardItem*> row) { model_->appendRow(row); }
    QList<QStandardItem*> take(int row) { return model_->takeRow(row); }
    int count() const { return model_->rowCount(); }
    // Returns the current row only while that row is also selected. Otherwise it returns -1, as
    // when nothing was clicked yet or the current row was deselected.
    int selected() const {
        const QModelIndex current = detail_->selectionModel()->currentIndex();
        return detail_->selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
    }
    void select(int row) { detail_->setCurrentIndex(model_->index(row, 0)); }
    void clear() { model_->removeRows(0, model_->rowCount()); }
    QStandardItem* item(int row) const { return model_->item(row, 0); }
    // Keys of every row shown; setOwner uses the other side's set to keep an animal from appearing
    // on both sides.
    QSet<int> keys() const {
        QSet<int> out;
        for (int row = 0; row < count(); ++row) out.insert(item(row)->data(kKeyRole).toInt());
        return out;
    }

  private:
    // The three icon-style menu entries differ only in view mode and flow; wrapping is always on,
    // so rows fill the width or height before starting a new line.
    void showIcons(QListView::ViewMode mode, QListView::Flow flow) {
        icons_->setViewMode(mode);
        icons_->setFlow(flow);
        icons_->setWrapping(true);
        setCurrentWidget(icons_);
    }

    QStandardItemModel* model_;
    QTreeView* detail_;
    QListView* icons_;
    QMenu* menu_ = nullptr;
};

namespace {

// Key and name are trimmed before use, so stored values "12 " and "Rex " give the caption "12 -
// Rex", key role 12 and name role "Rex". A key that is not a number gives key role 0.
QList<QStandardItem*> animalRow(const db::Query& q, int owner) {
    const QString key = q.text(QStringLiteral("Id_Animal")).trimmed();
    const QString name = q.text(QStringLiteral("Nome")).trimmed();
    auto* caption = new QStandardItem(key + QStringLiteral(" - ") + name);
    caption->setData(key.toInt(), kKeyRole);
    caption->setData(name, kNameRole);
    caption->setData(owner, kOwnerRole);
    return {caption, new QStandardItem(q.text(QStringLiteral("Num_Microchip"))),
            new QStandardItem(q.text(QStringLiteral("Num_Pedigree")))};
}

// takeRow removes the whole row from the source model and hands back the same items, so the roles
// travel with them, including the owner the row was first read under.
void moveRow(AnimalList* from, int row, AnimalList* to) {
    to->append(from->take(row));
}

}  // namespace

TfrmTransferir_Animal::TfrmTransferir_Animal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TfrmTransferir_Animal"));
    setWindowTitle(QStringLiteral("021 - Transferir animal."));
    setAttribute(Qt::WA_DeleteOnClose);

    dtpTransferencia_ = new QDateEdit(this);
    dtpTransferencia_->setObjectName(QStringLiteral("dtpTransferencia"));
    dtpTransferencia_->setCalendarPopup(true);
    dtpTransferencia_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The transfer date starts on the database server's current date, not the workstation's.
    dtpTransferencia_->setDate(db::serverNow().date());
    auto* top = new QFormLayout;
    addLabelledRow(top, QStringLiteral("&Data da transferência:"), dtpTransferencia_);

    // Side 1 fills first_ and side 2 fills second_. The five captions are, in order: find button,
    // code, name, address and list label.
    QWidget* left = buildSide(1, QStringLiteral("Proprietário atual:"),
                              {QStringLiteral("Localizar proprietário &atual..."),
                               QStringLiteral("&Código:"), QStringLiteral("&Nome:"),
                               QStringLiteral("&Endereço:"), QStringLiteral("Dados do an&imal ")});
    QWidget* right = buildSide(2, QStringLiteral("Próximo proprietário:"),
                               {QStringLiteral("Localizar &próximo proprietário..."),
                                QStringLiteral("Códi&go:"), QStringLiteral("No&me:"),
                                QStringLiteral("Ende&reço:"), QStringLiteral("Dad&os do animal ")});

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    // Each arrow click runs its member function inside reportErrors.
    const auto arrow = [&](const char* name, const QString& caption,
                           void (TfrmTransferir_Animal::*run)()) {
        QPushButton* b = commandButton(name, caption, this);
        b->setAccessibleName(caption);
        connect(b, &QPushButton::clicked, this,
                [this, run] { reportErrors([this, run] { (this->*run)(); }); });
        arrows->addWidget(b);
    };
    arrow("bmpTodosDireita", QStringLiteral(">>"), &TfrmTransferir_Animal::moveAll);
    arrow("bmpDireita", QStringLiteral(">"), &TfrmTransferir_Animal::moveSelected);
    arrow("bmpEsquerda", QStringLiteral("<"), &TfrmTransferir_Animal::backSelected);
    arrow("bmpTodosEsquerda", QStringLiteral("<<"), &TfrmTransferir_Animal::backAll);
    arrows->addStretch();

    auto* sides = new QHBoxLayout;
    sides->addWidget(left, 1);
    sides->addLayout(arrows);
    sides->addWidget(right, 1);

    auto* bottom = new QHBoxLayout;
    QPushButton* report = commandButton("bmpRelatorio", QStringLiteral("Relatório..."), this);
    // The report button is built and wired but hidden.
    report->setVisible(false);
    QPushButton* limpar = commandButton("bmpLimpar", QStringLiteral("&Limpar"), this);
    QPushButton* transferir = commandButton("bmpTransferir", QStringLiteral("&Transferir"), this);
    QPushButton* sair = commandButton("bmpSair", QStringLiteral("&Sair"), this);
    bottom->addWidget(report);
    bottom->addStretch();
    bottom->addWidget(limpar);
    bottom->addWidget(transferir);
    bottom->addWidget(sair);
    connect(report, &QPushButton::clicked, this,
            [this] { reportErrors([this] { TfrmRelAnimaisTransferidos::preview(this, false); }); });
    connect(limpar, &QPushButton::clicked, this, &TfrmTransferir_Animal::clear);
    connect(transferir, &QPushButton::clicked, this,
            [this] { reportErrors([this] { transfer(); }); });
    connect(sair, &QPushButton::clicked, this, [this] { closeScreen(this); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(sides, 1);
    layout->addLayout(bottom);
    resize(900, 460);
}

TfrmTransferir_Animal::~TfrmTransferir_Animal() = default;

QWidget* TfrmTransferir_Animal::buildSide(int number, const QString& title,
                                          const QStringList& captions) {
    // The suffix keeps object names apart between the two sides, e.g. edtCodigoAtual and
    // edtCodigoProximo.
    const QString suffix = number == 1 ? QStringLiteral("Atual") : QStringLiteral("Proximo");
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QStringLiteral("grp") + suffix);
    auto* find = new QPushButton(captions.at(0), box);
    find->setObjectName(QStringLiteral("bmpLocalizar") + suffix);
    connect(find, &QPushButton::clicked, this, [this, number] { openSearch(number); });
    Side& s = side(number);
    // The owner fields are read-only; only setOwner and clear change them.
    const auto field = [&](const QString& name) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("edt") + name + suffix);
        edit->setReadOnly(true);
        return edit;
    };
    s.code = field(QStringLiteral("Codigo"));
    s.name = field(QStringLiteral("Nome"));
    s.address = field(QStringLiteral("Endereco"));
    s.list = new AnimalList(QStringLiteral("lvwAnimal") + suffix, box);
    auto* form = new QFormLayout;
    addLabelledRow(form, captions.at(1), s.code);
    addLabelledRow(form, captions.at(2), s.name);
    addLabelledRow(form, captions.at(3), s.address);
    auto* label = new QLabel(captions.at(4), box);
    // The buddy is the tree view that is current at this point. It stays the tree even after the
    // menu switches to the list view.
    label->setBuddy(s.list->currentWidget());
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(find);
    layout->addLayout(form);
    layout->addWidget(label);
    layout->addWidget(s.list, 1);
    return box;
}

// The search window receives the side number, so it knows which side it is choosing an owner for.
void TfrmTransferir_Animal::openSearch(int target) {
    showChildWindow(new TfrmProprietarioPesquisa(target, this));
}

void TfrmTransferir_Animal::setOwner(int number, const QString& code, const QString& name,
                                     const QString& address) {
    // A code containing anything other than digits leaves the side unchanged. The code is appended
    // to the statement text below, so this keeps that text a plain number.
    if (!db::isDigitsOnly(code)) return;
    Side& s = side(number);
    s.code->setText(code);
    s.name->setText(name);
    s.address->setText(address);
    // The list is emptied before reading, so choosing the same owner again discards any rows moved
    // onto this side.
    s.list->clear();
    // 3 - number gives the other side (1 gives 2, 2 gives 1). Its animals are skipped here, so
    // rows already moved across are not listed twice.
    const QSet<int> shown = side(3 - number).list->keys();
    db::Query q;
    q.add(QStringLiteral(" select * from animal "))
        .add(QStringLiteral(" where id_proprietario = ") + code);
    for (q.open(); !q.eof(); q.next())
        if (!shown.contains(q.integer(QStringLiteral("Id_Animal"))))
            s.list->append(animalRow(q, code.toInt()));
}

// Captions come back in "key - name" form, in model order.
QStringList TfrmTransferir_Animal::animals(int number) const {
    QStringList out;
    const AnimalList* list = side(number).list;
    for (int row = 0; row < list->count(); ++row) out << list->item(row)->text();
    return out;
}

void TfrmTransferir_Animal::selectAnimal(int number, int row) {
    side(number).list->select(row);
}

// Moves from current owner to next owner only. With no selected row it shows an error, while
// backSelected does nothing in the same case.
void TfrmTransferir_Animal::moveSelected() {
    const int row = first_.list->selected();
    if (row < 0) {
        MessageService::current().error(QStringLiteral("Erro ao tentar transferir."));
        return;
    }
    moveRow(first_.list, row, second_.list);
}

// Rows are taken from last to first, so each takeRow leaves the indices still to visit unchanged.
// As a result rows A, B, C arrive on the other side as C, B, A.
void TfrmTransferir_Animal::moveAll() {
    for (int row = first_.list->count() - 1; row >= 0; --row)
        moveRow(first_.list, row, second_.list);
}

void TfrmTransferir_Animal::backSelected() {
    const int row = second_.list->selected();
    if (row >= 0) moveRow(second_.list, row, first_.list);
}

void TfrmTransferir_Animal::backAll() {
    for (int row = second_.list->count() - 1; row >= 0; --row)
        moveRow(second_.list, row, first_.list);
}

// Both sides are emptied; the transfer date is left as it is.
void TfrmTransferir_Animal::clear() {
    for (Side* s : {&first_, &second_}) {
        s->code->clear();
        s->name->clear();
        s->address->clear();
        s->list->clear();
    }
}

// An empty code field converts to owner 0. Each animal's read-under owner comes from the role set
// when it was read, or from the last successful transfer.
TransferSide TfrmTransferir_Animal::transferSide(int number) const {
    const Side& s = side(number);
    TransferSide out{s.code->text().toInt(), s.name->text(), {}};
    for (int row = 0; row < s.list->count(); ++row) {
        const QStandardItem* item = s.list->item(row);
        out.animals.append({item->data(kKeyRole).toInt(), item->data(kNameRole).toString(),
                            item->data(kOwnerRole).toInt()});
    }
    return out;
}

// The same-owner test runs only when the first code is present. With both codes empty, the user
// sees the missing-first-owner warning.
void TfrmTransferir_Animal::transfer() {
    MessageService& messages = MessageService::current();
    const QString a = first_.code->text().trimmed();
    const QString b = second_.code->text().trimmed();
    if (!a.isEmpty() && a == b)
        return messages.warning(
            QStringLiteral("O primeiro e o segundo proprietário selecionado são os mesmos."));
    if (a.isEmpty())
        return messages.warning(QStringLiteral("Falta selecionar o primeiro proprietário!"));
    if (b.isEmpty())
        return messages.warning(QStringLiteral("Falta selecionar o segundo proprietário!"));
    // TransferRefused derives from Error, so refusals and database errors both end here and are
    // shown with the store's message.
    try {
        TransferStore::transfer(transferSide(1), transferSide(2), dtpTransferencia_->date());
    } catch (const Error& e) {
        return messages.error(QStringLiteral("A transferência não foi realizada: ") + e.message());
    }
    // Every animal now belongs to the side it is shown on.
    for (int number : {1, 2})
        for (int row = 0; row < side(number).list->count(); ++row)
            side(number).list->item(row)->setData(side(number).code->text().toInt(), kOwnerRole);
    // Reached only when the store did not throw. The owner roles have already been rewritten, so
    // clicking again with no moves finds every animal already with its side's owner and writes
    // nothing.
    messages.warning(QStringLiteral("Operação realizada com sucesso!"));
}

}  // namespace orbadil::registry
