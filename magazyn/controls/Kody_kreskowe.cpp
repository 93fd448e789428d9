/*
 * Leads the user through the setup with one button whose caption is the current step. The first
 * step records keys through an application-wide event filter, the next lets the timer grow the
 * window until the input field appears, and a further click hands the typed code to porownaj_kody.
 * That fills the control-code list in Globals, after which the same timer slides the button down
 * and turns it into the save button. FazaPrzesuwania tells the timer which of its two movements is
 * running.
 */
#include "magazyn/controls/Kody_kreskowe.h"

#include "magazyn/controls/BarcodeIni.h"
#include "magazyn/controls/KeyCodes.h"
#include "magazyn/core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using platform::ui::Twip;
constexpr int FullHeight = 8655;  // the window grown
constexpr int ButtonBottom = 7440; // the button slid down
constexpr int FrameTwips = 420;   // title bar and borders round the inner area

// These captions double as the program state: Command1_Click compares the button's text with them,
// so they must stay distinct and be set only through these constants.
const QString Konfiguruj = u"Konfiguruj"_s;
const QString Przeliczanie = u"Zacznij przeliczanie ..."_s;
const QString Zapisz = u"Zapisz ustawienia ..."_s;

// " n": a number written with a blank in front.
QString blankNumber(qsizetype n) { return u" "_s + QString::number(n); }
// For 8 this gives " _pozycji : ( 8 )"; the blank before the number comes from blankNumber.
QString positions(qsizetype n) { return u" _pozycji : ("_s + blankNumber(n) + u" )"_s; }

} // namespace

