/*
 * Builds data windows whose page fields are either all locked or all open, and moves values
 * between those fields, the first row of a table and the print settings. Each poleDanych call adds
 * an entry to a PoleDanych list; PokazPola writes a row into that list's controls, and WczytajPola
 * reads them back for ZapiszPierwszyWiersz. The edit state has no variable of its own: BlokujPola
 * sets it by enabling buttons, and trybEdycji reads it from the second one. Button positions in
 * `przyciski` and the order of the field list therefore carry meaning. Print settings take a
 * separate path, through pokazWydruk and wydrukZPol.
 */
#include "common/company/DataForm.h"
#include "platform/ui/ChoiceList.h"

#include "common/procedures/FieldText.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "interfaces/ICompanyList.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/shell/SystemPrinters.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace common {

// Buttons enter `przyciski` in the order of `nazwy`, and BlokujPola, keyPressEvent and
// podlaczPrzyciski go by that position, so reordering the list changes what a button does.
OknoDanych::OknoDanych(const QList<std::pair<QString, QString>> &nazwy, QWidget *parent) : Forma(parent)
{
    auto *row = new QHBoxLayout(this);
    zakladki = new QTabWidget(this);
    zakladki->setObjectName(u"zakladki"_s);
    row->addWidget(zakladki, 1);
    m_kolumna = new QVBoxLayout;
    for (const auto &[name, caption] : nazwy) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        m_kolumna->addWidget(b);
        przyciski.append(b);
    }
    // The stretch takes the spare height below the buttons, which keeps them together at the top.
    m_kolumna->addStretch();
    row->addLayout(m_kolumna);
}

QWidget *OknoDanych::dodajZakladke(const QString &tytul)
{
    auto *page = new QWidget(zakladki);
    zakladki->addTab(page, tytul);
    return page;
}

// The object name uses the index the page is about to get, so it must be built before the append:
// the first page is kartka_0, the second kartka_1. A page made by dodajZakladke alone does not
// enter `kartka`, so BlokujPola does not touch it.
QWidget *OknoDanych::dodajKartke(const QString &tytul)
{
    QWidget *page = dodajZakladke(tytul);
    page->setObjectName(u"kartka_%1"_s.arg(kartka.size()));
    kartka.append(page);
    return page;
}

// Only positions 0 to 2 change, so help and close further down stay usable in both states. With
// `zablokuj` true the three become on, off, off; with false they become off, on, on. The bound by
// the list's size allows a window with fewer than three buttons.
void OknoDanych::BlokujPola(bool zablokuj)
{
    // the buttons first: a field that loses the focus to a locked page sees the new state
    for (int i = 0; i < std::min<qsizetype>(3, przyciski.size()); ++i)
        przyciski[i]->setEnabled(i == 0 ? zablokuj : !zablokuj);
    for (QWidget *page : std::as_const(kartka))
        page->setEnabled(!zablokuj);
}

void OknoDanych::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        Forma::keyPressEvent(event);
        return;
    }
    // An enabled third button means a change is open. Clicking it in code runs the same connected
    // handler as the mouse does, so Escape and the button cannot drift apart.
    if (przyciski.size() > 2 && przyciski[2]->isEnabled())
        przyciski[2]->click();
    else
        platform::ui::closeWindow(this);
}

void OknoDanych::showEvent(QShowEvent *event)
{
    // The order is set at the first show because the derived window has added its pages and fields
    // by then; the flag keeps later shows from doing it again.
    if (!m_kolejnosc) {
        m_kolejnosc = true;
        // the last control of the pages in the window's Tab order that takes the focus (an order
        // is set only between such controls); the buttons follow it
        QWidget *ostatni = zakladki->tabBar();
        // The focus chain is circular, so the walk stops on coming back to the window or on
        // leaving it. Each focusable control inside the tabs overwrites `ostatni`, which leaves
        // the last one; with none, the tab bar remains.
        for (QWidget *w = nextInFocusChain(); w && w != this && isAncestorOf(w); w = w->nextInFocusChain())
            if (zakladki->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus)
                ostatni = w;
        // Each button is linked behind the previous one: after a last field F, buttons A and B
        // give the order F, A, B.
        for (QPushButton *b : std::as_const(przyciski)) {
            setTabOrder(ostatni, b);
            ostatni = b;
        }
    }
    Forma::showEvent(event);
}

