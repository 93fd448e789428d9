/*
 * Places, shows and remembers windows, and turns amounts and dates into text and back. Sizes are
 * passed and stored in twips and divided into pixels just before a window is resized or moved. The
 * window area, the program's name and the busy count come from the shared procedures(). Most
 * window functions work on the frame that Ramka gives, so that one path serves a child of the MDI
 * area and a window of its own.
 */
#include "common/procedures/basForm.h"
#include "common/procedures/SentenceAmount.h"

#include "platform/ui/Mdi.h"

#include "common/checks/FieldChecks.h"
#include "common/procedures/ProcedureState.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using platform::ui::TwipsPerPixel;

namespace common {

// what() holds the message in UTF-8, so it has to be read back as UTF-8 to keep Polish letters.
ConversionError::ConversionError(const QString &text)
    : std::runtime_error("'" + text.toStdString() + "' nie jest kwotą."), m_text(text)
{
}

void Forma::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_zaladowana)
        return;
    // Set before anything else, because the show() below can bring a second showEvent; that one
    // returns above, and Form_Load runs once.
    m_zaladowana = true;
    if (m_bezMaksymalizacji) {
        QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        // A form placed inside another widget, neither a window nor an MDI child, keeps its flags.
        if (frame->isWindow() || frame != this) {
            frame->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
            if (frame == this)
                show(); // a window of its own is hidden by the change of its flags
        }
    }
    Form_Load();
}

namespace basForm {

QWidget *Ramka(QWidget *forma) { return platform::ui::frameOf(forma); }

bool StanNormalny(const QWidget *okno)
{
    return !(okno->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

QString DataTekst(const QDate &data) { return platform::text::formatDate(data); }

QString KwotaWZdaniu(Currency kwota)
{
    // Passed as a Currency, the amount takes the first branch of KwotaTekst and is never read back
    // from text.
    return KwotaTekst(QVariant::fromValue(kwota)).replace(u' ', QChar(0x00A0));
}

// For display only: with the hard blanks and joiners in it the text no longer equals the stored
// number and must not be used to look a document up.
QString NumerWZdaniu(const QString &numer)
{
    QString wynik = numer;
    wynik.replace(u' ', QChar(0x00A0));
    wynik.replace(u"/"_s, u"/"_s + QChar(0x2060)); // a word joiner: no break after the slash
    return wynik;
}

// Tries the value as a Currency, then as a number, and last as text to be parsed. What is Null or
// cannot be read as an amount gives an empty text, not an error.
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

// Changes the caller's text too: " 1 234 " is left as "1234", also when the reading then fails and
// throws. A blank text is tested first, so that an empty box means a zero amount.
Currency NaKwote(QString &tekst)
{
    tekst = trimBlanks(tekst);
    if (tekst.isEmpty())
        return {};
    tekst = basSprawdz::UsunSpacje(tekst);
    if (const auto kwota = readNumber(tekst))
        return *kwota;
    throw ConversionError(tekst);
}

// Adds to the list without clearing it. For a day in 2026 it adds 1995 to 2027, 33 entries, and
// chooses 2026; for a year before 1995 only 1995 is added, and an otherwise empty list has nothing
// chosen.
void WypelnijLata(QComboBox *lista, QDate dzis)
{
    const int biezacy = dzis.year();
    // up to the next year, so that a year list never runs out
    for (int rok = 1995; rok <= std::max(biezacy + 1, 1995); ++rok)
        lista->addItem(QString::number(rok));
    lista->setCurrentIndex(lista->findText(QString::number(biezacy)));
}

void WypelnijMiesiace(QComboBox *lista, bool wszystkie, QDate dzis)
{
    // Entries already in the list shift the months: with one before them, March is at 1 + 3 - 1 =
    // 3.
    const int start = lista->count();
    for (int m = 1; m <= 12; ++m)
        lista->addItem(basSprawdz::NazwaMiesiaca(m));
    if (wszystkie)
        lista->addItem(u"-Wszystkie-"_s);
    lista->setCurrentIndex(start + dzis.month() - 1);
}

void UstawForme(QWidget *forma, int szerokosc, int wysokosc)
{
    Klepsydra(0);
    QWidget *ramka = Ramka(forma);
    ramka->resize(szerokosc / TwipsPerPixel, wysokosc / TwipsPerPixel);
    // the sizes were taken with a lower title bar: the frame grows to hold every control shown,
    // so the lowest buttons are not cut
    const QMargins wokol = ramka != forma ? ramka->contentsMargins() : QMargins();
    // Hidden children do not count here, so controls must be shown or hidden before this call for
    // the frame to fit them.
    const QRect tresc = forma->childrenRect();
    // QRect::right() is the last pixel inside, hence the + 1: controls ending at 399 need a width
    // of 400. The frame only grows here.
    ramka->resize(ramka->size().expandedTo(QSize(tresc.right() + 1, tresc.bottom() + 1).grownBy(wokol)));
    // The form's own MDI area comes first, then the program's, then the parent widget. With none
    // of them the form keeps its position.
    QSize obszar;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ramka); sub && sub->mdiArea())
        obszar = sub->mdiArea()->viewport()->size();
    else if (procedures().ObszarOkien)
        obszar = procedures().ObszarOkien->viewport()->size();
    else if (ramka->parentWidget())
        obszar = ramka->parentWidget()->size();
    else
        return;
    // centred, and never left of or above the area
    ramka->move(std::max(0, (obszar.width() - ramka->width()) / 2), std::max(0, (obszar.height() - ramka->height()) / 2));
    platform::ui::keepInWorkArea(forma); // a window larger than the area made smaller
}

// Negative when the window is the larger: 800 and 1000 give -100, which UstawOkno turns into 0.
int PolozenieOkna(int obszar, int okno) { return (obszar - okno) / 2; }

// A minimised or maximised window is left alone. Without `szerokosc` the present size stays and
// `wysokosc` is not looked at; the window is then only centred.
void UstawOkno(QWidget *okno, std::optional<int> szerokosc, std::optional<int> wysokosc)
{
    if (!StanNormalny(okno))
        return;
    QWidget *ramka = Ramka(okno);
    if (szerokosc)
        ramka->resize(*szerokosc / TwipsPerPixel, wysokosc.value_or(0) / TwipsPerPixel);
    QSize obszar;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ramka); sub && sub->mdiArea())
        obszar = sub->mdiArea()->viewport()->size();
    else if (procedures().ObszarOkien)
        obszar = procedures().ObszarOkien->viewport()->size();
    else
        return;
    const int lewa = PolozenieOkna(obszar.width() * TwipsPerPixel, ramka->width() * TwipsPerPixel);
    const int gora = PolozenieOkna(obszar.height() * TwipsPerPixel, ramka->height() * TwipsPerPixel);
    ramka->move(std::max(0, lewa / TwipsPerPixel), std::max(0, gora / TwipsPerPixel));
    platform::ui::keepInWorkArea(okno);
}

