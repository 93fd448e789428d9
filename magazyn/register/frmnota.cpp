/*
 * Builds and drives the two-step note window and implements the register's openers that put it on
 * screen. An opener gets the window from Otworz, sets the mode with Tryb, then loads a stored note
 * or the sales document to be corrected. The fields are the working state: nota() collects them
 * into a CorrectionNote for the checks and the save, and pokaz() writes part of one back. Mode 0
 * saves and then prints; mode 1 prints what is already stored.
 */
#include "magazyn/register/frmnota.h"

#include "magazyn/register/DocumentOpeners.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Okna.h"

#include "common/print/Drukuj.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::twRect;

namespace magazyn {

namespace {

constexpr int TextLimit = 255;

// The label is 1300 twips wide and the edit starts at left + 1350, so `width` is the edit's alone.
// A maxLength of 0 keeps Qt's own default limit.
QLineEdit *field(QWidget *parent, const char *name, const QString &label, int maxLength, int left, int top,
                 int width)
{
    make<QLabel>(parent, "lbl", label)->setGeometry(twRect(left, top, 1300, 285));
    auto *e = make<QLineEdit>(parent, name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setGeometry(twRect(left + 1350, top, width, 285));
    return e;
}

QPlainTextEdit *textBox(QWidget *parent, const char *name, const QString &label, int top)
{
    make<QLabel>(parent, "lbl", label)->setGeometry(twRect(240, top, 4000, 285));
    auto *t = make<QPlainTextEdit>(parent, name);
    platform::ui::tabLeavesBox(t);
    t->setGeometry(twRect(240, top + 300, 10000, 1300));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Cuts the text after typing, a paste or a setPlainText from code. setPlainText raises
    // textChanged again from inside the handler, and the second run ends it: 300 characters become
    // 255, and 255 > 255 is false.
    QObject::connect(t, &QPlainTextEdit::textChanged, t, [t] {
        const QString s = t->toPlainText();
        if (s.size() > TextLimit)
            t->setPlainText(s.left(TextLimit));
    });
    return t;
}

} // namespace

frmnota::frmnota(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmnota"_s);
    setWindowTitle(u"Nota korygująca - "_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(platform::ui::tw(10785), platform::ui::tw(5610));
    setStyleSheet(u"frmnota { background-color: #808080; }"_s);

    // Both pages take the same rectangle and only one is shown. The buttons belong to the window
    // and sit below them, so they stay usable when a page is hidden or disabled.
    for (int i = 0; i < 2; ++i) {
        kartka[size_t(i)] = make<QWidget>(this, "kartka");
        kartka[size_t(i)]->setProperty("Index", i);
        kartka[size_t(i)]->setGeometry(twRect(0, 0, 10785, 4900));
    }
    QWidget *p = kartka[0];
    auto *tytul = make<QLabel>(p, "lbltytul", u"Nota korygująca"_s);
    tytul->setStyleSheet(u"font-size: 13.5pt; font-weight: bold; color: darkblue;"_s);
    tytul->setGeometry(twRect(240, 120, 4000, 400));
    lblrodzaj = make<QLabel>(p, "lblrodzaj", u"Za obcy dokument"_s);
    lblrodzaj->setStyleSheet(u"font-size: 12pt; color: darkblue;"_s);
    lblrodzaj->setGeometry(twRect(5000, 120, 4000, 400));
    chkrodzaj = make<QCheckBox>(p, "chkrodzaj");
    chkrodzaj->hide();
    // Hidden storage for the customer's number: pokaz() writes it and nota() reads it back with
    // toInt(). Until pokaz() runs it stays at 1.
    lblnr_klienta = make<QLabel>(p, "lblnr_klienta", u"1"_s);
    lblnr_klienta->hide();
    txtNumer = field(p, "txtnumer", u"Numer:"_s, 0, 240, 600, 1500);
    txtdata = field(p, "txtdata", u"Data:"_s, 10, 3400, 600, 1500);

    auto *kontrahent = make<QGroupBox>(p, "frakontrahent", u"Kontrahent"_s);
    kontrahent->setGeometry(twRect(120, 1000, 5600, 3700));
    txtklient_nazwa = field(kontrahent, "txtklient_nazwa", u"Nazwa:"_s, 50, 120, 300, 3900);
    txtklient_ulica = field(kontrahent, "txtklient_ulica", u"Ulica:"_s, 40, 120, 700, 3900);
    txtklient_kod = field(kontrahent, "txtklient_kod", u"Kod:"_s, 6, 120, 1100, 1000);
    txtklient_miasto = field(kontrahent, "txtklient_miasto", u"Miasto:"_s, 30, 120, 1500, 3900);
    txtklient_nip = field(kontrahent, "txtklient_nip", u"NIP:"_s, 20, 120, 1900, 2200);
    chknip_tmp = make<QCheckBox>(kontrahent, "chknip_tmp", u"NIP tymczasowy"_s);
    chknip_tmp->setGeometry(twRect(1470, 2300, 2500, 285));
    txtregon = field(kontrahent, "txtregon", u"REGON"_s, 50, 120, 2700, 2200);

    auto *dokument = make<QGroupBox>(p, "fradokument", u"Dokument korygowany:"_s);
    dokument->setGeometry(twRect(5820, 1000, 4840, 2000));
    txtdok_kor_nazwa = field(dokument, "txtdok_kor_nazwa", u"Nazwa:"_s, 50, 120, 300, 3200);
    txtdok_kor_data = field(dokument, "txtdok_kor_data", u"Data dokumentu:"_s, 10, 120, 700, 1500);
    txtdok_kor_data_transakcji =
        field(dokument, "txtdok_kor_data_transakcji", u"Data sprzedaży:"_s, 10, 120, 1100, 1500);

    p = kartka[1];
    make<QLabel>(p, "lblkorygujemy", u"Korygujemy"_s)->setGeometry(twRect(240, 240, 1500, 285));
    lstrodzaj = make<QComboBox>(p, "lstrodzaj");
    lstrodzaj->setGeometry(twRect(1800, 240, 5000, 315));
    txttresc_do_skorygowania = textBox(p, "txttresc_do_skorygowania", u"Treść do skorygowania:"_s, 700);
    txttresc_prawidlowa = textBox(p, "txttresc_prawidlowa", u"Treść prawidłowa:"_s, 2400);
    p->hide();

    const auto button = [&](const char *name, const QString &caption, int left) {
        auto *b = make<QPushButton>(this, name, caption);
        b->setGeometry(twRect(left, 5000, 1500, 400));
        return b;
    };
    cmdpomoc = button("cmdpomoc", u"&Pomoc"_s, 120);
    cmdanuluj = button("cmdanuluj", u"&Anuluj"_s, 1740);
    cmdwstecz = button("cmdwstecz", u"< Wste&cz"_s, 5400);
    cmdwstecz->setEnabled(false);
    cmddalej = button("cmddalej", u"Da&lej >"_s, 7020);
    cmdkoniec = button("cmdkoniec", QString(), 8880);
    cmdkoniec->setEnabled(false);

    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, u"notakorygujaca"_s); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { ZamknijOkno(this); });
    connect(cmdwstecz, &QPushButton::clicked, this, [this] { PokazKrok(Krok, Krok - 1); });
    connect(cmddalej, &QPushButton::clicked, this, [this] { PokazKrok(Krok, Krok + 1); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { koniec(); });
    connect(chkrodzaj, &QCheckBox::toggled, this, [this](bool on) {
        lblrodzaj->setText(on ? u"Za nasz dokument"_s : u"Za obcy dokument"_s);
    });
    // Connected before the list is filled, so addItems below already raises it when Qt selects the
    // first entry of an empty box. DokKorId is still 0 then, and rodzajZmieniony() returns at
    // once.
    connect(lstrodzaj, &QComboBox::currentIndexChanged, this, [this] { rodzajZmieniony(); });
    connect(txtNumer, &QLineEdit::editingFinished, this, [this] { numerOpuszczony(); });
    for (QLineEdit *e : {txtdata, txtdok_kor_data, txtdok_kor_data_transakcji})
        connect(e, &QLineEdit::editingFinished, this, [e] { basSprawdz::SprawdzDate(e); });
    connect(txtregon, &QLineEdit::editingFinished, this, [this] { basSprawdz::SprawdzREGON(txtregon); });

    // load
    txtdata->setText(platform::text::formatDate(QDate::currentDate()));
    const QString numer = QString::number(Liczniki::NumerDla(250).value_or(1));
    txtNumer->setText(numer);
    // The proposal is kept as Tag so that nota() can tell it from a typed number. Code that
    // changes the proposal must set both.
    txtNumer->setProperty("Tag", numer);
    lstrodzaj->addItems(correctionNoteSubjects());
    lstrodzaj->setCurrentIndex(-1);
    Tryb(0);
}

frmnota *frmnota::Otworz(QWidget *wlasciciel, bool nowe)
{
    auto *w = OknoKlasy<frmnota>();
    if (w && nowe) {
        ZamknijOkno(w);
        w = nullptr;
    }
    if (!w)
        w = new frmnota;
    PokazObok(wlasciciel, w);
    return w;
}

// Mode 1 disables the pages as a whole, but the buttons are outside them, so a stored note can
// still be paged through and printed. koniec() saves only in mode 0.
void frmnota::Tryb(int jaki)
{
    TrybOkna = jaki;
    cmdkoniec->setText(jaki == 1 ? u"&drukt"_s : u"&Wystaw"_s);
    for (QWidget *k : kartka)
        k->setEnabled(jaki != 1);
}

// Steps count from 1 and kartka from 0. Only `nowy` is range-checked; `stary` must be a valid
// step, as Krok is.
void frmnota::PokazKrok(int stary, int nowy)
{
    if (nowy < 1 || nowy > 2)
        return;
    // Checked only on the way forward. With chkrodzaj ticked, PokazDokumentKor() has made the
    // fields read-only, so the user could not fill a gap anyway.
    if (nowy == 2 && !chkrodzaj->isChecked()) {
        const QString brak = missingStepOneField(nota());
        if (!brak.isEmpty()) {
            MsgBox(u"Nie wypełniłeś pola - "_s + brak, platform::ui::vbExclamation, u"Brak danych"_s);
            return;
        }
    }
    cmdwstecz->setEnabled(nowy == 2);
    cmddalej->setEnabled(nowy == 1);
    cmdkoniec->setEnabled(nowy == 2);
    const QString t = windowTitle();
    // Keeps the title up to the dash and the space after it, so each step replaces the old suffix
    // instead of adding to it. The dash is at index 16, left(18) is kept, and step 2 gives "Nota
    // korygująca - 2 z 2   [Wprowadzanie]".
    const qsizetype dash = t.indexOf(u'-');
    setWindowTitle(t.left(dash < 0 ? t.size() : dash + 2) + QString::number(nowy) + u" z 2   ["_s +
                   (TrybOkna == 1 ? u"Przeglądanie"_s : u"Wprowadzanie"_s) + u"]"_s);
    kartka[size_t(stary - 1)]->hide();
    kartka[size_t(nowy - 1)]->show();
    Krok = nowy;
}

CorrectionNote frmnota::nota() const
{
    CorrectionNote n;
    n.id = IdNoty;
    n.numer = txtNumer->text();
    // the number box holds the counter's proposal until the user types another
    n.numerWpisany = n.numer.trimmed() != txtNumer->property("Tag").toString();
    n.data = txtdata->text();
    n.rodzaj = lstrodzaj->currentIndex();
    n.dokKorId = DokKorId;
    n.dokKorNazwa = txtdok_kor_nazwa->text();
    n.dokKorData = txtdok_kor_data->text();
    n.dokKorDataTransakcji = txtdok_kor_data_transakcji->text();
    n.nrKlienta = lblnr_klienta->text().toInt();
    n.klientNazwa = txtklient_nazwa->text();
    n.klientUlica = txtklient_ulica->text();
    n.klientKod = txtklient_kod->text();
    n.klientMiasto = txtklient_miasto->text();
    n.klientNip = txtklient_nip->text();
    n.nipTmp = chknip_tmp->isChecked();
    n.regon = txtregon->text();
    n.trescDoSkorygowania = txttresc_do_skorygowania->toPlainText();
    n.trescPrawidlowa = txttresc_prawidlowa->toPlainText();
    return n;
}

// Fills only the customer and the corrected document, the part both loaders share. Number, date,
// subject and the two texts are left to the caller.
void frmnota::pokaz(const CorrectionNote &n)
{
    lblnr_klienta->setText(QString::number(n.nrKlienta));
    txtklient_nazwa->setText(n.klientNazwa);
    txtklient_ulica->setText(n.klientUlica);
    txtklient_kod->setText(n.klientKod);
    txtklient_miasto->setText(n.klientMiasto);
    txtklient_nip->setText(n.klientNip);
    txtregon->setText(n.regon);
    txtdok_kor_nazwa->setText(n.dokKorNazwa);
    txtdok_kor_data->setText(n.dokKorData);
    txtdok_kor_data_transakcji->setText(n.dokKorDataTransakcji);
}

void frmnota::PokazDokumentKor(qint32 id)
{
    basForm::Klepsydra(0);
    DokKorId = id;
    // A DbError leaves `n` empty and the fields as they were, and the run still reaches the
    // closing Klepsydra(-1).
    std::optional<CorrectionNote> n;
    try {
        n = noteForSalesDocument(*g().BazaDanych, id);
    } catch (const platform::db::DbError &) {
    }
    if (n)
        pokaz(*n);
    for (QLineEdit *e : {txtklient_nazwa, txtklient_ulica, txtklient_kod, txtklient_miasto, txtklient_nip, txtregon,
                         txtdok_kor_nazwa, txtdok_kor_data, txtdok_kor_data_transakcji})
        e->setReadOnly(true);
    chknip_tmp->setEnabled(false);
    lstrodzaj->setEnabled(true);
    // Besides swapping the label through toggled, this makes PokazKrok() skip the check of step
    // one.
    chkrodzaj->setChecked(true);
    basForm::Klepsydra(-1);
}

void frmnota::PokazDokument(qint32 id)
{
    std::optional<CorrectionNote> n;
    try {
        n = loadCorrectionNote(*g().BazaDanych, id);
    } catch (const platform::db::DbError &) {
    }
    if (!n)
        return;
    IdNoty = n->id;
    txtNumer->setText(n->numer);
    // The stored number becomes the Tag as well, so nota() does not count it as typed.
    txtNumer->setProperty("Tag", n->numer);
    txtdata->setText(n->data);
    // setCurrentIndex raises currentIndexChanged before it returns. In a reused window DokKorId
    // may still name an earlier document, and the flag keeps rodzajZmieniony() from fetching a
    // template for it.
    Wczytywanie = true;
    lstrodzaj->setCurrentIndex(n->rodzaj);
    Wczytywanie = false;
    DokKorId = n->dokKorId;
    pokaz(*n);
    chknip_tmp->setChecked(n->nipTmp);
    txttresc_do_skorygowania->setPlainText(n->trescDoSkorygowania);
    txttresc_prawidlowa->setPlainText(n->trescPrawidlowa);
}

// Writes one template into both boxes, replacing what was typed there; after a DbError `t` is
// empty and both are cleared. Without a corrected document from the database, or with no subject
// chosen (index -1), the boxes are left alone.
void frmnota::rodzajZmieniony()
{
    if (DokKorId == 0 || Wczytywanie || lstrodzaj->currentIndex() < 0)
        return;
    basForm::Klepsydra(0);
    QString t;
    try {
        t = correctionNoteTemplate(*g().BazaDanych, DokKorId, lstrodzaj->currentIndex());
    } catch (const platform::db::DbError &) {
    }
    txttresc_do_skorygowania->setPlainText(t);
    txttresc_prawidlowa->setPlainText(t);
    basForm::Klepsydra(-1);
}

void frmnota::numerOpuszczony()
{
    if (TrybOkna == 1)
        return;
    if (basSprawdz::SprawdzPustePole(txtNumer))
        return;
    bool whole = false;
    // Only a text that is wholly an integer is looked up: "12" is, while "12a" gives whole = false
    // and stays in the box.
    const qint32 numer = txtNumer->text().trimmed().toInt(&whole);
    if (whole && noteNumberUsed(*g().BazaDanych, numer)) {
        MsgBox(u"Taki numer noty już istnieje"_s, platform::ui::vbOKOnly, u"Numer noty"_s);
        // The counter is asked again and Tag follows, so the replacement counts as a proposal, not
        // as typed.
        const QString proposal = QString::number(Liczniki::NumerDla(250).value_or(1));
        txtNumer->setText(proposal);
        txtNumer->setProperty("Tag", proposal);
    }
}

// The printout is called with IdNoty alone, so in mode 0 the save has to come first; in mode 1 it
// is the id PokazDokument() loaded. A missing text or a refused save returns before printing.
void frmnota::koniec()
{
    if (TrybOkna == 0) {
        const QString brak = missingText(nota());
        if (!brak.isEmpty()) {
            MsgBox(u"Nie wypełniłeś pola '"_s + brak + u"'."_s, platform::ui::vbExclamation, u"Brak danych"_s);
            return;
        }
        const qint32 id = saveCorrectionNote(*g().BazaDanych, nota());
        if (id == 0)
            return; // refused: the window stays open with the typing
        IdNoty = id;
    }
    common::basPrint::Drukuj(u"nota_kor"_s, QString::number(IdNoty));
    ZamknijOkno(this);
}

// ---- the register's openers -------------------------------------------------------------------

RegisterOpeners::RegisterOpeners(QWidget *owner, std::function<void(const QString &)> notBuiltHook)
    : m_owner(owner), m_notBuilt(std::move(notBuiltHook))
{
}

void RegisterOpeners::NotaPokazDokument(qint32 id)
{
    frmnota *w = frmnota::Otworz(m_owner);
    w->Tryb(1);
    w->PokazDokument(id);
}

// The id is that of a sales document, not of a note. Mode 0 leaves the pages open for typing and
// makes the last button save.
void RegisterOpeners::NotaPokazDokumentKor(qint32 idSprzedazy)
{
    frmnota *w = frmnota::Otworz(m_owner);
    w->Tryb(0);
    w->PokazDokumentKor(idSprzedazy);
}

// A hook given to the constructor replaces the message box; an empty std::function tests false and
// falls through to it.
void RegisterOpeners::notBuilt(const QString &function)
{
    if (m_notBuilt) {
        m_notBuilt(function);
        return;
    }
    MsgBox(u"Funkcja „%1” nie jest jeszcze zbudowana w tej wersji programu."_s.arg(function),
           platform::ui::vbInformation, u"Funkcja niedostępna"_s);
}

} // namespace magazyn
