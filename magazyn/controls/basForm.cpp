#include "magazyn/controls/basForm.h"

#include "common/checks/FieldChecks.h"
#include "magazyn/controls/FieldText.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Mdi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace basForm {

void Klepsydra(int tryb)
{
    qint16 &licznik = g().LicznikKlepsydry;
    if (tryb == -1 && licznik > 0) {
        --licznik;
        platform::ui::StopBusy();
    } else if (tryb == 0) {
        ++licznik;
        platform::ui::StartBusy();
    }
    platform::ui::RefreshBusyPointer();
}

namespace {

bool normalState(const QWidget *w) { return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)); }

} // namespace

void PokazOkno(QWidget *forma)
{
    Klepsydra(0);
    QWidget *ramka = platform::ui::frameOf(forma);
    if (normalState(ramka)) // centred, and never left of or above the work area
        platform::ui::keepInWorkArea(forma, platform::ui::centredIn(platform::ui::workArea(forma), ramka->size()));
    if (FormaWidoczna(forma)) {
        if (ramka->windowState() & Qt::WindowMinimized) {
            ramka->showNormal();
        } else {
            ramka->raise();
            if (auto *sub = qobject_cast<QMdiSubWindow *>(ramka); sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
        }
    } else {
        forma->show();
        ramka->show();
    }
    Klepsydra(-1);
}

bool FormaWidoczna(const QWidget *forma)
{
    if (!forma)
        return false;
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(forma->parentWidget()))
        return sub->isVisible(); // a minimised child hides its inside only
    return forma->isVisible();
}

void Zaznacz(QWidget *pole)
{
    pole->setFocus(Qt::OtherFocusReason);
    QLineEdit *e = qobject_cast<QLineEdit *>(pole);
    if (auto *c = qobject_cast<QComboBox *>(pole))
        e = c->lineEdit();
    if (e)
        e->setSelection(0, int(std::min<qsizetype>(255, e->text().size())));
}

void WysrodkujNaEkranie(QWidget *forma)
{
    if (!normalState(forma) || !forma->screen())
        return;
    const QSize ekran = forma->screen()->geometry().size();
    forma->move((ekran.width() - forma->width()) / 2, (ekran.height() - forma->height()) / 2);
}

void WypelnijLata(QComboBox *lista, bool wybierz)
{
    lista->clear();
    const int biezacy = QDate::currentDate().year();
    // up to the next year, so a year list never runs out
    for (int rok = 1995; rok <= std::max(biezacy + 1, 1995); ++rok)
        lista->addItem(QString::number(rok));
    lista->setCurrentIndex(wybierz ? lista->findText(QString::number(biezacy)) : -1);
}

void WypelnijMiesiace(QComboBox *lista, bool wybierz)
{
    lista->clear();
    for (int m = 1; m <= 12; ++m)
        lista->addItem(basSprawdz::NazwaMiesiaca(m));
    lista->setCurrentIndex(wybierz ? QDate::currentDate().month() - 1 : -1);
}

QString FormatLiczby(Currency wartosc, std::optional<int> miejsc)
{
    return platform::text::formatGrouped(wartosc, std::clamp(miejsc.value_or(2), 0, 4));
}

QString FormatLiczby(double wartosc, std::optional<int> miejsc)
{
    return platform::text::formatGrouped(wartosc, std::clamp(miejsc.value_or(2), 0, 4));
}

QString KwotaTekst(const QVariant &wartosc)
{
    if (!wartosc.isValid() || wartosc.isNull())
        return {};
    if (wartosc.metaType() == QMetaType::fromType<Currency>())
        return platform::text::formatMoneyZl(wartosc.value<Currency>());
    try {
        switch (wartosc.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UInt:
            return platform::text::formatMoneyZl(Currency::fromUnits(wartosc.toLongLong()));
        case QMetaType::Double:
        case QMetaType::Float:
            return platform::text::formatMoneyZl(Currency::fromDouble(wartosc.toDouble()));
        default:
            break;
        }
    } catch (const CurrencyError &) {
        return {};
    }
    if (const auto kwota = platform::text::parseAmount(wartosc.toString()))
        return platform::text::formatMoneyZl(*kwota);
    return {};
}

Currency NaKwote(QString &tekst)
{
    tekst = trimBlanks(tekst);
    if (tekst.isEmpty())
        return {};
    tekst = basSprawdz::UsunSpacje(tekst);
    if (const auto kwota = common::readNumber(tekst))
        return *kwota;
    // the other decimal separator
    QString zamiana = tekst;
    if (const qsizetype kropka = zamiana.indexOf(u'.'); kropka >= 0)
        zamiana[kropka] = u',';
    else if (const qsizetype przecinek = zamiana.indexOf(u','); przecinek >= 0)
        zamiana[przecinek] = u'.';
    tekst = zamiana;
    return common::readNumber(zamiana).value_or(Currency());
}

} // namespace basForm

namespace basResource {

QString Napis(int numer)
{
    static const char *const napisy[] = {"&OK", "&Anuluj", "&Pomoc", "&Koniec", "&Nowa", "&Nowy", "&Zmień", "&Usuń"};
    return numer >= 1 && numer <= 8 ? QString::fromUtf8(napisy[numer - 1]) : QString();
}

namespace {

void caption(QWidget *okno, const char *nazwa, int numer)
{
    if (auto *b = okno->findChild<QAbstractButton *>(QString::fromLatin1(nazwa)))
        b->setText(Napis(numer));
}

void commonCaptions(QWidget *okno)
{
    caption(okno, "cmdok", 1);
    caption(okno, "cmdanuluj", 2);
    caption(okno, "cmdpomoc", 3);
    caption(okno, "cmdkoniec", 4);
}

} // namespace

void UstawNapisyPrzyciskow(QWidget *okno, bool nowyUsun)
{
    if (nowyUsun) {
        caption(okno, "cmdNowy", 6);
        caption(okno, "CmdUsun", 8);
    }
    caption(okno, "cmdzmien", 7);
    commonCaptions(okno);
}

void UstawNapisyTablicyPrzyciskow(QWidget *okno, bool rodzajMeski)
{
    caption(okno, "cmdco_0", rodzajMeski ? 6 : 5);
    caption(okno, "cmdco_1", 7);
    caption(okno, "cmdco_2", 8);
    commonCaptions(okno);
}

} // namespace basResource

} // namespace magazyn