Kody_kreskowe::Kody_kreskowe(const QString &programFolder, QWidget *parent) : QWidget(parent), m_folder(programFolder)
{
    setObjectName(u"Kody_kreskowe"_s);
    setWindowTitle(u"BAR CODE configurator"_s);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    // Heights and positions that the timer changes are kept in twips, so rounding to pixels does
    // not build up from step to step.
    m_heightTwips = 2235;
    setFixedSize(4080 / Twip, m_heightTwips / Twip);

    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    QFont bold(u"MS Sans Serif"_s, 10);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setStyleSheet(u"color: #C0C0C0;"_s);
    place(Label1, 240, 240, 3615, 1215);

    Command1 = new QPushButton(Konfiguruj, this);
    Command1->setObjectName(u"Command1"_s);
    place(Command1, 240, m_buttonTopTwips, 3615, 495);
    connect(Command1, &QPushButton::clicked, this, &Kody_kreskowe::Command1_Click);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    // At 2280 the field lies below the starting height of 2235, so it has no room until the window
    // has grown.
    place(Text1, 240, 2280, 3615, 285);

    const struct {
        int number, top;
        const char *caption; // empty for a value label
    } labels[] = {
        {4, 2640, "Odczytany kod"}, {2, 2880, ""}, {5, 3120, "Wprowadzony kod"}, {3, 3360, ""},
        {8, 3960, "Kod przetworzony"}, {6, 4200, ""}, {11, 4560, "Cześć kodu oznaczająca początek odczytywania"},
        {10, 4800, ""}, {9, 5040, "Część kodu oznaczająca koniec odczytywania"}, {7, 5280, ""},
        {13, 5520, "Kody znaków sterujących - wszystkich"}, {12, 5760, ""},
    };
    for (const auto &l : labels) {
        auto *label = new QLabel(QString::fromUtf8(l.caption), this);
        label->setObjectName(u"Label%1"_s.arg(l.number));
        label->setAutoFillBackground(true);
        label->setStyleSheet(*l.caption ? u"background-color: white;"_s : u"background-color: #E0E0E0;"_s);
        place(label, 240, l.top, 3615, 240);
        // Stored at its own number, so Labels[0] and Labels[1] stay null.
        Labels[l.number] = label;
    }
    for (int i = 1; i <= 4; ++i) {
        Line[i] = new QFrame(this);
        Line[i]->setObjectName(u"Line%1"_s.arg(i));
        Line[i]->setStyleSheet(u"background-color: black;"_s);
    }
    place(Line[1], 120, 120, 3840, 1);
    place(Line[2], 120, 120, 1, m_frameBottomTwips - 120);
    place(Line[3], 3960, 120, 1, m_frameBottomTwips - 120);
    place(Line[4], 120, m_frameBottomTwips, 3840, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    connect(Timer1, &QTimer::timeout, this, &Kody_kreskowe::Timer1_Timer);
    // Runs last because it hides and restyles the children created above.
    Form_Load();
}

// If the window is destroyed during a recording, the filter is taken off the application before
// the members go.
Kody_kreskowe::~Kody_kreskowe() { setReading(false); }

void Kody_kreskowe::place(QWidget *w, int left, int top, int width, int height)
{
    // The frame lines are passed as 1 twip thick, which the division can turn into 0; the lower
    // bound keeps them one pixel wide.
    w->setGeometry(left / Twip, top / Twip, std::max(1, width / Twip), std::max(1, height / Twip));
}

void Kody_kreskowe::Form_Load()
{
    Text1->hide();
    for (QLabel *l : Labels)
        if (l)
            l->hide();
    // flat buttons
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFlat(true);
    Label1->setText(u"Poniższy modul przystosuje program Dezevov do współpracy z Twoim czytnikiem kodów kreskowych. "
                    u"Postępuj według wskazówek ..."_s);
    m_read.clear();
}

void Kody_kreskowe::setReading(bool on)
{
    // Keeps installing and removing paired; m_reading tells whether the filter is on.
    if (on == m_reading)
        return;
    m_reading = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void Kody_kreskowe::Command1_Click()
{
    const QString caption = Command1->text();
    // A hidden Text1 means the window has not grown yet, so the same caption stands for two steps:
    // first grow, later compare.
    if (caption == Przeliczanie && Text1->isHidden()) {
        Label1->setText(u"Prosze wprowadzic wartosc zczytanego kodu. Znajduje sie ona pod odczytanym kodem ..."_s);
        FazaPrzesuwania = false;
        Timer1->start(1);
    } else if (caption == Konfiguruj && Text1->isHidden()) {
        Label1->setText(u"Prosze zeskanować jakikolwiek kod kreskowy ..."_s);
        // Recording goes on through the growth of the window and is ended by Timer1_Timer.
        setReading(true);
    } else if (caption == Przeliczanie && !Text1->isHidden()) {
        Label1->setText(u"Prosze wprowadzic wartosc odczytanego kodu. Znajduje sie ona pod odczytanym kodem ..."_s);
        // With an empty field only the prompt changes, and the button stays usable.
        if (!Text1->text().isEmpty()) {
            // Both controls are locked before the comparison. porownaj_kody unlocks them when it
            // refuses the code; otherwise only the button comes back, once it has slid down.
            Command1->setEnabled(false);
            Text1->setEnabled(false);
            porownaj_kody(Text1->text());
        }
    } else if (caption == Zapisz) {
        if (!saveControlCodes(barcodeIniPath(m_folder)))
            platform::ui::MsgBox(u"Nie można zapisać ustawień czytnika do pliku BARCODE.ini. "
                                 u"Ustawienia obowiązują do końca pracy programu."_s,
                                 platform::ui::vbExclamation);
        // Disabled after a failed write too, so there is one save per comparison; the list in
        // Globals stays in force either way.
        Command1->setEnabled(false);
    }
}

bool Kody_kreskowe::eventFilter(QObject *watched, QEvent *event)
{
    if (m_reading && event->type() == QEvent::KeyPress) {
        // The application filter also sees events for objects that are not widgets; for those w is
        // null and the key is not counted.
        auto *w = qobject_cast<QWidget *>(watched);
        // a key a control did not take goes on to its parents: counted once
        const bool passedUp = event == m_lastEvent && m_lastTarget && w && w != m_lastTarget && w->isAncestorOf(m_lastTarget);
        if (w && !passedUp) {
            // When a control ignores a key, Qt offers the same event object to its parent. The
            // same address on an ancestor of the last target is therefore a repeat, while the same
            // address elsewhere can be a new event in reused memory. The pointer is only compared,
            // not dereferenced.
            m_lastEvent = event;
            m_lastTarget = w;
        }
        // Only keys for this window or its children count, and a key held down counts once.
        if (w && !passedUp && (w == this || isAncestorOf(w)) && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
            if (m_read.size() >= MaxSampleKeys) {
                // a longer scan has no room: refused once, the keys read stay
                if (!m_tooLong)
                    platform::ui::MsgBox(u"Odczytany kod jest za długi (ponad %1 znaków). Konfiguracja przyjmie "
                                         u"tylko pierwsze %1 znaków."_s.arg(MaxSampleKeys),
                                         platform::ui::vbExclamation);
                m_tooLong = true;
                // Returning false still lets the key reach its control; it is just not recorded.
                return false;
            }
            // A key without a virtual-key code is recorded as 0, so it still takes a position in
            // the sample.
            const int code = virtualKey(static_cast<QKeyEvent *>(event));
            m_read.append(code);
            Labels[2]->setText(Labels[2]->text() + keyChar(code));
            Label1->setText(u"Ilość odczytanych pozycji ... "_s + blankNumber(m_read.size()));
            Command1->setText(Przeliczanie);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Kody_kreskowe::Timer1_Timer()
{
    if (!FazaPrzesuwania) {
        // From 2235 the height takes 60 steps of 100 to reach 8235, where 8235 + 420 equals 8655
        // and growth stops. The frame's lower edge moves along from 2160 to 8160. The next tick
        // opens the input field.
        if (m_heightTwips + FrameTwips < FullHeight) {
            m_heightTwips += 100;
            m_frameBottomTwips += 100;
            setFixedSize(width(), m_heightTwips / Twip);
            place(Line[2], 120, 120, 1, m_frameBottomTwips - 120);
            place(Line[3], 3960, 120, 1, m_frameBottomTwips - 120);
            place(Line[4], 120, m_frameBottomTwips, 3840, 1);
            return;
        }
        Text1->show();
        // Recording must end before the user types into Text1, or the typed characters would join
        // the sample.
        setReading(false);
        Labels[2]->setText(Labels[2]->text() + positions(m_read.size()));
        Timer1->stop();
    } else {
        // From 1560 the button needs 59 steps to pass the limit and comes to rest at 7460, below
        // the result labels, which end at 6000.
        if (m_buttonTopTwips < ButtonBottom) {
            m_buttonTopTwips += 100;
            place(Command1, 240, m_buttonTopTwips, 3615, 495);
            return;
        }
        // From here a click means saving, so the button is enabled again only together with its
        // new caption.
        Command1->setText(Zapisz);
        Command1->setEnabled(true);
        FazaPrzesuwania = false;
        Timer1->stop();
    }
}

void Kody_kreskowe::porownaj_kody(const QString &reczny)
{
    const ScanAnalysis r = analyseScan(m_read, reczny);
    // Counted before anything is shown or stored, so a refused code leaves the list in Globals
    // untouched.
    const QList<int> codes = r.controlCodes();
    if (codes.size() > MaxControlCodes) {
        // the list has room for 20: nothing changes, the typed code can be corrected
        platform::ui::MsgBox(u"Znaleziono %1 znaków sterujących, a czytnik może mieć najwyżej %2. "
                             u"Sprawdź wprowadzony kod."_s.arg(codes.size()).arg(MaxControlCodes),
                             platform::ui::vbExclamation);
        Command1->setEnabled(true);
        Text1->setEnabled(true);
        return;
    }
    for (int i = 2; i <= 13; ++i)
        Labels[i]->show();
    Labels[3]->setText(reczny + positions(reczny.size()));
    QString start, end, all;
    for (int c : r.startCodes)
        start += keyChar(c);
    for (int c : r.endCodes)
        end += keyChar(c);
    Globals &s = g();
    // Clears what a longer earlier list would otherwise leave behind the new entries.
    s.KodySterujace.fill(0);
    for (int k = 0; k < codes.size(); ++k) {
        // Entries start at 1 and slot 0 stays 0, so the array needs one slot more than
        // MaxControlCodes. Codes 16 and 13 fill slots 1 and 2 with a count of 2.
        s.KodySterujace[k + 1] = qint16(codes.at(k));
        all += blankNumber(codes.at(k)) + u' ';
    }
    s.IloscSterujacych = qint16(codes.size());
    Labels[6]->setText(r.codeChars + positions(r.codeChars.size()));
    Labels[10]->setText(start + positions(start.size()));
    Labels[7]->setText(end + positions(end.size()));
    Labels[12]->setText(all);
    // Set before the timer starts, so that the first tick slides the button instead of checking
    // the window's height.
    FazaPrzesuwania = true;
    Timer1->start(1);
}

} // namespace magazyn
