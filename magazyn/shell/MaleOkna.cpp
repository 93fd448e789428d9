/*
 * Builds four small windows in code: program information, support contact, a note and tips. The
 * first two only show labels and an OK button. The note window reads and writes one row of the
 * table notki, and its check box saves a parameter by itself. The tips window loads all lines once
 * and switches between a single tip and the list of titles; which of the two is hidden decides
 * what its main button does. Closing from a button goes through zamknij, so that a surrounding MDI
 * frame closes as well.
 */
#include "magazyn/shell/MaleOkna.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/shell/Porady.h"
#include "magazyn/shell/Program.h"
#include "platform/db/Database.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

using platform::ui::TwipsPerPixel;
constexpr int DlugoscNotatki = 200;

// Whole-number division: at 15 twips per pixel, 5865 by 3990 becomes 391 by 266.
QSize twips(int w, int h) { return {w / TwipsPerPixel, h / TwipsPerPixel}; }

QPushButton *przycisk(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Closes the window, or the MDI frame around it.
void zamknij(QWidget *okno) { okno->parentWidget() ? okno->parentWidget()->close() : okno->close(); }

// The default "&OK" button at the bottom right, closing the window.
QPushButton *przyciskOK(QWidget *okno, QVBoxLayout *layout)
{
    // The stretch takes up the free height and so pushes the button to the bottom edge.
    layout->addStretch();
    QPushButton *ok = przycisk(okno, u"cmdok"_s, u"&OK"_s);
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The window is the context object, so the connection ends with it and the lambda never sees a
    // deleted window.
    QObject::connect(ok, &QPushButton::clicked, okno, [okno] { zamknij(okno); });
    return ok;
}

QLabel *etykieta(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

} // namespace

// ---- frmo --------------------------------------------------------------------------------

frmo::frmo(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmo"_s);
    setWindowTitle(u"Dezevov "_s);
    resize(twips(5865, 3990));
    auto *layout = new QVBoxLayout(this);
    lblNazwa = etykieta(this, u"lblNazwa"_s, Program::NazwaProgramu());
    QFont big = lblNazwa->font();
    big.setPointSize(24);
    big.setBold(true);
    lblNazwa->setFont(big);
    lblwersja = etykieta(this, u"lblwersja"_s, u"wersja "_s + Program::Wersja());
    layout->addWidget(lblNazwa);
    layout->addWidget(lblwersja);
    layout->addWidget(etykieta(this, u"lblOpis"_s, u"Program magazynowo-sprzedażowy."_s));
    cmdok = przyciskOK(this, layout);
}

// ---- frmhotline ----------------------------------------------------------------------------

frmhotline::frmhotline(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmhotline"_s);
    setWindowTitle(u"Gorąca linia"_s);
    resize(twips(8565, 3555));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(etykieta(this, u"lblDostawca"_s, u"Dostawca programu: zob. dokumentacja dostarczona z programem."_s));
    layout->addWidget(etykieta(this, u"lblUwaga"_s, u"Uwaga:"_s));
    layout->addWidget(etykieta(this, u"lblUwagaTekst"_s,
                               u"Pamiętaj w razie problemów zawsze najpierw kliknij przycisk 'Pomoc' - dostępny w "
                               "każdym okienku. Znajdują sie tam wszystkie informacje na temat aktualnie wykonywanej "
                               "operacji."_s));
    cmdok = przyciskOK(this, layout);
}

// ---- frmnotatki ----------------------------------------------------------------------------

frmnotatki::frmnotatki(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"frmnotatki"_s);
    setWindowTitle(u"Przypominacz / Notatki"_s);
    // The window is still hidden, so Qt holds the resize event back until it is shown; by then
    // tekst, which resizeEvent uses, has been created.
    resize(twips(6645, 3480));
    auto *panel = new QWidget(this);
    panel->setGeometry(0, 0, width(), 600 / TwipsPerPixel);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 4);
    cmdZapisz = przycisk(panel, u"cmdZapisz"_s, u"Zapi&sz"_s);
    cmdPomoc = przycisk(panel, u"cmdPomoc"_s, u"&Pomoc"_s);
    cmdZamknij = przycisk(panel, u"cmdZamknij"_s, u"&Zamknij"_s);
    chkpokazywac = new QCheckBox(u"Pokazywać przy starcie"_s, panel);
    chkpokazywac->setObjectName(u"chkpokazywac"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdZapisz, cmdPomoc, cmdZamknij, chkpokazywac})
        row->addWidget(w);
    // The editor is in no layout; resizeEvent places it below the button panel.
    tekst = new QPlainTextEdit(this);
    tekst->setObjectName(u"tekst"_s);
    tekst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Without an open database the window still opens, with an empty note.
    if (g().BazaDanych) {
        // The row with the lowest ID is the note. Zapisz picks its row by the same order, so the
        // text shown here is the one it overwrites.
        auto rs = g().BazaDanych->query(u"SELECT TEKST FROM notki ORDER BY ID LIMIT 1"_s);
        if (!rs.eof())
            tekst->setPlainText(Module1::BezNull(rs.value(0)));
    }
    chkpokazywac->setChecked(basMain::GetParametr(u"notatki"_s).toBool());
    // clicked, unlike toggled, is not emitted by setChecked, so only the user's own change is
    // written. It is saved at once, without "Zapisz".
    connect(chkpokazywac, &QCheckBox::clicked, this, [this](bool on) {
        if (!basMain::SetParametr(u"notatki"_s, on))
            MsgBox(u"Nie udało się zapisać ustawienia."_s, platform::ui::vbExclamation, u"Notatka"_s);
    });
    connect(cmdZapisz, &QPushButton::clicked, this, [this] { Zapisz(); });
    connect(cmdPomoc, &QPushButton::clicked, this, [this] { basMagazyn::PokazPomoc(this, QString()); });
    connect(cmdZamknij, &QPushButton::clicked, this, [this] { zamknij(this); });
}

