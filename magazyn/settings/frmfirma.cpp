/*
 * Builds a seven-tab window from the field table of KartaFirmy, fills it from the company's row
 * and stores the edits back. The controls get their object names from that table, and showing,
 * reading and checking reach them by those names. Loading keeps the row as read in m_wczytany and
 * notes in m_jestWiersz whether there was one; both steer the save. Changing unlocks the pages; OK
 * checks the input, stores it, and only then sets the program-wide VAT flag and calls the main
 * window's callbacks. The field checks report a refusal through the global BladWalidacji, which is
 * read right after a check.
 */
#include "magazyn/settings/frmfirma.h"

#include "magazyn/settings/BladZapisu.h"
#include "magazyn/settings/KartaFirmy.h"
#include "magazyn/settings/Kontrolki.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/KeyPreview.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <utility>

using namespace Qt::StringLiterals;
using platform::ui::make;

namespace magazyn {

namespace {

// The smallest size of the window in twips; the constructor turns it into pixels and takes the
// layout's own size where that is larger.
constexpr int SzerokoscFirmy = 9045, WysokoscFirmy = 3555;

// Calls `co` when the field gets the focus (`wejscie`) or loses it to the next field by Tab.
class FokusPola final : public QObject {
public:
    // The filter is a child of the watched field, so Qt deletes it with the field and the callers
    // may drop the pointer that new returns.
    FokusPola(QWidget *pole, bool wejscie, std::function<void()> co)
        : QObject(pole), m_wejscie(wejscie), m_co(std::move(co))
    {
        pole->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Losing the focus counts only with the Tab reason, so a mouse click elsewhere or
        // Shift+Tab leaves the current page in front. The callback runs before the field handles
        // the event, and the base result then lets the event through to the field.
        if (m_wejscie ? e->type() == QEvent::FocusIn
                      : e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() == Qt::TabFocusReason)
            m_co();
        return QObject::eventFilter(o, e);
    }

private:
    bool m_wejscie;
    std::function<void()> m_co;
};

// The pages' headings in bold.
QLabel *naglowek(QWidget *strona, const QString &tekst)
{
    auto *l = new QLabel(tekst, strona);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmfirma::frmfirma(OknoGlowne glowne, QWidget *parent)
    : common::OknoDanych({{u"cmdzmien"_s, u"&Zmień"_s},
                          {u"cmdOk"_s, u"&OK"_s},
                          {u"cmdAnuluj"_s, u"Anuluj"_s},
                          {u"cmdPOmoc"_s, u"Pomoc"_s},
                          {u"cmdKoniec"_s, u"&Koniec"_s}},
                         parent),
      m_glowne(std::move(glowne))
{
    setObjectName(u"frmfirma"_s);
    setWindowTitle(u"Dane firmy"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    bezMaksymalizacji();
    // The buttons come in the order of the list handed to the base constructor, so these indices
    // must change together with that list.
    cmdzmien = przyciski[0];
    cmdOk = przyciski[1];
    cmdAnuluj = przyciski[2];
    cmdPOmoc = przyciski[3];
    cmdKoniec = przyciski[4];
    // the icons of "Anuluj", "Zmień", "Pomoc" and "Koniec"
    const std::pair<QPushButton *, QStyle::StandardPixmap> ikony[] = {
        {cmdAnuluj, QStyle::SP_DialogCancelButton},
        {cmdzmien, QStyle::SP_FileDialogDetailedView},
        {cmdPOmoc, QStyle::SP_DialogHelpButton},
        {cmdKoniec, QStyle::SP_DialogCloseButton}};
    for (const auto &[przycisk, ikona] : ikony)
        przycisk->setIcon(style()->standardIcon(ikona));

    const QString tytuly[] = {u"&Nazwa"_s, u"&Adres"_s, u"&VAT"_s, u"&Rejestr"_s, u"&Bank"_s, u"&US"_s, u"&ZUS"_s};
    const QString naglowki[] = {QString(), QString(), QString(), u"Organ rejestrowy:"_s, u"Bank:"_s,
                                u"Urząd Skarbowy:"_s, u"Zakład Ubezpieczeń Społecznych:"_s};
    // fields in columns of label and box: the address tab in three, the name and bank tabs in one
    const int kolumny[] = {1, 3, 2, 2, 1, 2, 2};
    QGridLayout *siatki[7];
    // The first row free for fields on each page: 1 where a heading takes row 0, otherwise 0.
    int wiersze[7] = {};
    for (int i = 0; i < 7; ++i) {
        QWidget *strona = dodajKartke(tytuly[i]);
        strona->setObjectName(u"kartka(%1)"_s.arg(i));
        siatki[i] = new QGridLayout(strona);
        siatki[i]->setVerticalSpacing(2);
        if (!naglowki[i].isEmpty())
            siatki[i]->addWidget(naglowek(strona, naglowki[i]), wiersze[i]++, 0, 1, 2);
    }
    int miejsce[7] = {};
    for (const KartaFirmy::Pole &p : KartaFirmy::Pola()) {
        QWidget *strona = kartka[p.zakladka];
        QGridLayout *g = siatki[p.zakladka];
        // The count of fields already placed on this page gives the cell. The fifth field of the
        // address page (n = 4, three columns) gets row 0 + 4 / 3 = 1 and column (4 % 3) * 2 = 2,
        // with its box in column 3.
        const int n = miejsce[p.zakladka]++;
        const int w = wiersze[p.zakladka] + n / kolumny[p.zakladka];
        const int k = (n % kolumny[p.zakladka]) * 2;
        // A limit of 0 in the field table stands for a check box, which carries its own caption
        // and so spans the label and box columns.
        if (p.limit == 0) {
            g->addWidget(make<QCheckBox>(strona, p.kontrolka.toLatin1().constData(), p.etykieta), w, k, 1, 2);
            continue;
        }
        auto *e = make<QLineEdit>(strona, p.kontrolka.toLatin1().constData());
        e->setMaxLength(p.limit);
        platform::ui::fitToLength(e, p.zakladka == 1 ? 12 : 20);
        g->addWidget(new QLabel(p.etykieta, strona), w, k);
        g->addWidget(e, w, k + 1);
    }
    // The stretch goes to a row past the last one used, so spare height gathers below the fields
    // instead of spreading them apart.
    for (QGridLayout *g : siatki)
        g->setRowStretch(g->rowCount(), 1);
    for (const char *wysrodkowane : {"txtKodUS", "txtKodKraju"})
        pole(QString::fromLatin1(wysrodkowane))->setAlignment(Qt::AlignCenter);
    // The pages are hidden and not removed: their fields remain children of the window and can
    // still be found by name.
    zakladki->setTabVisible(5, false);
    zakladki->setTabVisible(6, false);

    // These lookups go by object name, so they must follow the loop that creates the fields.
    txtnazwa = pole(u"txtnazwa"_s);
    txtregon = pole(u"txtregon"_s);
    txtforma_prawna = pole(u"txtforma_prawna"_s);
    chkplatnik_vat = findChild<QCheckBox *>(u"chkplatnik_vat"_s);
    chkprawna_fizyczna = findChild<QCheckBox *>(u"chkprawna_fizyczna"_s);
    Kontrolki::Pokaz(this, KartaFirmy::Poczatkowy());

    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdAnuluj, &QPushButton::clicked, this, [this] { cmdAnuluj_Click(); });
    connect(cmdPOmoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });
    connect(cmdKoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    // "Osoba fizyczna" hides the legal form, also when it is loaded
    connect(chkprawna_fizyczna, &QCheckBox::toggled, this, [this](bool on) { txtforma_prawna->setVisible(!on); });

    // the tab follows the focus
    const std::pair<const char16_t *, int> dalej[] = {
        {u"txtprzedstawiciel", 1}, {u"txttelex", 2}, {u"txtorg_rej_numer", 4}};
    for (const auto &[nazwaPola, zakladka] : dalej)
        new FokusPola(pole(QString::fromUtf16(nazwaPola)), false, [this, zakladka] {
            // The page is switched first because isVisible() is false for fields on a page not
            // shown. The first enabled child that accepts Tab focus takes the cursor; labels are
            // passed over.
            zakladki->setCurrentIndex(zakladka);
            for (QWidget *w : kartka[zakladka]->findChildren<QWidget *>())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                    w->setFocus(Qt::TabFocusReason);
                    break;
                }
        });
    new FokusPola(txtregon, true, [this] { zakladki->setCurrentIndex(2); });
    // Enter in a field goes on to the next one, as Tab does; a button keeps its Enter
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier
               && basSprawdz::NastepnePole(this) == 0;
    });
    // the field checks on leaving a field
    common::przyWyjsciu(txtregon, [this] {
        // In browse mode leaving the field checks nothing, so merely looking at a stored row
        // brings up no message.
        if (!trybEdycji())
            return;
        basSprawdz::SprawdzREGON(txtregon);
        // A value of -1 marks a refusal. The global is shared by the field checks, so it is copied
        // right after this one for cmdOk_Click to see.
        m_wyjscieOdrzucone = g().BladWalidacji == -1;
    });
    for (const char16_t *data : {u"txtorg_rej_data_rejestracji", u"txtdata_rozpoczecia"}) {
        QLineEdit *p = pole(QString::fromUtf16(data));
        common::przyWyjsciu(p, [this, p] {
            if (!trybEdycji())
                return;
            if (!basSprawdz::SprawdzDate(p))
                p->clear();
            m_wyjscieOdrzucone = g().BladWalidacji == -1;
        });
    }