// Qt widgets start enabled, so a new window with two or more buttons answers true until
// BlokujPola(true) has run.
bool OknoDanych::trybEdycji() const { return przyciski.size() > 1 && przyciski[1]->isEnabled(); }

void PokazPola(const QList<PoleDanych> &pola, const platform::db::RecordSet &wiersz)
{
    for (const PoleDanych &p : pola) {
        // On an empty result every column counts as not found, so the fields keep their contents
        // instead of being cleared.
        const int column = wiersz.eof() ? -1 : wiersz.findColumn(p.kolumna);
        if (column < 0)
            continue;
        const QVariant v = wiersz.value(column);
        // A combo box takes the stored number as its position, 0 being the first entry, and -1
        // clears the selection.
        if (auto *list = qobject_cast<QComboBox *>(p.pole)) {
            list->setCurrentIndex(v.isNull() ? -1 : v.toInt());
            continue;
        }
        QString text;
        // Currency is a type of its own inside the QVariant, so it is unpacked and formatted here,
        // while other types use QVariant's own text.
        if (!v.isNull())
            text = v.metaType() == QMetaType::fromType<Currency>()
                       ? platform::text::formatShortest(v.value<Currency>())
                       : v.toString();
        setFieldText(p.pole, text);
    }
}

// The result has one entry per field in the order of `pola`, which lets ZapiszPierwszyWiersz turn
// a position back into a control. A combo box fills `value`, with -1 when nothing is selected;
// other controls fill `text`.
QList<InputField> WczytajPola(const QList<PoleDanych> &pola)
{
    QList<InputField> fields;
    for (const PoleDanych &p : pola) {
        InputField f;
        f.column = p.kolumna;
        f.label = p.etykieta;
        f.kind = p.rodzaj;
        if (auto *list = qobject_cast<QComboBox *>(p.pole))
            f.value = list->currentIndex();
        else
            f.text = fieldText(p.pole);
        fields.append(f);
    }
    return fields;
}

bool ZapiszPierwszyWiersz(platform::db::Database &db, const QString &tabela, const QList<PoleDanych> &pola,
                          const QList<InputField> &dodatkowe, const QString &tytul,
                          const std::function<void(int)> &pokazDodatkowe,
                          platform::db::FieldValues *wczytany)
{
    InputResult zapis;
    try {
        // The window's own fields come first and the additional ones after them, so `failed` is an
        // index into the joined list.
        zapis = StoreFieldsInFirstRow(db, tabela, WczytajPola(pola) + dodatkowe, wczytany);
    } catch (const platform::db::DbError &e) {
        MsgBox(u"Nie udało się zapisać danych.\r\n%1 - %2"_s.arg(e.number()).arg(e.text()),
               platform::ui::vbCritical, tytul);
        return false;
    }
    if (zapis.error.isEmpty())
        return true;
    MsgBox(zapis.error, platform::ui::vbExclamation, tytul);
    // With 7 entries in `pola`, failed = 2 marks the third field, while failed = 8 calls
    // pokazDodatkowe with 1. A negative index points at no field and leaves just the message.
    if (zapis.failed >= 0 && zapis.failed < pola.size())
        basForm::Zaznacz(pola[zapis.failed].pole);
    else if (zapis.failed >= 0 && pokazDodatkowe)
        pokazDodatkowe(int(zapis.failed - pola.size()));
    return false;
}

// The order is binding, because podlaczPrzyciski attaches the handlers by position. The captions
// stay empty until zaladujOkno has them set.
QList<std::pair<QString, QString>> PiecPrzyciskow()
{
    return {{u"cmdzmien"_s, QString()},
            {u"cmdok"_s, QString()},
            {u"cmdanuluj"_s, QString()},
            {u"cmdpomoc"_s, QString()},
            {u"cmdkoniec"_s, QString()}};
}