bool frmnotatki::Zapisz()
{
    QString text = tekst->toPlainText();
    // Too long a text is announced and then stored shortened: of 230 characters the first 200 go
    // to the table. Only the copy is cut, so the editor keeps the whole text.
    if (text.size() > DlugoscNotatki) {
        MsgBox(u"Tekst notatki może mieć tylko 200 znaków"_s, platform::ui::vbOKOnly, u"Notatka"_s);
        text.truncate(DlugoscNotatki);
    }
    try {
        auto &db = *g().BazaDanych;
        const QVariant id = db.scalar(u"SELECT ID FROM notki ORDER BY ID LIMIT 1"_s);
        // An invalid id is taken to mean that the table has no row yet. The first save inserts one
        // and later saves update it, so saving here does not pile up notes.
        if (id.isValid())
            db.update(u"notki"_s, u"ID"_s, id, {{u"TEKST"_s, text}});
        else
            db.insert(u"notki"_s, {{u"TEKST"_s, text}});
        return true;
    } catch (const platform::db::DbError &e) {
        MsgBox(u"Nie udało się zapisać notatki.\r\n%1"_s.arg(e.text()), platform::ui::vbCritical, u"Notatka"_s);
        return false;
    }
}

void frmnotatki::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A minimized window has no useful size, so the editor keeps its last geometry.
    if (isMinimized())
        return;
    // qMax keeps the height from going below zero when the window is lower than the strip set
    // aside for the buttons.
    tekst->setGeometry(0, 600 / TwipsPerPixel, width(), qMax(0, height() - 580 / TwipsPerPixel));
}

// ---- frmporady ----------------------------------------------------------------------------