    setFixedSize(sizeHint().expandedTo(QSize(platform::ui::tw(SzerokoscFirmy), platform::ui::tw(WysokoscFirmy))));
}

// Null when no line edit bears the name; the callers with fixed names count on the field table
// holding them.
QLineEdit *frmfirma::pole(const QString &kontrolka) const { return findChild<QLineEdit *>(kontrolka); }

// The pages are locked before the row is read, and m_jestWiersz must be set before cmdzmien_Click,
// which reloads only when a row exists. No open database counts as no row.
void frmfirma::Form_Load()
{
    basMain::Centruj(this);
    OdblokujKartki(false);
    const std::optional<StanKontrolek> wiersz =
        g().BazaDanych ? KartaFirmy::Wczytaj(*g().BazaDanych, &m_wczytany) : std::nullopt;
    m_jestWiersz = wiersz.has_value();
    if (m_jestWiersz)
        Kontrolki::Pokaz(this, *wiersz);
    else
        cmdzmien_Click(); // a company without its row starts in edit mode
}

// Refreshes m_wczytany along with the controls, so that OK stores over the same row the clerk
// sees. If no row comes back, the controls keep what they show.
void frmfirma::WczytajDane()
{
    if (!g().BazaDanych)
        return;
    if (const std::optional<StanKontrolek> wiersz = KartaFirmy::Wczytaj(*g().BazaDanych, &m_wczytany))
        Kontrolki::Pokaz(this, *wiersz);
}

