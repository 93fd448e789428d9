/*
 * Edits one of three name lists, chosen by Tryb, in a window that is either browsing or editing.
 * Browsing has the list enabled and the name field locked; cmdnowy_Click and cmdzmien_Click switch
 * to editing, and a successful save or a cancel switches back and reads the list again. The ids in
 * m_id run parallel to the rows of the list, so the two have to be changed together. The text of a
 * list row also serves as the name the user saw, which is handed to the save and the delete.
 */
#include "kasa/cash/frmSlownik.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace kasa {

// The window starts in the browsing state with no list chosen; Tryb has to be called before the
// entries can be read, since m_co picks the table.
frmSlownik::frmSlownik(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmSlownik"_s);
    auto *grid = new QGridLayout(this);
    lista = make<QListWidget>(this, "lista");
    grid->addWidget(lista, 0, 0, 2, 1);
    Frame1 = make<QGroupBox>(this, "Frame1");
    auto *f = new QVBoxLayout(Frame1);
    txtnazwa = make<QLineEdit>(Frame1, "txtnazwa");
    f->addWidget(txtnazwa);
    grid->addWidget(Frame1, 0, 1);
    auto *rzad = new QGridLayout;
    int i = 0;
    for (auto [b, name] : {std::pair{&cmdnowy, "cmdnowy"}, {&cmdzmien, "cmdzmien"}, {&cmdusun, "cmdusun"},
                           {&cmdok, "cmdok"}, {&cmdanuluj, "cmdanuluj"}, {&cmdpomoc, "cmdpomoc"},
                           {&cmdkoniec, "cmdkoniec"}}) {
        *b = make<QPushButton>(this, name);
        (*b)->setAutoDefault(true);
        // Two buttons to a row: the third, i = 2, goes to row 1, column 0, and the seventh, i = 6,
        // to row 3, column 0.
        rzad->addWidget(*b, i / 2, i % 2);
        ++i;
    }
    // The buttons were made without captions, so this has to come after the loop.
    common::basResource::UstawNapisyPrzyciskow(this, true);
    grid->addLayout(rzad, 1, 1);
    connect(lista, &QListWidget::currentRowChanged, this, [this] { PokazElement(); });
    connect(cmdnowy, &QPushButton::clicked, this, [this] { cmdnowy_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { common::basMsg::Pomoc(this, u"slowniki"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) { return common::klawiszeOkna(this, e, 3); });
    BlokujPola(true);
}

// m_co is set before Wypelnij, which picks the table and the order by it.
void frmSlownik::Tryb(const QString &co)
{
    txtnazwa->clear();
    m_co = co;
    const bool kasy = co == u"kasy"_s;
    setWindowTitle(kasy ? u"Słownik - kasy"_s : co == u"operacja"_s ? u"Słownik - operacja"_s : u"Słownik - treść"_s);
    // a desk's name goes into the slips' numbers, which hold 5 of its characters: a longer one is
    // typed whole and refused at OK with a word, never cut unseen
    txtnazwa->setMaxLength(co == u"operacja"_s ? 30 : 20);
    Wypelnij();
    // OK is enabled only while editing, so this keeps the present state. The call is still needed,
    // because which buttons are available depends on the list just chosen.
    BlokujPola(!cmdok->isEnabled());
}

void frmSlownik::Wypelnij(qint32 biezacy, const QString &nazwa)
{
    // Signals stay blocked while the rows and m_id are rebuilt, so PokazElement does not run on a
    // half-filled list.
    lista->blockSignals(true);
    lista->clear();
    m_id.clear();
    auto rs = Okna::Baza().query(u"SELECT ID, NAZWA FROM %1 ORDER BY %2"_s.arg(
        TabelaSlownika(m_co), m_co == u"kasy"_s ? u"ID"_s : u"NAZWA, ID"_s));
    for (; !rs.eof(); rs.next()) {
        m_id.append(rs.getInt(0));
        lista->addItem(rs.getString(1));
    }
    lista->blockSignals(false);
    // The row is looked for by id, then by name, then falls back to the first. A new entry has no
    // known id after its save, so it is found by its name. The row is set with signals on again,
    // which lets PokazElement copy its text into the field.
    int wiersz = int(m_id.indexOf(biezacy));
    for (int i = 0; wiersz < 0 && !nazwa.isEmpty() && i < lista->count(); ++i)
        if (lista->item(i)->text() == nazwa)
            wiersz = i;
    if (lista->count() > 0)
        lista->setCurrentRow(qMax(wiersz, 0));
    else
        txtnazwa->clear();
}

// True means browsing, false means editing. For desks the new and delete buttons stay off in both
// states. The list is disabled during an edit so that the current row remains the entry being
// changed until OK or cancel.
void frmSlownik::BlokujPola(bool zablokuj)
{
    const bool kasy = m_co == u"kasy"_s;
    lista->setEnabled(zablokuj);
    cmdnowy->setEnabled(zablokuj && !kasy);
    cmdzmien->setEnabled(zablokuj);
    cmdusun->setEnabled(zablokuj && !kasy);
    Frame1->setEnabled(!zablokuj);
    cmdok->setEnabled(!zablokuj);
    cmdanuluj->setEnabled(!zablokuj);
    if (zablokuj)
        lista->setFocus();
    else
        txtnazwa->setFocus();
}

// Returns 0 when no row is current; the callers take 0 as "no entry".
qint32 frmSlownik::IdBiezacego() const
{
    const int r = lista->currentRow();
    return r >= 0 && r < m_id.size() ? m_id.at(r) : 0;
}

void frmSlownik::PokazElement()
{
    if (const int r = lista->currentRow(); r >= 0)
        txtnazwa->setText(lista->item(r)->text());
}

void frmSlownik::cmdnowy_Click()
{
    // 1 marks a new entry and 2 a change; cmdok_Click chooses the kind of save by it.
    m_trybEdycji = 1;
    txtnazwa->clear();
    BlokujPola(false);
}

void frmSlownik::cmdzmien_Click()
{
    if (!IdBiezacego()) {
        QApplication::beep();
        return;
    }
    // the change begins from the name as stored now
    try {
        // The row is updated together with the field, because cmdok_Click takes the old name from
        // the row. If no name comes back, the edit starts from the text already shown.
        if (const std::optional<QString> nazwa = NazwaPozycjiSlownika(Okna::Baza(), m_co, IdBiezacego())) {
            lista->currentItem()->setText(*nazwa);
            txtnazwa->setText(*nazwa);
        }
    } catch (const platform::db::DbError &) {
        // the list keeps what it shows; the save compares with that
    }
    m_trybEdycji = 2;
    BlokujPola(false);
}

// Checks run from the cheapest to the question about the desk's documents, and the save comes
// last. Any refusal returns before BlokujPola, so the edit stays open with the typed name. The
// test of the button is needed because this public method can also be called directly.
void frmSlownik::cmdok_Click()
{
    if (!cmdok->isEnabled() || common::basSprawdz::SprawdzPuste({txtnazwa}))
        return;
    // The limit counts characters with spaces: "Kasa1" has 5 and passes, "Kasa 1" has 6 and is
    // refused.
    if (constexpr int DlugoscNazwyKasy = 5; m_co == u"kasy"_s && txtnazwa->text().size() > DlugoscNazwyKasy) {
        MsgBox(u"Nazwa kasy może mieć najwyżej %1 znaków, a „%2” ma ich %3."_s.arg(DlugoscNazwyKasy)
                   .arg(txtnazwa->text())
                   .arg(txtnazwa->text().size()),
               platform::ui::vbExclamation);
        common::basForm::Zaznacz(txtnazwa);
        return;
    }
    // a desk's documents carry its name in their numbers: the rename says which and asks
    if (m_co == u"kasy"_s && m_trybEdycji == 2 && lista->currentRow() >= 0
        && lista->item(lista->currentRow())->text() != txtnazwa->text()) {
        const QString stara = lista->item(lista->currentRow())->text();
        std::pair<int, int> ile;
        try {
            // The first count is the KP and KW slips, the second the cash reports. If counting
            // fails, the rename stops here, since the user could not be told what it touches. With
            // both counts at zero there is no question, and otherwise No is the default answer.
            ile = DokumentyZNazwaKasy(Okna::Baza(), IdBiezacego(), stara);
        } catch (const platform::db::DbError &e) {
            common::basMsg::PokazBlad(e);
            return;
        }
        if ((ile.first > 0 || ile.second > 0)
            && MsgBox(u"Po zmianie nazwy kasy „%1” na „%2” %3 wystawionych dokumentów KP i KW oraz %4 raportów "
                      u"kasowych tej kasy będzie mieć w numerze nową nazwę, także na ponownych wydrukach.\r\n"
                      u"Zmienić nazwę kasy?"_s.arg(stara, txtnazwa->text())
                          .arg(ile.first)
                          .arg(ile.second),
                      platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                != platform::ui::vbYes)
            return;
    }
    // the entry saved stays the current row, a new one becomes it
    const qint32 zapisywany = m_trybEdycji == 2 ? IdBiezacego() : 0;
    // Copied now, because filling the list again overwrites the text field before the name has
    // served its purpose.
    const QString nazwa = txtnazwa->text();
    try {
        if (m_trybEdycji == 2) {
            const int r = lista->currentRow();
            const QString wczytana = lista->item(r)->text();
            ZapiszPozycjeSlownika(Okna::Baza(), m_co, txtnazwa->text(), IdBiezacego(), &wczytana);
        } else {
            ZapiszPozycjeSlownika(Okna::Baza(), m_co, txtnazwa->text());
        }
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        return;
    } catch (const platform::db::DbError &e) {
        if (platform::db::isDuplicateKey(e))
            MsgBox(u"Taki element już istnieje"_s, platform::ui::vbExclamation);
        else
            common::basMsg::PokazBlad(e);
        return;
    }
    BlokujPola(true);
    Wypelnij(zapisywany, nazwa);
    // Other windows show these names as well: a renamed desk is passed on to them, while changed
    // texts or operations are loaded again.
    if (m_co == u"kasy"_s)
        Okna::KasyPrzemianowane();
    else if (m_co == u"tresc"_s)
        basKasa::LoadTresci(Okna::Baza());
    else if (m_co == u"operacja"_s)
        basKasa::LoadOperacje(Okna::Baza());
}

void frmSlownik::cmdanuluj_Click()
{
    // the entries as stored now: a save refused over another desk's change shows what that desk stored
    const qint32 id = IdBiezacego();
    // The id was read beforehand because Wypelnij empties m_id.
    BlokujPola(true);
    Wypelnij(id);
}

// Desks are refused here too, although their delete button is disabled, as the method is public.
void frmSlownik::cmdusun_Click()
{
    const qint32 id = IdBiezacego();
    if (!id || m_co == u"kasy"_s) {
        QApplication::beep();
        return;
    }
    const int r = lista->currentRow();
    if (MsgBox(common::basResource::LoadResString(56) + lista->item(r)->text(),
               platform::ui::vbYesNo | platform::ui::vbQuestion, common::basResource::LoadResString(53))
        != platform::ui::vbYes)
        return;
    try {
        // The shown name goes along with the id. When the delete is refused, the list is read
        // again so the user sees the stored entries.
        UsunPozycjeSlownika(Okna::Baza(), m_co, id, lista->item(r)->text());
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        cmdanuluj_Click(); // the entries as stored now
        return;
    } catch (const platform::db::DbError &) {
        MsgBox(common::basResource::LoadResString(55)
                   + u" skasować tego elementu. Spowodowało by to naruszenie integralności danych."_s,
               platform::ui::vbExclamation);
        return;
    }
    // Row and id are removed with signals blocked, so no handler sees the list and m_id at
    // different lengths. An item taken from a QListWidget belongs to the caller, hence the delete.
    lista->blockSignals(true);
    delete lista->takeItem(r);
    m_id.removeAt(r);
    lista->blockSignals(false);
    if (lista->count() == 0)
        txtnazwa->clear();
    else
        lista->setCurrentRow(0);
}

} // namespace kasa