// Needs at least five buttons, as the indexes are not checked, and should run once per window,
// since a second call would add a second set of handlers. `obsluga` comes by value so that its
// functions can be moved into the connections. `okno` is the context object of each connection, so
// Qt drops them with the window and the captured pointer is not used afterwards.
PrzyciskiOkna podlaczPrzyciski(OknoDanych &okno, ObslugaPrzyciskow obsluga)
{
    const QList<QPushButton *> &b = okno.przyciski;
    // Outside a dialog a QPushButton has autoDefault off and answers Space but not Enter, so it
    // has to be switched on here.
    if (obsluga.enterNaPrzycisku)
        for (QPushButton *p : b)
            p->setAutoDefault(true);
    QObject::connect(b[0], &QPushButton::clicked, &okno, std::move(obsluga.zmien));
    QObject::connect(b[1], &QPushButton::clicked, &okno, std::move(obsluga.ok));
    QObject::connect(b[2], &QPushButton::clicked, &okno, std::move(obsluga.anuluj));
    QObject::connect(b[3], &QPushButton::clicked, &okno,
                     [o = &okno, temat = obsluga.temat] { basMsg::Pomoc(o, temat); });
    QObject::connect(b[4], &QPushButton::clicked, &okno, [o = &okno] { platform::ui::closeWindow(o); });
    return {b[0], b[1], b[2], b[3], b[4]};
}

// The pointer is reset last, so it returns to normal only after `pokaz` has finished filling the
// window.
void zaladujOkno(OknoDanych &okno, int szerokosc, int wysokosc, const std::function<void()> &pokaz)
{
    basForm::UstawForme(&okno, szerokosc, wysokosc);
    basResource::UstawNapisyPrzyciskow(&okno, false);
    pokaz();
    basForm::Klepsydra(-1);
}

// The layout must already be installed on its page, because parentWidget() supplies the parent of
// both caption and field. The field takes column kolumnaSiatki + 1, so captions at 0 and 2 occupy
// columns 0 to 3 in pairs.
QLineEdit *poleDanych(QGridLayout *siatka, QList<PoleDanych> &pola, const char *nazwa, int dlugosc,
                      const QString &etykieta, int wiersz, int kolumnaSiatki, const QString &kolumna,
                      InputField::Kind rodzaj)
{
    QWidget *strona = siatka->parentWidget();
    auto *e = platform::ui::make<QLineEdit>(strona, nazwa);
    e->setMaxLength(dlugosc);
    siatka->addWidget(new QLabel(etykieta, strona), wiersz, kolumnaSiatki);
    siatka->addWidget(e, wiersz, kolumnaSiatki + 1);
    pola << PoleDanych{e, kolumna, etykieta, rodzaj};
    return e;
}

PolaAdresu polaAdresu(OknoDanych &okno, QGridLayout *siatka, QList<PoleDanych> &pola)
{
    const auto pole = [&](const char *name, int limit, const QString &caption, int row, int column,
                          const QString &kolumna, InputField::Kind rodzaj = InputField::Text) {
        return poleDanych(siatka, pola, name, limit, caption, row, column, kolumna, rodzaj);
    };
    // Braces guarantee that the calls run left to right, so the tuple and the entries appended to
    // `pola` share one order; parentheses would not guarantee it.
    PolaAdresu adres{pole("txtnazwa", 50, u"Nazwa:"_s, 0, 0, u"NAZWA"_s),
                     pole("txtnazwa1", 50, u"Nazwa cd:"_s, 1, 0, u"NAZWA1"_s),
                     pole("txtulica", 40, u"Ulica:"_s, 2, 0, u"ULICA"_s),
                     pole("txtnrdomu", 10, u"Nr domu:"_s, 3, 0, u"NR_DOMU"_s),
                     pole("txtnrlokalu", 10, u"Nr mieszk."_s, 3, 2, u"NR_LOKALU"_s),
                     pole("txtkod", 6, u"Kod:"_s, 4, 0, u"KOD"_s, InputField::PostalCode),
                     pole("txtmiasto", 30, u"Miasto:"_s, 4, 2, u"MIASTO"_s)};
    // Index 5 is the postal code, so a change in the tuple's order has to be followed here.
    QLineEdit *kod = std::get<5>(adres);
    filtrKlawiszy(kod, 3);
    // The check applies only while editing. BlokujPola(true) disables the confirm button before it
    // locks the page, so focus lost through that lock finds trybEdycji false and brings up no
    // check.
    przyWyjsciu(kod, [o = &okno, kod] {
        if (o->trybEdycji())
            basSprawdz::SprawdzKodPocztowy(kod);
    });
    return adres;
}