void frmfirma::OdblokujKartki(bool odblokuj) { BlokujPola(!odblokuj); }

void frmfirma::cmdzmien_Click()
{
    if (m_jestWiersz)
        WczytajDane(); // the change begins from the row as stored now
    OdblokujKartki(true);
    zakladki->setCurrentIndex(0);
    basForm::Zaznacz(txtnazwa);
}

void frmfirma::cmdAnuluj_Click()
{
    if (m_jestWiersz)
        WczytajDane(); // the edits are dropped
    OdblokujKartki(false);
}

// The verdict is taken from BladWalidacji and not from what the check returns. On a refusal the
// field's page stays in front, so the caller only has to stop.
bool frmfirma::sprawdzNaZakladce(int zakladka, QWidget *p, bool (*sprawdz)(QWidget *))
{
    const int przed = zakladki->currentIndex();
    zakladki->setCurrentIndex(zakladka);
    sprawdz(p);
    if (g().BladWalidacji == -1)
        return false;
    zakladki->setCurrentIndex(przed);
    return true;
}

// Required fields come first, then the refusal noted on leaving a field, then the full checks,
// then the store. A wrong REGON left by clicking OK has shown its message already, so that press
// stops quietly; the exchange clears the flag, and the next press runs the checks itself.
bool frmfirma::cmdOk_Click()
{
    if (!trybEdycji() || !g().BazaDanych)
        return false;
    if (const auto brak = KartaFirmy::PierwszyBrak(Kontrolki::Odczytaj(this))) {
        zakladki->setCurrentIndex(brak->zakladka);
        basForm::Zaznacz(pole(brak->kontrolka));
        platform::ui::MsgBox(u"Nie wypełniłeś pola - "_s + brak->slowo, platform::ui::vbInformation, brak->slowo);
        return false;
    }
    // a field of this window refused just now, as OK was pressed: its message is on the screen
    if (std::exchange(m_wyjscieOdrzucone, false))
        return false;
    // the REGON and both dates, whichever tab is shown, each on its own result
    if (!sprawdzNaZakladce(2, txtregon, basSprawdz::SprawdzREGON))
        return false;
    for (const char16_t *data : {u"txtorg_rej_data_rejestracji", u"txtdata_rozpoczecia"}) {
        QLineEdit *p = pole(QString::fromUtf16(data));
        if (!sprawdzNaZakladce(3, p, basSprawdz::SprawdzDate)) {
            p->clear();
            return false;
        }
    }

    platform::db::Database &db = *g().BazaDanych;
    try {
        // Receives the control name when the refusal concerns one field. An empty result from
        // Zapisz means the row is stored; without an earlier row, nullptr is passed in place of
        // m_wczytany.
        QString odrzucone;
        if (const std::optional<QString> odmowa =
                KartaFirmy::Zapisz(db, Kontrolki::Odczytaj(this), m_jestWiersz ? &m_wczytany : nullptr, &odrzucone)) {
            platform::ui::MsgBox(*odmowa, platform::ui::vbExclamation, windowTitle());
            if (QLineEdit *zle = odrzucone.isEmpty() ? nullptr : pole(odrzucone))
                basForm::Zaznacz(zle); // the cursor in the field refused, on its own tab
            return false;
        }
    } catch (const platform::db::DbError &e) {
        PokazBladZapisu(e);
        return false;
    }
    // Set only after a successful store, so a failed first save is tried again as a new row and
    // not as a change.
    m_jestWiersz = true;
    KartaFirmy::Wczytaj(db, &m_wczytany); // the next change is compared with what this one stored
    if (m_glowne.InitFirma)
        m_glowne.InitFirma();
    // Must precede the invoice title, which is chosen from it: 1 gives "Faktura VAT", 0 gives
    // "Rachunek - Faktura".
    g().PlatnikVat = chkplatnik_vat->isChecked() ? 1 : 0;
    if (m_glowne.UstawTytulFaktury)
        m_glowne.UstawTytulFaktury(g().PlatnikVat == 1 ? u"Faktura VAT"_s : u"Rachunek - Faktura"_s);
    OdblokujKartki(false);
    const QString nazwa = common::trimBlanks(txtnazwa->text());
    if (m_glowne.ZmienNazweFirmy)
        m_glowne.ZmienNazweFirmy(db.path(), nazwa);
    // With the company "ABC" and the warehouse "Główny" the status reads "ABC [Główny]".
    if (m_glowne.UstawStatus)
        m_glowne.UstawStatus(nazwa + u" ["_s + g().NazwaMagazynu + u"]"_s);
    return true;
}

} // namespace magazyn
