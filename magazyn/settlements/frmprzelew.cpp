/*
 * Takes one transfer order from typed fields, checks it, stores it and prints it under the id the
 * store returned. The payee can also come from a customer: the picked id is kept as a tag on the
 * name field, and the payee fields are then read from the database by that tag. A stored transfer
 * can be shown instead, and in browse mode the same button prints it without storing. The mode and
 * the id link these paths, so PokazDok has to load a transfer before browse mode can print it.
 */
#include "magazyn/settlements/frmprzelew.h"

#include "magazyn/settlements/Failures.h"
#include "magazyn/settlements/ListView.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"

#include "common/print/Drukuj.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

namespace {

// Tryb rebuilds the caption from its first 8 characters, and this text is exactly 8 long. A title
// of another length means changing the left(8) calls there too.
const QString Tytul = u"Dadudude"_s;

// Builds one field with its caption. The caption starts 960 to the left of the field, so a field
// at x 1080 has it at 120, and Miasto at 2960 has it at 2000, just past the end of Kod (1080 + 855
// = 1935).
QLineEdit *poleSheet(QWidget *kartka, const char *nazwa, const QString &napis, int y, int x, int szerokosc,
                     int dlugosc)
{
    make<QLabel>(kartka, "", napis)->setGeometry(twRect(x - 960, y + 60, 900, 255));
    auto *e = make<QLineEdit>(kartka, nazwa);
    e->setGeometry(twRect(x, y, szerokosc, 315));
    // Zero means no length limit, which is how the amount field is made.
    if (dlugosc > 0)
        e->setMaxLength(dlugosc);
    return e;
}

} // namespace

frmprzelew::frmprzelew(QWidget *parent) : QWidget(parent)
{
    platform::ui::BusyPointer busy;
    setObjectName(u"frmprzelew"_s);
    setWindowTitle(Tytul);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    // The width is the sheet plus the button panel: 7020 + 1515 = 8535.
    setFixedSize(twRect(0, 0, 8535, 3600).size());

    // The inputs sit together on this widget, so Tryb can lock them by disabling it while the
    // buttons in SSPanel3 stay usable.
    kartka = make<QWidget>(this, "kartka");
    kartka->setGeometry(twRect(0, 0, 7020, 3600));
    fillBackground(kartka, QColor(0xC0, 0xC0, 0xC0));

    lstrodzaj = make<QComboBox>(kartka, "lstrodzaj");
    lstrodzaj->setGeometry(twRect(120, 120, 2895, 315));
    QFont pogrubiona = lstrodzaj->font();
    pogrubiona.setBold(true);
    lstrodzaj->setFont(pogrubiona);
    lstrodzaj->addItems(rodzajePrzelewow());
    lstrodzaj->setCurrentIndex(0);
    make<QLabel>(kartka, "", u"Data dokumentu:"_s)->setGeometry(twRect(3360, 180, 1300, 255));
    txtdata = make<QLineEdit>(kartka, "txtdata");
    txtdata->setGeometry(twRect(4680, 120, 1335, 315));
    txtdata->setMaxLength(10);
    auto *dla = make<QLabel>(kartka, "", u"Dla kogo:"_s);
    dla->setGeometry(twRect(120, 600, 1500, 255));
    dla->setFont(pogrubiona);
    txtnazwa = poleSheet(kartka, "txtnazwa", u"Nazwa:"_s, 900, 1080, 4455, 50);
    Command1 = make<QPushButton>(kartka, "Command1", u"&Szukaj {F2}"_s);
    Command1->setGeometry(twRect(5640, 900, 1275, 315));
    txtulica = poleSheet(kartka, "txtulica", u"Ulica:"_s, 1260, 1080, 4455, 40);
    txtkod = poleSheet(kartka, "txtkod", u"Kod:"_s, 1620, 1080, 855, 6);
    txtmiasto = poleSheet(kartka, "txtmiasto", u"Miasto:"_s, 1620, 2960, 2575, 30);
    txtbank = poleSheet(kartka, "txtbank", u"Bank:"_s, 1980, 1080, 4455, 40);
    txtkonto = poleSheet(kartka, "txtkonto", u"Konto:"_s, 2340, 1080, 4455, 24);
    txtzadokument = poleSheet(kartka, "txtzadokument", u"Tytułem:"_s, 2700, 1080, 5835, 60);
    txtwartosc = poleSheet(kartka, "txtwartosc", u"Wartość:"_s, 3060, 1080, 1815, 0);

    SSPanel3 = make<QWidget>(this, "SSPanel3");
    SSPanel3->setGeometry(twRect(7020, 0, 1515, 3600));
    const auto przycisk = [this](const char *nazwa, const QString &napis, int y) {
        auto *b = make<QPushButton>(SSPanel3, nazwa, napis);
        b->setGeometry(twRect(90, y, 1335, 435));
        return b;
    };
    cmdWystaw = przycisk("cmdWystaw", u"&Wystaw"_s, 60);
    cmdanuluj = przycisk("cmdanuluj", u"&Anuluj"_s, 540);
    cmdpomoc = przycisk("cmdpomoc", u"&Pomoc"_s, 1020);
    cmdkoniec = przycisk("cmdkoniec", u"&Koniec"_s, 3060);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdWystaw, &QPushButton::clicked, this, [this] { cmdWystaw_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
    // editingFinished comes from the user leaving the field or pressing Enter, not from setText,
    // so rewriting the text here does not start the handler again. Text that fails the check is
    // left as typed.
    connect(txtwartosc, &QLineEdit::editingFinished, this, [this] {
        if (basSprawdz::SprawdzKwote(txtwartosc)) {
            QString t = txtwartosc->text();
            txtwartosc->setText(basForm::KwotaTekst(QVariant::fromValue(basForm::NaKwote(t))));
        }
    });
    connect(txtdata, &QLineEdit::editingFinished, this, [this] { basSprawdz::SprawdzDate(txtdata); });
    txtnazwa->installEventFilter(this);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // Limits F2 to the time when the focus is in this form; the default context would cover the
    // whole top-level window.
    f2->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f2, &QShortcut::activated, this, [this] { Command1_Click(); });

    txtdata->setText(platform::text::formatDate(dzisiaj()));
    basMagazyn::CentrujForme(this);
}

