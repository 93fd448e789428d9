/*
 * Keeps a hand-editable list of amounts and prints it with its total. m_kwoty holds the amounts
 * and lstkwoty shows them, row for row; an edit must change both at the same index and then call
 * PoliczRazem. Choosing an account or passing the check of the day reloads the list from the
 * register and drops the hand edits. Printing passes a snapshot of the window to the print module.
 */
#include "przelewy/transfers/frmZbiorowka.h"

#include "common/print/FormsEntry.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Rejestr.h"
#include "przelewy/transfers/Wydruki.h"
#include "przelewy/transfers/basPrzelewy.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::twRect;

namespace przelewy {

namespace {

const QString TytulZbiorowki = u"Zbiorówka"_s;

// A click into the day box checks it, as leaving it does.
class KlikDaty : public QObject {
public:
    // The filter is a child of the object passed as rodzic, here the day box itself, so it is
    // destroyed with it.
    KlikDaty(QObject *rodzic, std::function<void()> akcja) : QObject(rodzic), m_akcja(std::move(akcja)) { }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The action runs before the box handles the release; the base filter then returns false,
        // so the click still reaches the box.
        if (e->type() == QEvent::MouseButtonRelease)
            m_akcja();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_akcja;
};

// A text that parses as no date gives a null QDate instead of an error.
QDate dzienZPola(const QLineEdit *pole)
{
    return platform::text::parseDate(pole->text().trimmed()).value_or(QDate());
}

} // namespace

frmZbiorowka::frmZbiorowka(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmZbiorowka"_s);
    setWindowTitle(TytulZbiorowki);
    bezMaksymalizacji();

    auto *podpis = new QLabel(u"Bank/konto:"_s, this);
    podpis->setGeometry(twRect(120, 150, 1100, 255));
    lstbank = make<QComboBox>(this, "lstbank");
    lstbank->setGeometry(twRect(1260, 120, 3800, 315));
    lblbankkonto = make<QLabel>(this, "lblbankkonto");
    lblbankkonto->setGeometry(twRect(1260, 510, 3800, 315));
    lblbankkonto->setFrameShape(QFrame::Panel);
    lblbankkonto->setFrameShadow(QFrame::Sunken);

    auto *ramka = new QGroupBox(u"Kwoty z przelewów z dnia:"_s, this);
    ramka->setObjectName(u"fraKwoty"_s);
    ramka->setGeometry(twRect(120, 960, 4940, 4680));
    txtData = make<QLineEdit>(ramka, "txtData");
    txtData->setGeometry(twRect(2760, 0, 1200, 300)); // on the frame's caption line
    txtData->setMaxLength(10);
    lstkwoty = make<QListWidget>(ramka, "lstkwoty");
    lstkwoty->setGeometry(twRect(120, 360, 3000, 3720));
    const auto przyciskRamki = [ramka](const char *nazwa, int y, const QString &napis = QString()) {
        auto *b = make<QPushButton>(ramka, nazwa, napis);
        b->setGeometry(twRect(3300, y, 1500, 375));
        return b;
    };
    cmdnowa = przyciskRamki("cmdnowa", 360, u"&Nowa"_s);
    cmdzmien = przyciskRamki("cmdzmien", 810);
    cmdusun = przyciskRamki("cmdusun", 1260);
    cmdZeruj = przyciskRamki("cmdZeruj", 1710, u"Zeruj listę"_s);
    txtrazem = make<QLabel>(ramka, "txtrazem", u"Razem"_s);
    txtrazem->setGeometry(twRect(120, 4230, 800, 255));
    lblrazem = make<QLabel>(ramka, "lblrazem");
    lblrazem->setGeometry(twRect(1000, 4200, 2120, 315));
    lblrazem->setFrameShape(QFrame::Panel);
    lblrazem->setFrameShadow(QFrame::Sunken);
    lblrazem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A label paints its Window colour only with autoFillBackground on; without it the white set
    // below would not show.
    lblrazem->setAutoFillBackground(true);
    QPalette bialy = lblrazem->palette();
    bialy.setColor(QPalette::Window, Qt::white);
    lblrazem->setPalette(bialy);

    const auto przycisk = [this](const char *nazwa, int y, const QString &napis = QString()) {
        auto *b = make<QPushButton>(this, nazwa, napis);
        b->setGeometry(twRect(5280, y, 1500, 375));
        return b;
    };
    cmdwystaw = przycisk("cmdwystaw", 120, u"&Wystaw"_s);
    cmdpomoc = przycisk("cmdpomoc", 4770);
    cmdkoniec = przycisk("cmdkoniec", 5220);
    common::basResource::UstawNapisyPrzyciskow(this, true);

    // activated fires only for a choice by the user, so filling the box in code reloads nothing by
    // itself.
    connect(lstbank, &QComboBox::activated, this, [this] { lstbank_Click(); });
    common::przyWyjsciu(txtData, [this] { txtData_Sprawdz(); });
    txtData->installEventFilter(new KlikDaty(txtData, [this] { txtData_Sprawdz(); }));
    connect(cmdnowa, &QPushButton::clicked, this, [this] { cmdnowa_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmdZeruj, &QPushButton::clicked, this, [this] { cmdZeruj_Click(); });
    connect(cmdwystaw, &QPushButton::clicked, this, [this] { cmdwystaw_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { common::basMsg::Pomoc(this, u"zbiorowka"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });

    // An invalid DataRobocza falls back to today, so the box starts with a real date.
    const QDate dzien = g().DataRobocza.isValid() ? g().DataRobocza : QDate::currentDate();
    txtData->setText(common::basForm::DataTekst(dzien));
    basPrzelewy::FillBanki(lstbank, false);
    // Called by hand for the first account, after txtData and lstbank are filled, because the load
    // reads both.
    lstbank_Click();
}

void frmZbiorowka::Form_Load()
{
    common::basForm::UstawForme(this, 6945, 5865);
    common::basForm::Klepsydra(-1);
}

void frmZbiorowka::lstbank_Click()
{
    basPrzelewy::PokazKontoBanku(lblbankkonto, basPrzelewy::NumerBanku(lstbank));
    WczytajKwoty();
}

// Only the result -1 of SprawdzDate reloads; with any other the rows stay as they are.
void frmZbiorowka::txtData_Sprawdz()
{
    if (common::basSprawdz::SprawdzDate(txtData) == -1)
        WczytajKwoty();
}

void frmZbiorowka::WczytajKwoty()
{
    platform::ui::BusyPointer busy;
    // Emptied before the query, so a missing database or a failed read leaves an empty list and
    // not the amounts of another account or day.
    m_kwoty.clear();
    try {
        if (g().BazaDanych)
            m_kwoty = Rejestr::KwotyDnia(*g().BazaDanych, basPrzelewy::NumerBanku(lstbank), dzienZPola(txtData));
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
    }
    // Runs after a failure too, keeping the widget in step with m_kwoty.
    UstawWiersze();
}

// Rebuilds the widget so that row i shows m_kwoty[i], the match that the other methods index by.
void frmZbiorowka::UstawWiersze()
{
    lstkwoty->clear();
    for (const Currency &k : m_kwoty)
        lstkwoty->addItem(common::basForm::KwotaTekst(QVariant::fromValue(k)));
    PoliczRazem();
}

// Sums the stored amounts, not the formatted texts of the rows.
void frmZbiorowka::PoliczRazem()
{
    lblrazem->setText(common::basForm::KwotaTekst(QVariant::fromValue(Rejestr::Razem(m_kwoty))));
}

std::optional<Currency> frmZbiorowka::PodajKwote(const QString &pytanie, const QString &domyslna)
{
    for (;;) {
        QString odp = platform::ui::InputBox(pytanie, TytulZbiorowki, domyslna);
        if (odp.isEmpty())
            return std::nullopt;
        try {
            // An exception from NaKwote or KwotaWiersza means the answer is no amount; the loop
            // then asks again, offering domyslna and not the rejected text.
            return Rejestr::KwotaWiersza(common::basForm::NaKwote(odp));
        } catch (const std::exception &) {
            MsgBox(u"To nie jest kwota"_s, platform::ui::vbExclamation, TytulZbiorowki);
        }
    }
}

void frmZbiorowka::cmdnowa_Click()
{
    const std::optional<Currency> k = PodajKwote(u"Podaj nową kwotę"_s, QString());
    if (!k)
        return;
    // Appended to the list and to the widget alike, so the new last index is the same in both.
    m_kwoty << *k;
    lstkwoty->addItem(common::basForm::KwotaTekst(QVariant::fromValue(*k)));
    PoliczRazem();
}

// Checked against m_kwoty as well as for -1, so a caller may use the result as an index into both
// the amounts and the widget.
int frmZbiorowka::BiezacyWiersz() const
{
    const int i = lstkwoty->currentRow();
    if (i < 0 || i >= m_kwoty.size()) {
        platform::ui::Beep();
        return -1;
    }
    return i;
}

void frmZbiorowka::cmdzmien_Click()
{
    const int i = BiezacyWiersz();
    if (i < 0)
        return;
    // The row's shown text is the default answer, so confirming it unchanged parses that text back
    // into an amount.
    const std::optional<Currency> k = PodajKwote(u"Podaj nową wartość kwoty"_s, lstkwoty->item(i)->text());
    if (!k)
        return;
    m_kwoty[i] = *k;
    lstkwoty->item(i)->setText(common::basForm::KwotaTekst(QVariant::fromValue(*k)));
    PoliczRazem();
}

void frmZbiorowka::cmdusun_Click()
{
    const int i = BiezacyWiersz();
    if (i < 0)
        return;
    if (MsgBox(common::basResource::LoadResString(56) + lstkwoty->item(i)->text(),
               platform::ui::vbQuestion | platform::ui::vbYesNo, TytulZbiorowki)
        != platform::ui::vbYes)
        return;
    m_kwoty.removeAt(i);
    // takeItem hands the item over to the caller, so it must be deleted here or it leaks.
    delete lstkwoty->takeItem(i);
    PoliczRazem();
}

// Clears at once without asking; the register keeps its transfers, and WczytajKwoty brings them
// back.
void frmZbiorowka::cmdZeruj_Click()
{
    m_kwoty.clear();
    UstawWiersze();
}

void frmZbiorowka::cmdwystaw_Click()
{
    if (m_kwoty.isEmpty()) {
        platform::ui::Beep();
        return;
    }
    // The print gets its own copy of the amounts, so editing the list afterwards does not change
    // what was handed over.
    auto dane = std::make_shared<Zbiorowka>();
    dane->bank = basPrzelewy::NazwaBanku(lstbank);
    dane->konto = lblbankkonto->text();
    dane->dzien = dzienZPola(txtData);
    dane->kwoty = m_kwoty;
    dane->razem = Rejestr::Razem(m_kwoty);
    common::forms::basPrint::Drukuj(u"zbiorowka"_s, 0, common::forms::basPrint::Pionowo,
                                    common::forms::basPrint::NaDrukarke, false, dane);
}

} // namespace przelewy
