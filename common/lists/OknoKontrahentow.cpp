/*
 * Runs the counterparty window: a list on one side of the work, the boxes of the chosen row on the
 * other, and buttons to pick, add, change and delete. Choosing a row fires selectionChanged, which
 * reads the record into the boxes. The window is either browsing or editing; BlokujPola switches
 * between the two, and the enabled state of cmdok is what other methods ask to tell them apart.
 * Reading, storing and deleting go through wczytajListe, wczytaj, zapisz and usun, while this code
 * keeps the list, selection and buttons in step.
 */
#include "common/lists/OknoKontrahentow.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace common {

OknoKontrahentow::OknoKontrahentow(Opis opis, QWidget *parent) : Forma(parent), m_opis(std::move(opis))
{
    setObjectName(u"frmKontrahenci"_s);
    setWindowTitle(u"Kontrahenci"_s);

    // Both widgets are QListViews, so the rest of the window uses m_lista alike. Whether m_model
    // is set tells later which kind was made.
    if (m_opis.dlugaLista) {
        m_lista = make<QListView>(this, "lstkontrahent");
        m_lista->setUniformItemSizes(true);
        m_lista->setLayoutMode(QListView::Batched); // a long list is laid out a part at a time
        m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_model = new ListaNazwModel(this);
        m_lista->setModel(m_model);
    } else {
        m_lista = make<QListWidget>(this, "lstkontrahent");
    }

    m_ramka = make<QGroupBox>(this, m_opis.ramka, u"Dane:"_s);
    m_siatka = new QGridLayout(m_ramka);
    // The first five must keep their places, since the named pointers below are taken by index.
    // Further boxes follow them, and wczytaj has to return its values in this same order.
    QList<Pole> pola = {{"txtnazwa", 50, u"Nazwa:"_s, true},
                        {"txtnazwa1", 50, u"Nazwa cd."_s},
                        {"txtulica", 40, u"Ulica:"_s},
                        {"txtkod", 6, u"Kod:"_s},
                        {"txtmiasto", m_opis.dlugoscMiasta, u"Miasto:"_s}};
    pola += m_opis.dalsze;
    for (int i = 0; i < pola.size(); ++i) {
        auto *pole = make<QLineEdit>(m_ramka, pola[i].nazwa);
        pole->setMaxLength(pola[i].dlugosc);
        m_siatka->addWidget(new QLabel(pola[i].etykieta, m_ramka), i, 0);
        m_siatka->addWidget(pole, i, 1);
        m_pola << pole;
        m_etykiety << pola[i].etykieta;
        if (pola[i].wymagane)
            m_wymagane << pole;
    }
    txtnazwa = m_pola[0];
    txtnazwa1 = m_pola[1];
    txtulica = m_pola[2];
    txtkod = m_pola[3];
    txtmiasto = m_pola[4];
    filtrKlawiszy(txtkod, 3);
    if (m_opis.kodPrzyWyjsciu)
        przyWyjsciu(txtkod, [this] {
            // Checked only while editing: in browsing the code shown is the stored one.
            if (cmdok->isEnabled())
                basSprawdz::SprawdzKodPocztowy(txtkod);
        });

    const auto przycisk = [this](const char *nazwa, const QString &napis, std::function<void()> akcja) {
        auto *b = make<QPushButton>(this, nazwa, napis);
        b->setAutoDefault(true); // Enter on a button presses it
        connect(b, &QPushButton::clicked, this, std::move(akcja));
        return b;
    };
    cmdwybierz = przycisk("cmdwybierz", m_opis.wybierzF4 ? u"&Wybierz   (F4)"_s : u"&Wybierz"_s,
                          [this] { cmdwybierz_Click(); });
    // The order of creation also sets the default Tab order, so the program's own buttons come
    // between Wybierz and the standard ones.
    for (const Przycisk &p : std::as_const(m_opis.wlasne))
        m_wlasne << przycisk(p.nazwa, p.napis, p.akcja);
    cmdnowy = przycisk("cmdnowy", {}, [this] { cmdnowy_Click(); });
    cmdzmien = przycisk("cmdzmien", {}, [this] { cmdzmien_Click(); });
    cmdusun = przycisk("cmdusun", {}, [this] { cmdusun_Click(); });
    cmdok = przycisk("cmdok", {}, [this] { cmdok_Click(); });
    cmdanuluj = przycisk("cmdanuluj", {}, [this] { cmdanuluj_Click(); });
    cmdpomoc = przycisk("cmdpomoc", {}, [this] { cmdpomoc_Click(); });
    cmdkoniec = przycisk("cmdkoniec", {}, [this] { cmdkoniec_Click(); });
    basResource::UstawNapisyPrzyciskow(this, true);

    // the row chosen is the selected one (the focus alone marks a row current without choosing it)
    connect(m_lista->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { pokazDane(); });
    connect(m_lista, &QListView::doubleClicked, this, [this] { cmdwybierz_Click(); });
    // Ctrl+F4 is let through, as only F4 without Ctrl picks a row. Returning true ends the
    // handling of the key here.
    podgladKlawiszy(this, [this](QKeyEvent *e) {
        if (m_opis.wybierzF4 && e->key() == Qt::Key_F4 && !(e->modifiers() & Qt::ControlModifier)) {
            cmdwybierz_Click();
            return true;
        }
        // Enter on the list's row picks it for the window that asked, as Wybierz does; with
        // nobody asking it moves on like any field's
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && m_lista->hasFocus() && cmdwybierz->isEnabled())
            if (const KontrahentCaller *cel = celWyboru(); cel && cel->get()) {
                cmdwybierz_Click();
                return true;
            }
        return klawiszeOkna(this, e, 3);
    });

    BlokujPola(true);
}