bool zmienNazweNaLiscie(const std::function<std::unique_ptr<ICompanyList>()> &firmy, const QString &katalog,
                        const platform::db::Database &baza, QLineEdit *nazwa, NazwaNaLiscie rodzaj,
                        const QString &tytul)
{
    const bool wymagana = rodzaj == NazwaNaLiscie::Wymagana;
    try {
        // An empty `firmy`, or one that returns null, means there is no list to update, and the
        // result is then true.
        if (std::unique_ptr<ICompanyList> lista = firmy ? firmy() : nullptr) {
            lista->UstawKatalog(katalog);
            // For Pomocnicza the second half of the condition is false, so a refusal falls through
            // to the final true.
            if (!lista->ZmienNazweFirmy(baza.path(), nazwa->text().trimmed()) && wymagana) {
                basForm::Zaznacz(nazwa);
                return false; // the list has said why
            }
        }
    } catch (const std::exception &e) {
        MsgBox(u"Dane zapisano, ale nie udało się zmienić nazwy firmy na liście firm.\r\n%1"_s.arg(
                   QString::fromUtf8(e.what())),
               platform::ui::vbCritical, tytul);
        return !wymagana;
    }
    return true;
}

void wypelnijDrukarki(QComboBox *lista, int zapisana)
{
    lista->clear();
    const QStringList printers = platform::shell::printerNames();
    lista->addItems(printers);
    // The position is worked out from the same names that were just added, so it fits the entries
    // of the list.
    lista->setCurrentIndex(
        platform::shell::printerPosition(printers, platform::shell::defaultPrinterName(), zapisana));
}

void wybierzCzcionke(QLineEdit *pole)
{
    const QString font = platform::ui::ChooseFontName(u"Wybierz font"_s, pole->text());
    // An empty name counts as no choice and leaves the field as it was.
    if (!font.isEmpty())
        pole->setText(font);
}

namespace {

// Control `i` of a print page's row: of an array (`tablica`), else numbered ("txtFont_0").
template <class T>
T *kontrolka(QWidget *rodzic, const char *nazwa, int i, bool tablica, const QString &napis = QString())
{
    // For "txtFont" and i = 1 the array form passes name and index separately, while the other
    // form builds txtFont_1. The temporary QByteArray lives until the whole expression ends, so
    // constData() stays valid during the call.
    if (tablica)
        return make<T>(rodzic, nazwa, i, napis);
    return make<T>(rodzic, (QByteArray(nazwa) + '_' + QByteArray::number(i)).constData(), napis);
}

} // namespace