void WysrodkujNaEkranie(QWidget *forma)
{
    if (!StanNormalny(forma) || !forma->screen())
        return;
    const QSize ekran = forma->screen()->geometry().size();
    forma->move((ekran.width() - forma->width()) / 2, (ekran.height() - forma->height()) / 2);
}

bool FormaWidoczna(const QWidget *forma)
{
    if (!forma)
        return false;
    if (const auto *sub = qobject_cast<const QMdiSubWindow *>(forma->parentWidget()))
        return sub->isVisible(); // a minimised child hides its inside only
    return forma->isVisible();
}

void ZapiszPolozenie(QWidget *okno)
{
    const QString app = procedures().Aplikacja;
    const auto save = [&](const QString &key, int value) {
        platform::settings::SaveSetting(app, u"Load"_s, key, QString::number(value));
    };
    // Nothing is written for a minimised window, so the position saved before it stays.
    if (okno->isMinimized())
        return;
    if (okno->isMaximized()) {
        // Only the state is stored, and the last normal position stays beside it: OdtworzPolozenie
        // needs all five values, also for a maximised window.
        save(u"WinState"_s, 2);
        return;
    }
    // The whole frame, title bar included; OdtworzPolozenie takes the margins off again, and the
    // two must agree or the window would grow or shrink with each start.
    const QRect r = okno->frameGeometry();
    save(u"Left"_s, r.left() * TwipsPerPixel);
    save(u"Top"_s, r.top() * TwipsPerPixel);
    save(u"Width"_s, r.width() * TwipsPerPixel);
    save(u"Height"_s, r.height() * TwipsPerPixel);
    save(u"WinState"_s, 0);
}

// A side too long is cut to the screen, and a window reaching past the right or lower edge goes to
// 0, not just back by the excess. On a width of 1000, left 600 with width 500 ends at 1100, so
// left becomes 0 and the width stays.
QRect DopasujDoEkranu(const QRect &zapisane, const QSize &ekran)
{
    QRect r = zapisane;
    if (r.width() > ekran.width())
        r = QRect(0, r.top(), ekran.width(), r.height());
    if (r.height() > ekran.height())
        r = QRect(r.left(), 0, r.width(), ekran.height());
    if (r.left() + r.width() > ekran.width())
        r.moveLeft(0);
    if (r.top() + r.height() > ekran.height())
        r.moveTop(0);
    return r;
}