// The rows live in the model for a long list and in m_wiersze for a plain one; reading them
// through here spares the callers the difference.
const ListaNazw &OknoKontrahentow::wiersze() const { return m_model ? m_model->lista() : m_wiersze; }

void OknoKontrahentow::pokazListe(ListaNazw lista)
{
    if (m_model) {
        m_model->ustaw(std::move(lista));
        return;
    }
    // The cast holds because the constructor makes a QListWidget whenever there is no model. The
    // widget keeps just the texts, so the IDs stay in m_wiersze, row for row.
    auto *w = static_cast<QListWidget *>(m_lista);
    w->clear();
    for (qsizetype i = 0; i < lista.size(); ++i)
        w->addItem(lista.nazwa(i));
    m_wiersze = std::move(lista);
}

void OknoKontrahentow::usunWiersz(int wiersz)
{
    if (m_model) {
        m_model->usun(wiersz);
    } else {
        delete static_cast<QListWidget *>(m_lista)->takeItem(wiersz);
        m_wiersze.usun(wiersz);
    }
    // Drops the current row as well as the selection, so the row set next counts as newly selected
    // and its data is read into the boxes.
    m_lista->selectionModel()->clear();
}

void OknoKontrahentow::FillLista()
{
    *m_opis.odswiez = false;
    // Taken before the list is replaced, because the ID is looked up by row in the old one. The
    // row may have moved after the reading, the ID finds it again.
    const qint32 biezacy = WybranyId();
    m_lista->setUpdatesEnabled(false);
    ListaNazw lista;
    lista.rezerwuj(wiersze());
    wczytajListe(lista);
    pokazListe(std::move(lista));
    m_lista->setUpdatesEnabled(true);
    czyscPola();
    // the list always has a chosen counterparty, so Wybierz and Enter take one at once: the one
    // chosen before, else the first
    UstawBiezacy(int(std::max<qsizetype>(wiersze().indexOf(biezacy), 0)));
}

void OknoKontrahentow::OdswiezZalegla()
{
    if (*m_opis.odswiez)
        FillLista();
}

void OknoKontrahentow::UstawBiezacy(int wiersz)
{
    // A row past the end becomes the last one: after deleting row 4 of five, four remain and row 3
    // is chosen. An empty list is left without a choice.
    if (const int n = int(wiersze().size()); n > 0)
        m_lista->setCurrentIndex(m_lista->model()->index(std::min(wiersz, n - 1), 0));
}

int OknoKontrahentow::wybranyWiersz() const
{
    const QModelIndexList wybrane = m_lista->selectionModel()->selectedIndexes();
    return wybrane.isEmpty() ? -1 : wybrane.first().row();
}

const QList<qint32> &OknoKontrahentow::IdKontrahentow() const { return wiersze().ids(); }

// With nothing selected the row is -1, for which the list returns 0, so callers treat 0 as no
// counterparty.
qint32 OknoKontrahentow::WybranyId() const { return wiersze().id(wybranyWiersz()); }

void OknoKontrahentow::czyscPola()
{
    for (QLineEdit *pole : std::as_const(m_pola))
        pole->clear();
}

void OknoKontrahentow::pokazDane()
{
    const qint32 id = WybranyId();
    std::optional<QStringList> dane;
    try {
        if (id)
            dane = wczytaj(id);
    } catch (const std::exception &) {
        // a row that cannot be read leaves the boxes as they are
        return;
    }
    // Reached with nothing chosen or when wczytaj finds no record; old data must not stay beside
    // another choice.
    if (!dane) {
        czyscPola();
        return;
    }
    // value() gives an empty text past the end, so a shorter record blanks the remaining boxes.
    for (int i = 0; i < m_pola.size(); ++i)
        m_pola[i]->setText(dane->value(i));
}

// Adding, changing and deleting need both browsing mode and a window not limited to picking. It is
// called after either condition changes.
void OknoKontrahentow::ustawPrawa()
{
    const bool przegladanie = !cmdok->isEnabled();
    for (QPushButton *b : {cmdnowy, cmdzmien, cmdusun})
        b->setEnabled(przegladanie && !m_tylkoWybor);
}

