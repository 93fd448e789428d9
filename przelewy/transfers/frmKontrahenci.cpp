#include "przelewy/transfers/frmKontrahenci.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/frmSzukaj.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace przelewy {

namespace {

QLineEdit *poleDanych(QGridLayout *grid, int row, const QString &caption, const char *name, int limit)
{
    QWidget *parent = grid->parentWidget();
    auto *pole = make<QLineEdit>(parent, name);
    pole->setMaxLength(limit);
    grid->addWidget(new QLabel(caption, parent), row, 0);
    grid->addWidget(pole, row, 1);
    return pole;
}

} // namespace

frmKontrahenci::frmKontrahenci(QWidget *parent) : common::OknoKontrahentow(parent)
{
    setObjectName(u"frmKontrahenci"_s);
    setWindowTitle(u"Kontrahenci"_s);
    bezMaksymalizacji();

    auto *wiersz = new QHBoxLayout(this);
    lstkontrahent = make<QListView>(this, "lstkontrahent");
    lstkontrahent->setUniformItemSizes(true);
    lstkontrahent->setLayoutMode(QListView::Batched); // a long list is laid out a part at a time
    lstkontrahent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new common::ListaNazwModel(this);
    lstkontrahent->setModel(m_model);
    wiersz->addWidget(lstkontrahent, 2);

    fraDane = make<QGroupBox>(this, "fraDane", u"Dane:"_s);
    auto *siatka = new QGridLayout(fraDane);
    siatka->setVerticalSpacing(2);
    txtnazwa = poleDanych(siatka, 0, u"Nazwa:"_s, "txtnazwa", 50);
    txtnazwa1 = poleDanych(siatka, 1, u"Nazwa cd."_s, "txtnazwa1", 50);
    txtulica = poleDanych(siatka, 2, u"Ulica:"_s, "txtulica", 40);
    txtkod = poleDanych(siatka, 3, u"Kod:"_s, "txtkod", 6);
    txtmiasto = poleDanych(siatka, 4, u"Miasto:"_s, "txtmiasto", 20);
    txtNIP = poleDanych(siatka, 5, u"NIP:"_s, "txtNIP", 13);
    txtbank = poleDanych(siatka, 6, u"Bank:"_s, "txtbank", 40);
    txtkonto = poleDanych(siatka, 7, u"Konto:"_s, "txtkonto", 40);
    siatka->setRowStretch(8, 1);
    wiersz->addWidget(fraDane, 3);

    auto *kolumna = new QVBoxLayout;
    kolumna->setSpacing(3);
    const auto przycisk = [&](const char *name, const QString &caption) {
        auto *b = make<QPushButton>(this, name, caption);
        b->setAutoDefault(true); // Enter on a button presses it
        kolumna->addWidget(b);
        return b;
    };
    cmdwybierz = przycisk("cmdwybierz", u"&Wybierz"_s);
    cmdSzukaj = przycisk("cmdSzukaj", u"Szukaj"_s);
    kolumna->addSpacing(6);
    cmdnowy = przycisk("cmdnowy", QString());
    cmdzmien = przycisk("cmdzmien", QString());
    cmdusun = przycisk("cmdusun", QString());
    kolumna->addSpacing(6);
    cmdok = przycisk("cmdok", QString());
    cmdanuluj = przycisk("cmdanuluj", QString());
    kolumna->addStretch(1);
    cmdpomoc = przycisk("cmdpomoc", QString());
    cmdkoniec = przycisk("cmdkoniec", QString());
    wiersz->addLayout(kolumna);
    common::basResource::UstawNapisyPrzyciskow(this, true);

    // the row chosen is the selected one (the focus alone marks a row current without choosing it)
    connect(lstkontrahent->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { PokazDane(); });
    connect(lstkontrahent, &QListView::doubleClicked, this, [this] { cmdwybierz_Click(); });
    connect(cmdwybierz, &QPushButton::clicked, this, [this] { cmdwybierz_Click(); });
    connect(cmdSzukaj, &QPushButton::clicked, this, [this] { cmdSzukaj_Click(); });
    connect(cmdnowy, &QPushButton::clicked, this, [this] { cmdnowy_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { cmdpomoc_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    txtkod_KeyPress(txtkod);
    common::przyWyjsciu(txtkod, [this] {
        if (cmdok->isEnabled())
            common::basSprawdz::SprawdzKodPocztowy(txtkod);
    });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) { return Form_KeyPress(e); });

    FillLista();
    BlokujPola(true);
}

frmKontrahenci::~frmKontrahenci()
{
    if (m_szukaj && m_szukaj->isWindow())
        delete m_szukaj.data(); // a search window of its own goes with the dictionary
}

frmKontrahenci *frmKontrahenci::Slownik() { return qobject_cast<frmKontrahenci *>(g().OknoKontrahentow.data()); }

frmKontrahenci *frmKontrahenci::ZaladujSlownik()
{
    if (frmKontrahenci *w = Slownik())
        return w;
    auto *w = new frmKontrahenci;
    g().OknoKontrahentow = w;
    common::basForm::WstawOkno(w);
    return w;
}

void frmKontrahenci::PrzeladujSlownik()
{
    if (frmKontrahenci *stary = Slownik()) {
        g().ZamykanieKontrahentow = true;
        QWidget *ramka = common::basForm::Ramka(stary);
        g().OknoKontrahentow = nullptr;
        delete ramka; // the window with its frame
        g().ZamykanieKontrahentow = false;
    }
    ZaladujSlownik();
}

frmKontrahenci *frmKontrahenci::PokazSlownik()
{
    frmKontrahenci *w = ZaladujSlownik();
    common::basForm::PokazForme(w);
    return w;
}

void frmKontrahenci::Form_Load()
{
    common::basForm::UstawForme(this, 9300, 4695);
    common::basForm::Klepsydra(-1);
}

bool frmKontrahenci::Zamykanie() const { return g().ZamykanieKontrahentow; }

void frmKontrahenci::showEvent(QShowEvent *event)
{
    common::OknoKontrahentow::showEvent(event);
    if (g().OdswiezKontrahentow)
        FillLista();
}

void frmKontrahenci::FillLista()
{
    lstkontrahent->setUpdatesEnabled(false);
    g().OdswiezKontrahentow = false;
    const qint32 biezacy = WybranyId();
    m_model->ustaw(g().BazaDanych ? Kontrahenci::Wczytaj(*g().BazaDanych) : common::ListaNazw());
    lstkontrahent->setUpdatesEnabled(true);
    CzyscPola();
    // the list always has a chosen counterparty, so Wybierz and Enter take one at once: the one
    // chosen before, else the first
    UstawBiezacy(int(std::max<qsizetype>(m_model->lista().indexOf(biezacy), 0)));
}

void frmKontrahenci::UstawBiezacy(int wiersz)
{
    if (const int n = m_model->rowCount(); n > 0)
        lstkontrahent->setCurrentIndex(m_model->index(std::min(wiersz, n - 1)));
}

int frmKontrahenci::wybranyWiersz() const
{
    const QModelIndexList wybrane = lstkontrahent->selectionModel()->selectedIndexes();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

const QList<qint32> &frmKontrahenci::IdKontrahentow() const { return m_model->lista().ids(); }

qint32 frmKontrahenci::WybranyId() const { return m_model->lista().id(wybranyWiersz()); }

void frmKontrahenci::CzyscPola()
{
    for (QLineEdit *pole : {txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto, txtNIP, txtbank, txtkonto})
        pole->clear();
}

void frmKontrahenci::PokazDane()
{
    const qint32 id = WybranyId();
    std::optional<Kontrahenci::Kontrahent> k;
    try {
        if (id && g().BazaDanych)
            k = Kontrahenci::Czytaj(*g().BazaDanych, id);
    } catch (const std::exception &) {
        // a row that cannot be read leaves the boxes as they are
        return;
    }
    m_wczytany = k;
    if (!k) {
        CzyscPola();
        return;
    }
    txtnazwa->setText(k->NAZWA);
    txtnazwa1->setText(k->NAZWA1);
    txtulica->setText(k->ULICA);
    txtkod->setText(k->KOD);
    txtmiasto->setText(k->MIASTO);
    txtNIP->setText(k->NIP);
    txtbank->setText(k->BANK_NAZWA);
    txtkonto->setText(k->BANK_KONTO);
}

void frmKontrahenci::PokazZnalezionego(qint32 id)
{
    if (!common::basForm::FormaWidoczna(this))
        common::basForm::PokazForme(this);
    const qsizetype row = m_model->lista().indexOf(id);
    if (row >= 0)
        lstkontrahent->setCurrentIndex(m_model->index(int(row)));
}

void frmKontrahenci::BlokujPola(bool zablokuj)
{
    cmdok->setEnabled(!zablokuj); // first: a box that loses the focus as it is locked is not checked
    fraDane->setEnabled(!zablokuj);
    for (QWidget *w : {static_cast<QWidget *>(lstkontrahent), static_cast<QWidget *>(cmdwybierz),
                       static_cast<QWidget *>(cmdSzukaj), static_cast<QWidget *>(cmdnowy),
                       static_cast<QWidget *>(cmdusun), static_cast<QWidget *>(cmdzmien)})
        w->setEnabled(zablokuj);
    cmdok->setEnabled(!zablokuj);
    cmdanuluj->setEnabled(!zablokuj);
    if (zablokuj)
        lstkontrahent->setFocus();
    else
        txtnazwa->setFocus();
}

void frmKontrahenci::cmdwybierz_Click()
{
    if (txtnazwa->text().isEmpty() || cmdok->isEnabled()) {
        platform::ui::Beep();
        return;
    }
    const int cel = g().CelWyboruKontrahenta;
    if (cel < 1 || cel >= int(g().CeleKontrahenta.size()))
        return;
    common::WybieraKontrahenta *wybierajacy = g().CeleKontrahenta[std::size_t(cel)].get();
    const qint32 id = WybranyId();
    if (!wybierajacy || !id || !wybierajacy->WybranoKontrahenta(id)) {
        platform::ui::Beep();
        return;
    }
    cmdkoniec_Click(); // the payee is in the window that asked: nothing stays behind it
}

void frmKontrahenci::cmdnowy_Click()
{
    BlokujPola(false);
    CzyscPola();
    m_trybZapisu = 1;
}

void frmKontrahenci::cmdzmien_Click()
{
    if (!WybranyId()) {
        platform::ui::Beep();
        return;
    }
    PokazDane(); // the change begins from the counterparty as stored now
    BlokujPola(false);
    m_trybZapisu = 2;
}

bool frmKontrahenci::ZapiszDane()
{
    if (common::basSprawdz::SprawdzPola(this) == -1)
        return false;
    if (common::basSprawdz::SprawdzPuste({txtnazwa, txtbank, txtkonto}) == -1)
        return false;
    const QList<std::pair<QLineEdit *, const char *>> pola = {
        {txtnazwa, "NAZWA"},   {txtnazwa1, "NAZWA1"}, {txtulica, "ULICA"},     {txtkod, "KOD"},
        {txtmiasto, "MIASTO"}, {txtNIP, "NIP"},       {txtbank, "BANK_NAZWA"}, {txtkonto, "BANK_KONTO"}};
    const QString etykiety[] = {u"Nazwa:"_s,  u"Nazwa cd."_s, u"Ulica:"_s, u"Kod:"_s,
                                u"Miasto:"_s, u"NIP:"_s,      u"Bank:"_s,  u"Konto:"_s};
    const common::InputField::Kind rodzaje[] = {common::InputField::Text, common::InputField::Text,
                                                common::InputField::Text, common::InputField::PostalCode,
                                                common::InputField::Text, common::InputField::Nip,
                                                common::InputField::Text, common::InputField::Account};
    QList<common::InputField> dane;
    for (int i = 0; i < pola.size(); ++i)
        dane << common::InputField{
            QString::fromLatin1(pola[i].second), etykiety[i], rodzaje[i], pola[i].first->text(), {}};
    try {
        const std::optional<qint32> id = m_trybZapisu == 2 ? std::optional<qint32>(WybranyId()) : std::nullopt;
        const Kontrahenci::Kontrahent *wczytany =
            id && m_wczytany && m_wczytany->ID == *id ? &*m_wczytany : nullptr;
        const Kontrahenci::Zapis z = Kontrahenci::Zapisz(*g().BazaDanych, id, dane, wczytany);
        if (!z.blad.isEmpty()) {
            MsgBox(z.blad, platform::ui::vbExclamation);
            if (z.pole >= 0)
                common::basForm::Zaznacz(pola[z.pole].first);
            return false;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return false;
    }
    return true;
}

void frmKontrahenci::cmdok_Click()
{
    if (!g().BazaDanych || !ZapiszDane())
        return;
    CzyscPola();
    FillLista();
    BlokujPola(true);
}

void frmKontrahenci::cmdanuluj_Click()
{
    BlokujPola(true);
    PokazDane();
}

void frmKontrahenci::cmdusun_Click()
{
    const int row = wybranyWiersz();
    const qint32 id = WybranyId();
    if (!id || !g().BazaDanych) {
        platform::ui::Beep();
        return;
    }
    if (!common::basMsg::PotwierdzUsuniecie(m_model->lista().nazwa(row)))
        return;
    try {
        const QString odmowa =
            Kontrahenci::Usun(*g().BazaDanych, id, m_wczytany && m_wczytany->ID == id ? &*m_wczytany : nullptr);
        if (!odmowa.isEmpty()) {
            MsgBox(odmowa, platform::ui::vbExclamation);
            FillLista();
            return;
        }
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
        return;
    }
    m_model->usun(row);
    lstkontrahent->selectionModel()->clear();
    CzyscPola();
    BlokujPola(true);
    UstawBiezacy(row); // the counterparty that took the deleted one's place
}

void frmKontrahenci::cmdSzukaj_Click()
{
    if (!m_szukaj) {
        m_szukaj = new frmSzukaj;
        common::basForm::WstawOkno(m_szukaj);
    }
    common::basForm::PokazForme(m_szukaj);
}

} // namespace przelewy