frmporady::frmporady(QWidget *parent) : QWidget(parent)
{
    // Lives to the end of the constructor and so spans the reading of the tips.
    platform::ui::BusyPointer busy;
    setObjectName(u"frmporady"_s);
    setWindowTitle(u"Porady dnia"_s);
    resize(twips(6150, 3090));
    auto *layout = new QVBoxLayout(this);
    picporada = new QWidget(this);
    picporada->setObjectName(u"picporada"_s);
    picporada->setAutoFillBackground(true);
    QPalette white = picporada->palette();
    white.setColor(QPalette::Window, Qt::white);
    picporada->setPalette(white);
    auto *tip = new QVBoxLayout(picporada);
    txtporada = new QTextEdit(picporada);
    txtporada->setObjectName(u"txtporada"_s);
    txtporada->setReadOnly(true);
    txtporada->setFrameShape(QFrame::NoFrame);
    tip->addWidget(txtporada);
    listaporad = new QListWidget(this);
    listaporad->setObjectName(u"listaporad"_s);
    // Hidden explicitly because cmdnext_Click asks isHidden() to learn which page is on.
    // isVisible() would not do, as it is also false while the window itself is not shown.
    listaporad->hide();
    // The tip and the list have equal stretch but are shown in turn, so whichever is on gets the
    // whole space.
    layout->addWidget(picporada, 1);
    layout->addWidget(listaporad, 1);
    auto *row = new QHBoxLayout;
    cmdnext = przycisk(this, u"cmdnext"_s, u"&Następna"_s);
    cmdnext->setDefault(true);
    cmdwiecej = przycisk(this, u"cmdwiecej"_s, u"&Więcej porad"_s);
    cmdkoniec = przycisk(this, u"cmdkoniec"_s, u"&Koniec"_s);
    row->addWidget(cmdnext);
    row->addWidget(cmdwiecej);
    row->addWidget(cmdkoniec);
    layout->addLayout(row);
    chkniepokazuj = new QCheckBox(u"Nie pokazuj więcej porad przy starcie programu."_s, this);
    chkniepokazuj->setObjectName(u"chkniepokazuj"_s);
    layout->addWidget(chkniepokazuj);

    connect(cmdnext, &QPushButton::clicked, this, [this] { cmdnext_Click(); });
    connect(cmdwiecej, &QPushButton::clicked, this, [this] { cmdwiecej_Click(); });
    // The list is showing at this moment, so cmdnext_Click opens the tip that was double-clicked.
    connect(listaporad, &QListWidget::itemDoubleClicked, this, [this] { cmdnext_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { zamknij(this); });

    // The lines must be loaded before PokazPorade, which counts the tips in them to draw one.
    m_linie = Porady::Wczytaj(g().KatalogAplikacji);
    PokazPorade();
    // The stored switch means "show", the check box "do not show", hence the negation here and
    // again in closeEvent.
    chkniepokazuj->setChecked(!Program::Przelacznik(u"show_porady"_s));
}

void frmporady::PokazPorade(int k)
{
    // Tips are numbered from 1, which leaves 0 free to ask for a random one. generateDouble gives
    // a value from 0 up to but not including 1, and Losowa turns it into a number using the count
    // of tips.
    if (k == 0)
        k = Porady::Losowa(Porady::Ilosc(m_linie), QRandomGenerator::global()->generateDouble());
    txtporada->setPlainText(Porady::Porada(m_linie, k));
}

void frmporady::cmdnext_Click()
{
    // The button has two roles: with the list hidden it draws another random tip, with the list
    // open it shows the selected one.
    if (listaporad->isHidden()) {
        PokazPorade();
        return;
    }
    // currentRow() is -1 when no row is selected. After the message the window goes back to the
    // tip page all the same, with the earlier tip still in it.
    if (listaporad->currentRow() < 0) {
        MsgBox(u"Nie wskazałeś porady"_s, platform::ui::vbInformation, u"Brak danych"_s);
    } else {
        // List rows count from 0 and tips from 1, so row 0 opens tip 1.
        PokazPorade(listaporad->currentRow() + 1);
    }
    picporada->show();
    listaporad->hide();
    cmdnext->setText(u"&Następna"_s);
}

void frmporady::cmdwiecej_Click()
{
    // The titles are added on the first opening only; m_linie does not change afterwards, and
    // adding them again would double the list.
    if (!m_listaWypelniona) {
        listaporad->addItems(Porady::Tytuly(m_linie));
        m_listaWypelniona = true;
    }
    picporada->hide();
    listaporad->show();
    // The caption follows the button's role while the list is open; cmdnext_Click puts the old one
    // back.
    cmdnext->setText(u"&Pokaz"_s);
}

void frmporady::closeEvent(QCloseEvent *event)
{
    // The choice is stored on closing, not when the box is clicked, so ticking and unticking it
    // before that leaves no trace.
    Program::UstawPrzelacznik(u"show_porady"_s, !chkniepokazuj->isChecked());
    QWidget::closeEvent(event);
}

} // namespace magazyn