void stronaWydruku(QGridLayout *siatka, const UkladWydruku &uklad, QComboBox *&drukujNa, QComboBox *&drukarki,
                   std::array<QLineEdit *, 3> &czcionki, std::array<QPushButton *, 3> &przyciski,
                   std::array<QLineEdit *, 2> &marginesy)
{
    QWidget *strona = siatka->parentWidget();
    // By default the printer is in row 1, the fonts in 2 to 4 and the margins in 5; with
    // drukarkaNaKoncu the fonts are in 1 to 3, the margins in 4 and the printer in 5. Both fill
    // rows 0 to 5, which leaves row 6 for the stretch.
    const int wierszDrukarki = uklad.drukarkaNaKoncu ? 5 : 1;
    const int pierwszaCzcionka = uklad.drukarkaNaKoncu ? 1 : 2;
    siatka->setVerticalSpacing(2);
    siatka->addWidget(new QLabel(u"Drukować na:"_s, strona), 0, 0);
    drukujNa = make<QComboBox>(strona, "lstdrukna");
    drukujNa->addItems({u"Drukarce"_s, u"Ekranie"_s});
    // where the printouts go changes only by the clerk's pick, never by an arrow key passing by
    platform::ui::choiceOnlyFromOpenList(drukujNa);
    siatka->addWidget(drukujNa, 0, 1, 1, 2);
    // A lambda lets the row be built at the point where it appears on the page: Qt's initial Tab
    // order follows creation, so building it elsewhere would make Tab jump.
    const auto wierszDrukarek = [&] {
        siatka->addWidget(new QLabel(u"Drukarka:"_s, strona), wierszDrukarki, 0);
        drukarki = make<QComboBox>(strona, "lstDrukarki");
        siatka->addWidget(drukarki, wierszDrukarki, 1, 1, 2);
    };
    if (!uklad.drukarkaNaKoncu)
        wierszDrukarek();
    const QString podpisy[] = {u"Czcionka podglądu:"_s, u"Czcionka wydruku:"_s, uklad.czcionkaList};
    for (int i = 0; i < 3; ++i) {
        siatka->addWidget(new QLabel(podpisy[i], strona), pierwszaCzcionka + i, 0);
        QLineEdit *pole = czcionki[std::size_t(i)] = kontrolka<QLineEdit>(strona, "txtFont", i, uklad.tablice);
        siatka->addWidget(pole, pierwszaCzcionka + i, 1);
        QPushButton *zmien = przyciski[std::size_t(i)] =
            kontrolka<QPushButton>(strona, uklad.przyciskCzcionki, i, uklad.tablice, u"Zmień"_s);
        siatka->addWidget(zmien, pierwszaCzcionka + i, 2);
        // `pole` is captured by value because the loop variable is gone when the click comes; as
        // the context object it also ends the connection when it is destroyed.
        QObject::connect(zmien, &QPushButton::clicked, pole, [pole] { wybierzCzcionke(pole); });
    }
    auto *ramka = make<QGroupBox>(strona, "fraMarginesy", u"Dodatkowe marginesy przy wydrukach:"_s);
    auto *gm = new QGridLayout(ramka);
    const QString boki[] = {u"Lewy:"_s, u"Górny:"_s};
    for (int i = 0; i < 2; ++i) {
        // Each caption is followed by its field: the left margin uses columns 0 and 1, the top
        // margin 2 and 3.
        gm->addWidget(new QLabel(boki[i], ramka), 0, 2 * i);
        QLineEdit *pole = marginesy[std::size_t(i)] = kontrolka<QLineEdit>(ramka, "txtMargin", i, uklad.tablice);
        if (uklad.dlugoscMarginesu > 0)
            pole->setMaxLength(uklad.dlugoscMarginesu);
        gm->addWidget(pole, 0, 2 * i + 1);
    }
    siatka->addWidget(ramka, pierwszaCzcionka + 3, 0, 1, 3);
    if (uklad.drukarkaNaKoncu)
        wierszDrukarek();
    siatka->setRowStretch(6, 1);
}

void pokazWydruk(const PolaWydruku &pola, const UstawieniaWydruku &wydruk)
{
    pola.drukujNa->setCurrentIndex(wydruk.drukujNa);
    wypelnijDrukarki(pola.drukarki, wydruk.drukarka);
    for (std::size_t i = 0; i < pola.czcionki.size(); ++i)
        pola.czcionki[i]->setText(wydruk.czcionki[i]);
    for (std::size_t i = 0; i < pola.marginesy.size(); ++i)
        pola.marginesy[i]->setText(wydruk.marginesy[i]);
}

UstawieniaWydruku wydrukZPol(const PolaWydruku &pola)
{
    UstawieniaWydruku w;
    // With nothing selected the combo box reports -1, which is stored as 0, the first entry. The
    // printer's position below is passed on unchanged, -1 included.
    w.drukujNa = std::max(0, pola.drukujNa->currentIndex());
    w.drukarka = pola.drukarki->currentIndex();
    for (std::size_t i = 0; i < pola.czcionki.size(); ++i)
        w.czcionki[i] = pola.czcionki[i]->text();
    for (std::size_t i = 0; i < pola.marginesy.size(); ++i)
        w.marginesy[i] = pola.marginesy[i]->text();
    return w;
}

bool zapiszUstawienia(const QString &tytul, const std::function<void()> &zapisz)
{
    // Only DbError becomes a message here; other exceptions reach the caller, which is why the
    // template of the same name catches its refusal inside `zapisz`.
    try {
        zapisz();
    } catch (const platform::db::DbError &e) {
        MsgBox(u"Nie udało się zapisać ustawień.\r\n%1 - %2"_s.arg(e.number()).arg(e.text()),
               platform::ui::vbCritical, tytul);
        return false;
    }
    return true;
}

bool odmowaUstawien(const QString &odmowa, const QString &tytul)
{
    // An empty text stands for no refusal, so the template can call this after each store that
    // raised no database error.
    if (odmowa.isEmpty())
        return true;
    MsgBox(odmowa, platform::ui::vbExclamation, tytul);
    return false;
}

} // namespace common
