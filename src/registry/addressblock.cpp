/*
 * Builds and runs a group box of address fields bound to one record set, in three kinds: Owner,
 * Animal and AnimalAddress. The constructor creates the widgets, binds them to address columns,
 * then attaches per-kind rules to them; openLists is called separately to fill the street type,
 * neighbourhood, district and area lists. The rules query the address base: a street code or name
 * fills the street columns, a postcode fills the street, a house number fills the postcode and a
 * district narrows the areas, while an unresolved street opens TfrmEnderecoPesquisa. For Animal, a
 * check box copies the owner's row and locks the fields until the row is stored or dropped.
 */
#include "registry/addressblock.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <functional>

#include "common/dbwidgets.h"
#include "common/editmask.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/dberror.h"
#include "db/quoting.h"
#include "registry/tfrmenderecopesquisa.h"

namespace orbadil::registry {

namespace {

// Queries built with this name run on the address base; the others use the default connection.
const QString kAddressBase = QStringLiteral("DB_Padrao");
const QString kBadPostcode = QStringLiteral("CEP invalido!");

// Postcodes are numbers in the address base: a leading zero comes back lost.
QString postcodeText(const QString& number) {
    // Only an all-digit value is padded: 1234567 becomes 01234567, while any other text comes back
    // unchanged.
    return db::isDigitsOnly(number) ? number.rightJustified(8, u'0') : number;
}

// The columns copyOwnerAddress takes from the owner's row; a name missing from either record set
// is skipped there.
const QStringList& copiedFields() {
    static const QStringList fields = {
        "Id_Distrito", "COD_AREA_ABRN", "NUM_LOGR",      "NUM_SEQU_LOGR", "TIP_LOGR",
        "NOM_LOGR",    "NUM_IMOV_LOGR", "DES_CMPL_ENDR", "NUM_BAIR",      "NOM_BAIR",
        "NUM_CEP",     "num_locl",      "nom_locl",      "End_X",         "End_Y"};
    return fields;
}

// Owner reads the types through the default connection by a database-qualified name, sorted by
// description; the other kinds use the address base, and the AnimalAddress list is left unsorted.
db::Query streetTypes(AddressBlock::Kind kind) {
    using Kind = AddressBlock::Kind;
    if (kind == Kind::Owner) {
        db::Query q;
        q.add(" select Tip_Logr, Des_Tip_Logr from padrao..TipoLogradouro ");
        q.add(" order by Des_Tip_Logr ");
        return q;
    }
    db::Query q(kAddressBase);
    if (kind == Kind::AnimalAddress)
        q.add("select Tip_Logr, Des_Tip_Logr  from  TipoLogradouro ");
    else
        q.add(" select Tip_Logr, Des_Tip_Logr from TipoLogradouro ").add(" order by Des_Tip_Logr ");
    return q;
}

// Owner and Animal list only ATIVO districts, Animal just key and name; AnimalAddress lists every
// district.
db::Query districts(AddressBlock::Kind kind) {
    using Kind = AddressBlock::Kind;
    db::Query q;
    if (kind == Kind::Owner)
        q.add("select * from distrito where ind_status = 'ATIVO'");
    else if (kind == Kind::Animal)
        q.add("select Id_Distrito, Nome  from distrito where ind_status = 'ATIVO'");
    else
        q.add("select * from distrito");
    return q;
}

db::Query allNeighbourhoods() {
    db::Query q(kAddressBase);
    q.add("select distinct TIP_BAIR, nom_Bair,  num_bair from bairro");
    q.add("--where tip_clss_bair in ('p') and SIT_REGT = 'A'");
    q.add("group by TIP_BAIR, nom_bair,num_Bair");
    q.add("order by nom_bair");
    q.add("set rowcount 0");
    return q;
}

// The address change screen's list: one entry per type and name, with the lowest code.
db::Query typedNeighbourhoods() {
    db::Query q(kAddressBase);
    q.add("select distinct tip_bair, nom_Bair, min(num_Bair) as num_bair from bairro ");
    q.add("where tip_clss_bair in ('o','p')");
    q.add("group by tip_bair, nom_bair");
    q.add("order by nom_bair, tip_bair");
    q.add("set rowcount 0");
    return q;
}

// Only class P neighbourhoods; an empty street gives all of them, which narrowNeighbourhoods uses
// as its fallback.
db::Query streetNeighbourhoods(const QString& street) {
    db::Query q(kAddressBase);
    q.add(QStringLiteral(" select distinct BairroLogradouro.NUM_BAIR, NOM_BAIR, TIP_BAIR  from "
                         "BairroLogradouro  join Bairro on (BairroLogradouro.NUM_BAIR = "
                         "Bairro.NUM_BAIR and Bairro.TIP_CLSS_BAIR = ") +
          "'P'" + " )");
    if (!street.isEmpty()) q.add(" where BairroLogradouro.NUM_LOGR =" + street);
    return q;
}

// Valid only after buildFields has set a QGridLayout on the box.
QGridLayout* grid(QWidget* box) {
    return static_cast<QGridLayout*>(box->layout());
}

// The caption is the field's buddy.
void place(QWidget* box, int row, int column, const QString& caption, QWidget* field,
           int span = 1) {
    auto* label = new QLabel(caption, box);
    label->setBuddy(field);
    grid(box)->addWidget(label, row, column);
    // The field takes the next column and spans span columns: name_ with span 2 at column 0 puts
    // its label in column 0 and the field over columns 1 and 2.
    grid(box)->addWidget(field, row, column + 1, 1, span);
}

template <typename T>
T* named(QWidget* parent, const char* name) {
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

// address is the row being edited; ownerAddress is only read, by the Animal copy.
AddressBlock::AddressBlock(Kind kind, db::RecordSet* address, const db::RecordSet* ownerAddress,
                           QWidget* parent)
    : QGroupBox(parent), kind_(kind), address_(address), owner_(ownerAddress) {
    const bool owner = kind == Kind::Owner;
    setObjectName(owner ? QStringLiteral("grpEnderecoProprietario")
                        : QStringLiteral("grpEnderecoAnimal"));
    setTitle(owner ? QStringLiteral("Endereço") : QStringLiteral("Endereço do animal"));
    // The order matters: binding and the rules use the widgets built here.
    buildFields();
    bindFields();
    connectRules();
}

// Created in the order the focus moves through them.
void AddressBlock::buildFields() {
    // Passing the box as parent installs the layout on it; grid() fetches it back.
    new QGridLayout(this);
    code_ = named<DbEdit>(this, "dbeNUM_LOGR");
    type_ = named<DbLookupCombo>(this, "dblTIP_LOGR");
    name_ = named<DbEdit>(this, "dbeNOM_LOGR");
    find_ = commandButton("bmpLocalizarLogradouro", QStringLiteral("..."), this);
    find_->setToolTip(QStringLiteral("Localizar logradouro."));
    number_ = named<DbEdit>(this, "dbeNUM_IMOV_LOGR");
    auto* complement = named<DbEdit>(this, "dbeDES_CMPL_ENDR");
    neighbourhood_ = named<DbLookupCombo>(this, "dblNUM_BAIR");
    postcode_ = named<DbEdit>(this, "dbeNUM_CEP");
    // A plain line edit, not a DbEdit, because the sequence is only displayed.
    auto* sequence = named<QLineEdit>(this, "dbeNUM_SEQU_LOGR");
    district_ = named<DbLookupCombo>(this, "dblId_Distrito");
    areaCode_ = named<DbEdit>(this, "dbeCOD_AREA_ABRN");
    area_ = named<DbLookupCombo>(this, "dblCOD_AREA_ABRN");
    // Only Owner gets the official box and only Animal the copy box; later code tests these
    // pointers before use.
    if (kind_ == Kind::Owner) {
        official_ = new DbCheckBox(QStringLiteral("Endereço oficial."), this);
        official_->setObjectName(QStringLiteral("chkEnderecoOficial"));
    } else if (kind_ == Kind::Animal) {
        same_ = new QCheckBox(QStringLiteral("End. mesmo do propietário."), this);
        same_->setObjectName(QStringLiteral("chkMesmoEndereco"));
    }
    // field() indexes this list by the Field value, so the order here must keep matching that
    // enumeration.
    fields_ = {code_,     type_,    name_,     number_,   complement, neighbourhood_,
               postcode_, sequence, district_, areaCode_, area_};

    // Two columns of short fields; names and lists take the whole width.
    place(this, 0, 0, QStringLiteral("Cód. Lograd."), code_);
    place(this, 0, 2, QStringLiteral("Tipo:"), type_);
    place(this, 1, 0, QStringLiteral("Logradouro:"), name_, 2);
    grid(this)->addWidget(find_, 1, 3);
    place(this, 2, 0, QStringLiteral("Número:"), number_);
    place(this, 2, 2, QStringLiteral("Complemento:"), complement);
    place(this, 3, 0, QStringLiteral("Bairro:"), neighbourhood_, 3);
    place(this, 4, 0, QStringLiteral("CEP:"), postcode_);
    place(this, 4, 2, QStringLiteral("Seq.:"), sequence);
    place(this, 5, 0, QStringLiteral("Distrito:"), district_, 3);
    place(this, 6, 0, QStringLiteral("Área:"), areaCode_);
    place(this, 6, 2, QStringLiteral("Desc.:área:"), area_);
    // Whichever check box the kind created goes in row 7; AnimalAddress has neither.
    if (QCheckBox* check = official_ ? official_ : same_)
        grid(this)->addWidget(check, 7, 1, 1, 3, Qt::AlignLeft);
    // The "..." button is capped at three times its text width.
    find_->setMaximumWidth(find_->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    grid(this)->setColumnStretch(1, 1);
    grid(this)->setColumnStretch(3, 2);
    // The empty stretching row below the fields keeps them at the top.
    grid(this)->setRowStretch(8, 1);
}

void AddressBlock::bindFields() {
    code_->bind(address_, QStringLiteral("NUM_LOGR"));
    digitsOnly(code_);
    type_->bind(address_, QStringLiteral("TIP_LOGR"));
    name_->bind(address_, QStringLiteral("NOM_LOGR"), true);
    number_->bind(address_, QStringLiteral("NUM_IMOV_LOGR"));
    digitsOnly(number_);
    // The complement is reached through field(), since no member keeps it.
    static_cast<DbEdit*>(field(Field::Complement))
        ->bind(address_, QStringLiteral("DES_CMPL_ENDR"), true);
    neighbourhood_->bind(address_, QStringLiteral("NUM_BAIR"));
    postcode_->setEditMask(QStringLiteral("99999-999;0;_"));
    postcode_->bind(address_, QStringLiteral("NUM_CEP"));
    // Shown only: the sequence comes with the street.
    auto* sequence = static_cast<QLineEdit*>(field(Field::Sequence));
    sequence->setReadOnly(true);
    // The text is redrawn from NUM_SEQU_LOGR through the FieldLink and once right away; with no
    // record set it is blank.
    const auto showSequence = [this, sequence] {
        sequence->setText(address_ ? formatValue(address_->value("NUM_SEQU_LOGR")) : QString());
    };
    new FieldLink(sequence, address_, QStringLiteral("NUM_SEQU_LOGR"), showSequence);
    showSequence();
    district_->bind(address_, QStringLiteral("Id_Distrito"));
    areaCode_->bind(address_, QStringLiteral("COD_AREA_ABRN"));
    digitsOnly(areaCode_);
    // Bound to the same column as areaCode_, so the code edit and the list show one value.
    area_->bind(address_, QStringLiteral("COD_AREA_ABRN"));
    if (official_)
        official_->bind(address_, QStringLiteral("Ind_Endereco_Informado"), QStringLiteral("SIM"),
                        QStringLiteral("NAO"));
    for (DbLookupCombo* list : {type_, neighbourhood_, district_, area_}) moveFocusOnEnter(list);
}

void AddressBlock::connectRules() {
    // True for Owner and AnimalAddress, false only for Animal.
    const bool ownerLike = kind_ != Kind::Animal;
    watch(code_, [this] { return streetByCode(); }, {});
    watch(name_, {}, [this] { streetByName(); });
    // For these kinds every typed change to the name at once clears the street code and sequence.
    if (ownerLike) connect(name_, &QLineEdit::textEdited, this, &AddressBlock::resetStreet);
    connect(find_, &QPushButton::clicked, this, [this] {
        // The button opens the name search with the current name but does not run it.
        openSearch(SearchField::StreetName, address_ ? address_->text("NOM_LOGR").trimmed() : "",
                   false);
    });
    watch(number_, {}, [this] { postcodeOfHouse(); });
    // Owner and AnimalAddress check the postcode through the enter hook, Animal through the leave
    // hook.
    if (ownerLike)
        watch(postcode_, [this] { return postcodeOnEnter(); }, {});
    else
        watch(postcode_, {}, [this] { postcodeOnLeave(); });
    watch(district_, {}, [this] { areasOfDistrict(); });
    // Only the owner block re-narrows its neighbourhood list on every row change, move or reset.
    if (kind_ == Kind::Owner) {
        watch(areaCode_, {}, [this] { checkArea(); });
        const auto follow = [this] { reportErrors([this] { followStreet(); }); };
        connect(address_, &db::RecordSet::rowChanged, this, follow);
        connect(address_, &db::RecordSet::currentChanged, this, follow);
        connect(address_, &db::RecordSet::rowsReset, this, follow);
    } else if (kind_ == Kind::Animal) {
        // Animal narrows the list through the fourth hook, when the neighbourhood field is
        // entered.
        watch(neighbourhood_, {}, {}, [this] { narrowNeighbourhoods(); });
    }
    // The remaining wiring is for the Animal copy box only.
    if (!same_) return;
    connect(same_, &QCheckBox::toggled, this,
            [this] { reportErrors([this] { copyOwnerAddress(); }); });
    // The copy belongs to the row being typed: once it is stored or dropped the block reads
    // as any other, and the next edit starts from the animal's own address.
    connect(address_, &db::RecordSet::stateChanged, this, [this] {
        // editing() turns false once the row is stored or dropped; the blocker keeps the untick
        // from emitting toggled, so copyOwnerAddress does not run.
        if (editing()) return;
        const QSignalBlocker quiet(same_);
        same_->setChecked(false);
        setFieldsEnabled(true);
    });
}

// The fields lose the focus as they are destroyed: their rules must not run then.
AddressBlock::~AddressBlock() {
    // QPointer reads null for an object already gone, and deleting null does nothing.
    for (const QPointer<QObject>& events : events_) delete events.data();
}

void AddressBlock::watch(QWidget* widget, std::function<bool()> enter, std::function<void()> leave,
                         std::function<void()> entered) {
    // Every watcher is kept in events_ so the destructor can remove it first.
    events_.push_back(watchField(widget, std::move(enter), std::move(leave), std::move(entered)));
}

QWidget* AddressBlock::field(Field f) const {
    return fields_[static_cast<size_t>(f)];
}

QCheckBox* AddressBlock::sameAsOwner() const {
    return same_;
}

void AddressBlock::openLists() {
    // A failing street-type query only empties that list; errors from the other lists reach the
    // caller.
    try {
        type_->loadList(streetTypes(kind_), QStringLiteral("Tip_Logr"),
                        QStringLiteral("Des_Tip_Logr"));
    } catch (const db::DbError&) {
        type_->clear();
    }
    if (kind_ == Kind::AnimalAddress)
        loadTypedNeighbourhoods();
    else
        neighbourhood_->loadList(allNeighbourhoods(), QStringLiteral("num_bair"),
                                 QStringLiteral("nom_Bair"));
    district_->loadList(districts(kind_), QStringLiteral("Id_Distrito"), QStringLiteral("Nome"));
    showAllAreas();
}

// Shown as type and name: the same name may come with several types.
void AddressBlock::loadTypedNeighbourhoods() {
    // The list is loaded, then the same query is opened again to map each num_bair to its
    // tip_bair; key 12 with type VL and name CENTRO shows as "VL CENTRO", while plainNames_ keeps
    // "CENTRO".
    db::Query list = typedNeighbourhoods();
    neighbourhood_->loadList(list, QStringLiteral("num_bair"), QStringLiteral("nom_Bair"));
    list.open();
    QHash<QString, QString> types;
    for (; !list.eof(); list.next()) types.insert(list.text("num_bair"), list.text("tip_bair"));
    plainNames_.clear();
    for (int i = 0; i < neighbourhood_->count(); ++i) {
        const QString key = neighbourhood_->itemData(i).toString();
        plainNames_.insert(key, neighbourhood_->itemText(i));
        neighbourhood_->setItemText(i, types.value(key) + " " + neighbourhood_->itemText(i));
    }
}

void AddressBlock::showAllAreas() {
    db::Query q(kAddressBase);
    q.add("select cod_area_abrn, des_area_abrn from areaAbrang");
    loadAreas(q);
}

// The owner's list shows each area's code before its description.
void AddressBlock::loadAreas(const db::Query& statement) {
    area_->loadList(statement, QStringLiteral("cod_area_abrn"), QStringLiteral("des_area_abrn"));
    // The other kinds show the description alone.
    if (kind_ != Kind::Owner) return;
    for (int i = 0; i < area_->count(); ++i)
        area_->setItemText(
            i, area_->itemData(i).toString() + QStringLiteral(" - ") + area_->itemText(i));
}

void AddressBlock::narrowNeighbourhoods() {
    QString street = address_ ? address_->text("NUM_LOGR").trimmed() : QString();
    // A code that is not all digits is dropped, which lists every class P neighbourhood.
    if (!db::isDigitsOnly(street)) street.clear();
    db::Query narrowed = streetNeighbourhoods(street);
    narrowed.open();
    // When the street has none, or its first name is empty, the unfiltered list is loaded instead.
    const bool none = narrowed.eof() || narrowed.text("NOM_BAIR").isEmpty();
    neighbourhood_->loadList(none ? streetNeighbourhoods({}) : narrowed, QStringLiteral("NUM_BAIR"),
                             QStringLiteral("NOM_BAIR"));
    // followStreet compares against these to skip reloading for the same street.
    narrowedStreet_ = street;
    narrowed_ = true;
}

// The owner's list follows the owner's street code.
void AddressBlock::followStreet() {
    // With no row on show the list shows nothing; an owner being loaded passes through here
    // empty, and reading the whole list then would be wasted.
    if (!address_ || !address_->isOpen() || address_->isEmpty()) return;
    const QString street = address_->text("NUM_LOGR").trimmed();
    if (narrowed_ && street == narrowedStreet_) return;
    narrowNeighbourhoods();
}

QString AddressBlock::chosenNeighbourhoodName() const {
    if (!address_) return {};
    const QVariant key = address_->value("NUM_BAIR");
    // AnimalAddress reads plainNames_ because its item texts carry the type prefix.
    return kind_ == Kind::AnimalAddress ? plainNames_.value(key.toString())
                                        : neighbourhood_->textOf(key);
}

TfrmEnderecoPesquisa* AddressBlock::openSearch(SearchField searchField, const QString& text,
                                               bool searchNow) {
    // The dialog gets the block's kind and record set; with searchNow the search runs, its errors
    // reported, before the dialog is shown.
    auto* dialog = new TfrmEnderecoPesquisa(kind_, address_);
    dialog->setField(searchField);
    dialog->setText(text);
    if (searchNow) reportErrors([dialog] { dialog->search(); });
    showChildWindow(dialog);
    return dialog;
}

bool AddressBlock::digits(const QString& text, QWidget* focus) const {
    // On failure the user is told and the focus goes back to the field, so an enter hook can
    // return false.
    if (db::isDigitsOnly(text)) return true;
    MessageService::current().information(digitsOnlyMessage());
    focus->setFocus();
    return false;
}

void AddressBlock::set(const QString& name, const QVariant& value) {
    address_->setValue(name, value);
}

void AddressBlock::moveOn(QWidget* from) {
    // A synthetic Tab press moves the focus on as the user's key would.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

bool AddressBlock::streetByCode() {
    const QString code = code_->text().trimmed();
    // Outside editing, or with no code, the enter goes through unchecked.
    if (!editing() || code.isEmpty()) return true;
    if (!digits(code, code_)) return false;
    db::Query q(kAddressBase);
    q.add(" select distinct num_logr,nom_logr from pesquisaLograd ");
    q.add(" where num_logr = " + code + " and num_sequ_logr = 1 ");
    q.add(" order by  num_logr,nom_logr ");
    q.open();
    // Exactly one row fills code, sequence 1 and name; zero or several rows open the code search.
    if (q.recordCount() == 1) {
        set("NUM_LOGR", q.value("num_logr"));
        set("NUM_SEQU_LOGR", 1);
        set("NOM_LOGR", q.text("nom_logr").trimmed());
        // Only the owner block moves the focus to the name here.
        if (kind_ == Kind::Owner) name_->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The focus moves on in the block before the search takes it.
    moveOn(code_);
    openSearch(SearchField::StreetCode, code, true);
    return true;
}

// A typed name is not taken for the street the code still names.
void AddressBlock::resetStreet() {
    if (!editing()) return;
    set("NUM_LOGR", 0);
    set("NUM_SEQU_LOGR", 0);
}

void AddressBlock::streetByName() {
    const QString name = address_ ? address_->text("NOM_LOGR").trimmed() : QString();
    if (!editing() || name.isEmpty()) return;
    db::Query count(kAddressBase);
    count.add(" select count(*) as valor from Logradouro ")
        .add(" where nom_logr = " + db::quoted(name));
    count.open();
    // Zero or several streets of that name open the name search rather than picking one.
    if (count.integer("valor") != 1) {
        openSearch(SearchField::StreetName, name, true);
        return;
    }
    db::Query street(kAddressBase);
    street.add(" select num_logr from Logradouro ").add(" where nom_logr = " + db::quoted(name));
    street.open();
    const QString code = street.text("num_logr").trimmed();
    // The code is read from the first row and must be all digits.
    if (!db::isDigitsOnly(code)) return;
    db::Query row(kAddressBase);
    row.add(
        " select top 1 tip_bair,num_bair, nom_bair, NUM_LOGR,NUM_SEQU_LOGR,tip_logr, nom_logr ");
    row.add(" from pesquisaLograd ");
    row.add(" where tip_clss_bair in ('o','p') ");
    row.add(" and ind_bair_cord = 'N' ");
    row.add(" and  NUM_LOGR = " + code + " and  NOM_LOGR =" + db::quoted(name));
    row.open();
    // With no matching row the columns are left as they are.
    if (row.eof()) return;
    set("NUM_LOGR", row.value("NUM_LOGR"));
    set("NUM_SEQU_LOGR", row.value("NUM_SEQU_LOGR"));
    set("NUM_BAIR", row.value("num_bair"));
    set("TIP_LOGR", row.text("tip_logr").trimmed());
}

bool AddressBlock::postcodeOnEnter() {
    if (!editing()) return true;
    // The hyphen is removed before the length check: "12345-678" becomes eight characters and is
    // looked up; any other length is reported, yet the enter still goes through.
    const QString postcode = address_->text("NUM_CEP").remove(u'-').trimmed();
    if (postcode.isEmpty()) return true;
    if (postcode.size() != 8) {
        MessageService::current().information(kBadPostcode);
        return true;
    }
    if (!digits(postcode, postcode_)) return false;
    findPostcode(postcode);
    return true;
}

void AddressBlock::postcodeOnLeave() {
    const QString stored = address_ ? address_->text("NUM_CEP").trimmed() : QString();
    if (!editing() || stored.isEmpty()) return;
    // Seven characters or fewer are rejected; a hyphen is cut out by position, so "12345-678"
    // becomes "12345678".
    if (stored.size() <= 7) {
        MessageService::current().information(kBadPostcode);
        return;
    }
    const QString postcode = stored.contains(u'-') ? stored.mid(0, 5) + stored.mid(6, 3) : stored;
    if (digits(postcode, postcode_)) findPostcode(postcode);
}

void AddressBlock::findPostcode(const QString& postcode) {
    db::Query q(kAddressBase);
    q.add(" select top 1 num_logr, num_cep, ind_lado_logr, num_imov_inic, num_imov_fina ");
    q.add(" from cepLogradouro ").add(" where num_cep = " + postcode);
    q.open();
    // An unknown postcode is reported with the text shown in the field, then cleared from the row.
    if (q.eof()) {
        MessageService::current().information(QStringLiteral("CEP não encontrado: ") +
                                              postcode_->text());
        set("NUM_CEP", QVariant());
        return;
    }
    // The street columns are filled only after the user confirms.
    if (!MessageService::current().confirm(QStringLiteral(
            "Endereço do CEP correspondente localizado.\rDeseja preencher os campos?")))
        return;
    db::Query street(kAddressBase);
    street.add(
        kind_ == Kind::Owner
            ? " select top 1 num_logr, num_sequ_logr, tip_logr, nom_logr   from logradouroNome "
            : " select top 1 num_logr, num_sequ_logr, tip_logr, nom_logr from logradouroNome ");
    // Only the street code of the postcode's first row is used.
    street.add(" where num_logr = " + q.text("num_logr").trimmed());
    street.open();
    if (street.eof()) {
        MessageService::current().information(QStringLiteral("Logradouro não encontrado!"));
        return;
    }
    set("TIP_LOGR", street.text("tip_logr").trimmed());
    set("NUM_LOGR", street.value("num_logr"));
    set("NUM_SEQU_LOGR", street.value("num_sequ_logr"));
    set("NOM_LOGR", street.text("nom_logr").trimmed());
}

void AddressBlock::postcodeOfHouse() {
    if (!editing()) return;
    const QString number = address_->text("NUM_IMOV_LOGR").trimmed();
    const QString code = address_->text("NUM_LOGR").trimmed();
    if (number.isEmpty() || code.isEmpty() || !digits(number, number_) || !digits(code, code_))
        return;
    db::Query q(kAddressBase);
    q.add(" select num_cep from cepLogradouro a ");
    q.add(" left join logradouro b on (a.num_logr = b.num_logr) ");
    // The house number must fall in the row's range: number 150 matches NUM_IMOV_INIC 100 and
    // NUM_IMOV_FINA 200.
    q.add(" where a.num_logr = " + code + " and (a.NUM_IMOV_INIC <= " + number +
          ") and (a.NUM_IMOV_FINA >= " + number + ") ");
    if (kind_ != Kind::Owner) {
        // Other kinds also pick the street side from the last digit: 153 is odd and selects 'I',
        // 150 selects 'P'.
        const bool odd = number.back().digitValue() % 2 == 1;
        q.add(odd ? " and a.ind_lado_logr = 'I' " : " and a.ind_lado_logr = 'P' ");
    }
    q.open();
    // No row or an empty num_cep clears NUM_CEP; a found value is padded to eight digits.
    const QString postcode = q.eof() ? QString() : postcodeText(q.text("num_cep").trimmed());
    set("NUM_CEP", postcode.isEmpty() ? QVariant() : QVariant(postcode));
}

void AddressBlock::areasOfDistrict() {
    const QString district = district_->key().toString().trimmed();
    // A missing or non-numeric district key leaves the area list as it is.
    if (!editing() || !db::isDigitsOnly(district)) return;
    db::Query q(kAddressBase);
    q.add(" select cod_area_abrn, des_area_abrn from areaAbrang ");
    // AnimalAddress lists every area of the district; the other kinds only those with sit_regt
    // 'A'.
    if (kind_ == Kind::AnimalAddress)
        q.add(" where COD_DITR_SANI = " + district);
    else
        q.add(" where cod_ditr_sani = " + district + " and sit_regt = 'A'");
    loadAreas(q);
}

void AddressBlock::checkArea() {
    if (!editing() || address_->text("COD_AREA_ABRN").trimmed().isEmpty()) return;
    // A code matching an entry in the list is accepted; an unmatched one is reported, with a hint
    // when a district is chosen.
    if (area_->currentIndex() >= 0) return;
    MessageService::current().information(
        district_->currentIndex() >= 0
            ? QStringLiteral(
                  "Área não encontrada!\rVerifica o a regional selecionada contem esta área.")
            : QStringLiteral("Área não encontrada!"));
}

void AddressBlock::copyOwnerAddress() {
    if (!same_ || !editing()) return;
    // Unticking only gives the fields back; the copied values stay in the row.
    if (!same_->isChecked()) {
        setFieldsEnabled(true);
        return;
    }
    // With no owner row, or an owner with no house number, nothing is copied and the fields stay
    // usable.
    if (!owner_ || owner_->text("NUM_IMOV_LOGR").trimmed().isEmpty()) return;
    for (const QString& name : copiedFields())
        if (address_->hasField(name) && owner_->hasField(name)) set(name, owner_->value(name));
    setFieldsEnabled(false);
    // The neighbourhood list is then narrowed to the copied street.
    narrowNeighbourhoods();
}

// The copy box stays usable: unticking it gives the fields back.
void AddressBlock::setFieldsEnabled(bool enabled) {
    // Direct children cover every field, label and button of the block.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != same_) child->setEnabled(enabled);
}

}  // namespace orbadil::registry