void frmprzelew::Tryb(qint16 tryb)
{
    m_tryb = tryb;
    if (tryb == 0 || tryb == 2) {
        kartka->setEnabled(true);
        // Only the first 8 characters are kept, so the mode text replaces the previous one instead
        // of piling up: "Dadudude [Przeglądanie]" becomes "Dadudude [Wprowadzanie]".
        setWindowTitle(windowTitle().left(8) + u" [Wprowadzanie]"_s);
        cmdWystaw->setText(u"&Wystaw"_s);
    } else if (tryb == 1) {
        kartka->setEnabled(false);
        setWindowTitle(windowTitle().left(8) + u" [Przeglądanie]"_s);
        cmdWystaw->setText(u"&drukt"_s);
    }
    if (parentWidget())
        parentWidget()->setWindowTitle(windowTitle());
}

void frmprzelew::pokaz(const Przelew &p)
{
    // An index outside the list selects nothing. With four kinds, 0 to 3 are shown as they are,
    // while 4 becomes -1, the combo box's value for no selection.
    lstrodzaj->setCurrentIndex(p.rodzaj >= 0 && p.rodzaj < lstrodzaj->count() ? p.rodzaj : -1);
    txtdata->setText(p.data);
    txtnazwa->setText(p.nazwa);
    txtulica->setText(p.ulica);
    txtkod->setText(p.kod);
    txtmiasto->setText(p.miasto);
    txtbank->setText(p.bank);
    txtkonto->setText(p.konto);
    txtzadokument->setText(p.tytul);
    txtwartosc->setText(p.wartosc);
}

void frmprzelew::PokazDok(qint32 id)
{
    std::optional<Przelew> p;
    try {
        p = wczytajPrzelew(companyDb(), id);
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać przelewu."_s, e);
        return;
    }
    // No value means the read worked but found no such transfer. Here, as after an error, the
    // fields and m_id stay as they were, because both change only after a successful read.
    if (!p) {
        platform::ui::MsgBox(u"Ten dokument został już skasowany"_s, platform::ui::vbOKOnly);
        return;
    }
    m_id = id;
    pokaz(*p);
}