void OdtworzPolozenie(QWidget *okno)
{
    const QString app = procedures().Aplikacja;
    const auto read = [&](const QString &key, bool &ok) {
        bool number = false;
        const int v = platform::settings::GetSetting(app, u"Load"_s, key).trimmed().toInt(&number);
        // One missing or non-numeric value turns `ok` off for good, and the window is then left as
        // it is.
        ok = ok && number;
        return v;
    };
    bool ok = true;
    const QRect stored(read(u"Left"_s, ok), read(u"Top"_s, ok), read(u"Width"_s, ok), read(u"Height"_s, ok));
    const int state = read(u"WinState"_s, ok);
    // State 1 is accepted too and restored as a normal window.
    if (!ok || state < 0 || state > 2)
        return;
    QSize screen(0, 0);
    // Turned into twips, the unit of the stored rectangle it is compared with.
    if (const QScreen *s = okno->screen())
        screen = s->availableGeometry().size() * TwipsPerPixel;
    const QRect r = DopasujDoEkranu(stored, screen);
    if (state != 2)
        okno->showNormal();
    // the frame, title bar and borders included, as it was stored
    const QRect ramka(r.left() / TwipsPerPixel, r.top() / TwipsPerPixel, r.width() / TwipsPerPixel,
                      r.height() / TwipsPerPixel);
    // setGeometry sets the inside of the window without its frame, so the margins come off first.
    okno->setGeometry(ramka.marginsRemoved(platform::ui::windowFrameMargins(okno)));
    if (state == 2)
        platform::ui::showMaximisedOnScreen(okno);
}

// 0 adds a busy level and -1 takes one off; other values only refresh the pointer. Calls nest:
// after 0, 0, -1 the count is 1. A -1 at zero does not reach StopBusy, so the count stays at or
// above zero.
void Klepsydra(int tryb, qint16 &licznik)
{
    if (tryb == -1 && licznik > 0) {
        --licznik;
        platform::ui::StopBusy();
    } else if (tryb == 0) {
        ++licznik;
        platform::ui::StartBusy();
    }
    platform::ui::RefreshBusyPointer();
}

void Klepsydra(int tryb) { Klepsydra(tryb, procedures().LicznikKlepsydry); }

// Returns the frame to work with. A form already in a child window is not wrapped again, and
// without an MDI area the form stays a window of its own.
QWidget *WstawOkno(QWidget *forma)
{
    QMdiArea *area = procedures().ObszarOkien;
    if (!area || qobject_cast<QMdiSubWindow *>(forma->parentWidget()))
        return Ramka(forma);
    QMdiSubWindow *sub = platform::ui::addChild(area, forma);
    platform::ui::keepFixedSizeNormal(sub);
    return sub;
}

void PokazForme(QWidget *forma, bool zamknijInne)
{
    // Each way out below must lower this count again, or the pointer would stay busy.
    Klepsydra(0);
    if (zamknijInne && procedures().JednoOkno && procedures().ZamknijWszystkie)
        procedures().ZamknijWszystkie();
    QWidget *ramka = Ramka(forma);
    // Asked after the others were closed, as that may have hidden this form too. A form on view is
    // only brought to the front, with its size and place untouched.
    if (FormaWidoczna(forma) && !ramka->isMinimized()) {
        ramka->raise();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(ramka); sub && sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        Klepsydra(-1);
        return;
    }
    if (ramka->isMinimized())
        ramka->showNormal();
    // The form can be hidden inside its frame on its own, so both are shown.
    forma->show();
    ramka->show();
    platform::ui::keepInWorkArea(forma);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ramka); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    Klepsydra(-1);
}

void OdmowaPola(QWidget *pole, const QString &tekst, int flagi, const QString &tytul)
{
    if (pole)
        Zaznacz(pole); // before the box: the window gives the focus back to it when the box goes
    platform::ui::MsgBox(tekst, flagi, tytul);
}

// A tab page's parent is the stack inside the QTabWidget, so the tab control is sought two levels
// up, and indexOf confirms that `w` is one of its pages.
void Zaznacz(QWidget *pole)
{
    // a field on a tab page not shown: its page first, in every tab control it lies in
    for (QWidget *w = pole; w; w = w->parentWidget())
        if (auto *zakladki = w->parentWidget() ? qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()) : nullptr;
            zakladki && zakladki->indexOf(w) >= 0)
            zakladki->setCurrentWidget(w);
    pole->setFocus(Qt::OtherFocusReason);
    QLineEdit *e = qobject_cast<QLineEdit *>(pole);
    // A list that cannot be typed into has no line edit and gets the focus alone.
    if (auto *c = qobject_cast<QComboBox *>(pole))
        e = c->lineEdit();
    if (e)
        e->setSelection(0, int(std::min<qsizetype>(255, e->text().size())));
}

// The selection waits for the event being handled to finish, so that a mouse click that brought
// the focus does not undo it by placing the cursor. By then the focus may have moved on, so it is
// asked again; a field destroyed meanwhile is not called.
void ZaznaczPoWejsciu(QLineEdit *pole)
{
    QMetaObject::invokeMethod(
        pole,
        [pole] {
            if (pole->hasFocus())
                pole->selectAll();
        },
        Qt::QueuedConnection);
}

} // namespace basForm

} // namespace common