void OknoKontrahentow::TylkoWybor(bool tylko)
{
    m_tylkoWybor = tylko;
    ustawPrawa();
}

void OknoKontrahentow::BlokujPola(bool zablokuj)
{
    cmdok->setEnabled(!zablokuj); // first: a box that loses the focus as it is locked is not checked
    m_ramka->setEnabled(!zablokuj);
    m_lista->setEnabled(zablokuj);
    cmdwybierz->setEnabled(zablokuj);
    for (QPushButton *b : std::as_const(m_wlasne))
        b->setEnabled(zablokuj);
    cmdanuluj->setEnabled(!zablokuj);
    // Has to follow the change of cmdok above, from which it reads the mode.
    ustawPrawa();
    // The focus goes last, since a disabled widget cannot take it and the target has only just
    // been enabled.
    if (zablokuj)
        m_lista->setFocus();
    else
        txtnazwa->setFocus();
}

void OknoKontrahentow::cmdwybierz_Click()
{
    // A row without a name, an unfinished edit or no selection cannot be picked.
    const qint32 id = WybranyId();
    if (txtnazwa->text().isEmpty() || cmdok->isEnabled() || !id) {
        platform::ui::Beep();
        return;
    }
    const KontrahentCaller *cel = celWyboru();
    if (!cel)
        return;
    WybieraKontrahenta *wybierajacy = cel->get();
    // The window that asked may refuse the counterparty by returning false; this window then stays
    // open for another choice.
    if (!wybierajacy || !wybierajacy->WybranoKontrahenta(id)) {
        platform::ui::Beep();
        return;
    }
    if (m_opis.zamknijPoWyborze)
        cmdkoniec_Click(); // the counterparty is in the window that asked: nothing stays behind it
}

void OknoKontrahentow::cmdnowy_Click()
{
    if (m_tylkoWybor)
        return;
    BlokujPola(false);
    czyscPola();
    // 1 stands for a new record and 2 for a change; cmdok_Click reads it to decide whether zapisz
    // gets an ID.
    m_tryb = 1;
}

void OknoKontrahentow::cmdzmien_Click()
{
    if (m_tylkoWybor)
        return;
    if (!WybranyId()) {
        platform::ui::Beep();
        return;
    }
    pokazDane(); // the change begins from the counterparty as stored now
    BlokujPola(false);
    m_tryb = 2;
}

void OknoKontrahentow::cmdok_Click()
{
    // Either check answers -1 when a field is refused. Then, as when zapisz returns false, the
    // window stays in editing with the typed texts.
    if (basSprawdz::SprawdzPola(this) == -1 || basSprawdz::SprawdzPuste(m_wymagane) == -1)
        return;
    // The list is disabled during editing, so the row selected is still the one whose change was
    // begun.
    if (!zapisz(m_tryb == 2 ? std::optional<qint32>(WybranyId()) : std::nullopt))
        return;
    czyscPola();
    FillLista();
    BlokujPola(true);
}

void OknoKontrahentow::cmdanuluj_Click()
{
    // The selection was kept during editing, so reading it again replaces whatever was typed, for
    // a new record too.
    BlokujPola(true);
    pokazDane();
}

void OknoKontrahentow::cmdusun_Click()
{
    if (m_tylkoWybor)
        return;
    // Row and ID are both taken before the question and the deletion: the ID goes to usun, the row
    // is needed afterwards to remove the line and choose its successor.
    const int wiersz = wybranyWiersz();
    const qint32 id = WybranyId();
    if (!id) {
        platform::ui::Beep();
        return;
    }
    if (!basMsg::PotwierdzUsuniecie(wiersze().nazwa(wiersz)))
        return;
    // A refusal rereads the whole list, a failure leaves everything as it was, and a success
    // removes just the one row without reading the list again.
    switch (usun(id)) {
    case Usuniecie::Odmowa: FillLista(); return;
    case Usuniecie::Blad: return;
    case Usuniecie::Usuniety: break;
    }
    usunWiersz(wiersz);
    czyscPola();
    BlokujPola(true);
    UstawBiezacy(wiersz); // the counterparty that took the deleted one's place
}

// The box is marked after the message is closed, ready for retyping; a null box means a message
// alone.
void OknoKontrahentow::Odmowa(const QString &tekst, QLineEdit *pole)
{
    platform::ui::MsgBox(tekst, platform::ui::vbExclamation);
    if (pole)
        basForm::Zaznacz(pole);
}

void OknoKontrahentow::cmdpomoc_Click() { basMsg::Pomoc(this, u"slownikkontrahentow"_s); }

void OknoKontrahentow::cmdkoniec_Click() { basForm::Ramka(this)->hide(); }

// Unless Zamykanie() holds, closing only hides the frame, so the window keeps its list and
// selection for the next showing.
void OknoKontrahentow::closeEvent(QCloseEvent *event)
{
    if (Zamykanie()) {
        Forma::closeEvent(event);
        return;
    }
    event->ignore();
    basForm::Ramka(this)->hide();
}

} // namespace common