void frmprzelew::PokazKontrahenta()
{
    std::optional<Przelew> k;
    try {
        // Without a tag this asks for id 0, since toInt on an invalid QVariant returns 0.
        k = odbiorcaZKontrahenta(companyDb(), txtnazwa->property("Tag").toInt());
    } catch (const platform::db::DbError &e) {
        reportDbFailure(u"Nie można odczytać kontrahenta."_s, e);
        return;
    }
    if (!k)
        return;
    // Only the payee is replaced; kind, date, title and amount stay as typed, so a customer may be
    // picked at any point of the entry.
    txtnazwa->setText(k->nazwa);
    txtulica->setText(k->ulica);
    txtkod->setText(k->kod);
    txtmiasto->setText(k->miasto);
    txtbank->setText(k->bank);
    txtkonto->setText(k->konto);
}

bool frmprzelew::WybranoKontrahenta(qint32 id)
{
    // The tag has to be set first, because PokazKontrahenta takes the id from it. Id 57 is kept as
    // the text "57" and turned back into a number there.
    txtnazwa->setProperty("Tag", QString::number(id));
    PokazKontrahenta();
    return true;
}

void frmprzelew::Command1_Click() { PokazListeKontrahentow(this, this); }

Przelew frmprzelew::przelew() const
{
    // Counterpart of pokaz: a field added to Przelew has to be handled in both. Texts are taken
    // unchanged, with no checks here.
    Przelew p;
    p.rodzaj = lstrodzaj->currentIndex();
    p.data = txtdata->text();
    p.nazwa = txtnazwa->text();
    p.ulica = txtulica->text();
    p.kod = txtkod->text();
    p.miasto = txtmiasto->text();
    p.bank = txtbank->text();
    p.konto = txtkonto->text();
    p.tytul = txtzadokument->text();
    p.wartosc = txtwartosc->text();
    return p;
}

void frmprzelew::cmdWystaw_Click()
{
    if (m_tryb == 1) {
        common::basPrint::Drukuj(u"przelew"_s, m_id);
        return;
    }
    // A missing field is named and stops the work before anything is stored; the form of the
    // amount and the date is checked after that.
    if (const QString brak = brakujacePole(przelew()); !brak.isEmpty()) {
        platform::ui::MsgBox(u"Nie podałeś - "_s + brak, platform::ui::vbInformation, u"Brak danych"_s);
        return;
    }
    if (!basSprawdz::SprawdzKwote(txtwartosc) || !basSprawdz::SprawdzDate(txtdata))
        return;
    qint32 id = 0;
    {
        // The inner block ends the busy pointer before printing starts; id is declared outside
        // because printing needs it.
        platform::ui::BusyPointer busy;
        try {
            id = zapiszPrzelew(companyDb(), przelew());
        } catch (const platform::db::DbError &e) {
            reportDbFailure(u"Przelew nie został zapisany."_s, e);
            return;
        }
    }
    // Reached only after a successful store; the failure branch returns with the fields untouched.
    // The clearing below does not reset m_id, so IdPrzelewu still gives the stored transfer.
    m_id = id;
    common::basPrint::Drukuj(u"przelew"_s, id);
    cmdanuluj_Click();
}

void frmprzelew::cmdanuluj_Click()
{
    // The kind in lstrodzaj is not reset, so the next transfer starts with the same one.
    for (QLineEdit *e : {txtnazwa, txtulica, txtkod, txtmiasto, txtbank, txtkonto, txtzadokument, txtwartosc})
        e->clear();
    // An invalid QVariant removes the dynamic property, so the previous customer's id does not
    // linger.
    txtnazwa->setProperty("Tag", QVariant());
    txtdata->setText(platform::text::formatDate(dzisiaj()));
}

bool frmprzelew::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == txtnazwa) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            Command1_Click();
            // Returning true keeps the double click from the field, which would otherwise select
            // the word under the pointer.
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so both are
            // tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Command1_Click();
                return true; // swallowed
            }
        }
    }
    return QWidget::eventFilter(obj, event);
}

} // namespace magazyn
