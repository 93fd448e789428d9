#include "magazyn/schema/frmdel.h"

#include "components/help/HelpViewer.h"
#include "magazyn/schema/Naprawa.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace magazyn {

namespace {

constexpr int Twip = 15; // twips a pixel

// Documents with their lines, children first.
const char *const TabeleDokumentow[] = {
    "listy_towarowe_sprzedazy", "dokumenty_sprzedazy", "listy_towarowe_zakupu", "dokumenty_zakupu",
    "lista_mm",                 "mm",                  "lista_protokol",        "protokol_zniszczenia",
    "lista_towarowa_mag_wew",   "dok_mag_wew",         "noty_korygujace",
};

const char *const SqlNumeracja =
    "UPDATE magazyny SET paragon = 1,rachunek = 1,faktura=1,paragon_kor = 1,rachunek_kor = 1,"
    "faktura_kor=1,zakup = 1,zakup_kor = 1,wz = 1, wz_Kor = 1,fakturaproforma=1,pw = 1,rw = 1,mm=1";

} // namespace

frmdel *frmdel::Utworz(bool prawoAdmin, const Kontekst &kontekst, QWidget *parent)
{
    if (!Naprawa::SprawdzPrawo(prawoAdmin))
        return nullptr;
    return new frmdel(kontekst, parent);
}

frmdel::frmdel(const Kontekst &kontekst, QWidget *parent)
    : QWidget(parent), m_kontekst(kontekst)
{
    setObjectName(QStringLiteral("frmdel"));
    setWindowTitle(QStringLiteral("Kasowanie danych"));
    setFixedSize(4200 / Twip, 3630 / Twip);

    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    // left: the options
    auto *lewy = new QVBoxLayout;
    lewy->setContentsMargins(8, 8, 8, 8);
    chkdokumenty = new QCheckBox(QStringLiteral("Dokumenty"), this);
    chkdokumenty->setObjectName(QStringLiteral("chkdokumenty"));
    lblUwaga = new QLabel(QStringLiteral("UWAGA! Program kasuje dokumenty zakupu i sprzedaży wraz z "
                                         "płatnościami, dokumenty magazynowe i noty korygujące. "),
                          this);
    lblUwaga->setObjectName(QStringLiteral("lblUwaga"));
    lblUwaga->setWordWrap(true);
    lblUwaga->setAlignment(Qt::AlignCenter);
    lblUwaga->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    chktowary = new QCheckBox(QStringLiteral("Towary"), this);
    chktowary->setObjectName(QStringLiteral("chktowary"));
    chktowary->setEnabled(false);
    chkkontrahenci = new QCheckBox(QStringLiteral("Kontrahenci"), this);
    chkkontrahenci->setObjectName(QStringLiteral("chkkontrahenci"));
    chkkontrahenci->setEnabled(false);
    chknumer = new QCheckBox(QStringLiteral("Numeracja dokumentów"), this);
    chknumer->setObjectName(QStringLiteral("chknumer"));
    lewy->addWidget(chkdokumenty);
    lewy->addWidget(lblUwaga);
    lewy->addWidget(chktowary);
    lewy->addWidget(chkkontrahenci);
    lewy->addWidget(chknumer);
    lewy->addStretch();
    uklad->addLayout(lewy, 1);

    // right: the red button panel
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFixedWidth(1515 / Twip);
    panel->setAutoFillBackground(true);
    QPalette kolory = panel->palette();
    kolory.setColor(QPalette::Window, Qt::red);
    panel->setPalette(kolory);
    auto *prawy = new QVBoxLayout(panel);
    prawy->setContentsMargins(6, 8, 6, 8);
    cmdok = new QPushButton(QStringLiteral("&OK"), panel);
    cmdok->setObjectName(QStringLiteral("cmdok"));
    cmdanuluj = new QPushButton(QStringLiteral("&Anuluj"), panel);
    cmdanuluj->setObjectName(QStringLiteral("cmdanuluj"));
    cmdpomoc = new QPushButton(QStringLiteral("&Pomoc"), panel);
    cmdpomoc->setObjectName(QStringLiteral("cmdpomoc"));
    for (QPushButton *b : {cmdok, cmdanuluj, cmdpomoc}) {
        b->setAutoDefault(false);
        prawy->addWidget(b);
    }
    prawy->addStretch();
    uklad->addWidget(panel);

    connect(chkdokumenty, &QCheckBox::clicked, this, &frmdel::chkdokumenty_Click);
    connect(cmdok, &QPushButton::clicked, this, &frmdel::cmdok_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, &frmdel::cmdanuluj_Click);
    connect(cmdpomoc, &QPushButton::clicked, this, &frmdel::cmdpomoc_Click);
}

void frmdel::keyPressEvent(QKeyEvent *event)
{
    // Esc presses Anuluj
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdanuluj->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmdel::chkdokumenty_Click()
{
    const bool zaznaczone = chkdokumenty->isChecked();
    for (QCheckBox *c : {chktowary, chkkontrahenci}) {
        c->setEnabled(zaznaczone);
        if (!zaznaczone)
            c->setChecked(false);
    }
}

void frmdel::cmdok_Click()
{
    using namespace platform::ui;
    if (!chkdokumenty->isChecked() && !chktowary->isChecked() && !chkkontrahenci->isChecked()
        && !chknumer->isChecked()) {
        MsgBox(QStringLiteral("Nie zaznaczyłeś żadnej opcji"), vbInformation, QStringLiteral("Brak danych"));
        return;
    }
    const QString pytania[] = {
        QStringLiteral("Jesteś pewien że chcesz kasować dane ?"),
        QStringLiteral("Uważaj operacja ta jest nieodwracalna !\rKontynuować ?"),
        QStringLiteral("Uważaj kasujesz dane z wszystkich magazynów!"),
        QStringLiteral("To już ostatnia możliwość wycofania się z kasowania.\rKontynuować ?"),
    };
    for (const QString &pytanie : pytania) {
        Beep();
        if (MsgBox(pytanie, vbExclamation | vbYesNo, QStringLiteral("Uwaga")) != vbYes)
            return;
    }

    QString blad;
    {
        BusyPointer zajety;
        blad = Kasuj();
    }
    if (!blad.isEmpty()) {
        MsgBox(QStringLiteral("Błąd podczas kasowania danych. Żadne dane nie zostały skasowane.\n") + blad,
               vbCritical);
        return;
    }
    QString uwaga;
    {
        BusyPointer zajety;
        // Committed: what follows only brings the program's state in line.
        try {
            if (chknumer->isChecked() && m_kontekst.ustawMagazyn)
                m_kontekst.ustawMagazyn();
            if (m_kontekst.odswiezWszystko)
                m_kontekst.odswiezWszystko();
        } catch (const std::exception &e) {
            uwaga = QStringLiteral("Dane skasowano, ale nie udało się odświeżyć okien programu:\n%1")
                        .arg(QString::fromLocal8Bit(e.what()));
        }
    }
    if (!uwaga.isEmpty())
        MsgBox(uwaga, vbExclamation);
    Zamknij();
}

QString frmdel::Kasuj()
{
    using namespace platform::db;
    Workspace *obszar = m_kontekst.obszarRoboczy;
    Database *baza = m_kontekst.bazaDanych;
    QString blad;
    if (!obszar || !baza || !baza->isOpen()) {
        blad = QStringLiteral("Nie została otworzona żadna firma");
    } else {
        obszar->clearErrors();
        bool rozpoczeta = false;
        try {
            obszar->BeginTrans();
            rozpoczeta = true;
            if (chkdokumenty->isChecked())
                for (const char *tabela : TabeleDokumentow)
                    baza->execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(QLatin1String(tabela)));
            if (chktowary->isChecked())
                baza->execute(QStringLiteral("DELETE FROM towary"));
            if (chkkontrahenci->isChecked())
                baza->execute(QStringLiteral("DELETE FROM kontrahenci WHERE id <> 1"));
            if (chknumer->isChecked())
                baza->execute(QString::fromLatin1(SqlNumeracja));
            obszar->CommitTrans();
            return {};
        } catch (const DbError &e) {
            if (rozpoczeta) {
                try {
                    obszar->Rollback();
                } catch (const DbError &) {
                    // the error of the statement is the one worth showing
                }
            }
            QStringList linie;
            for (const ErrorInfo &b : obszar->errors())
                linie << QStringLiteral("%1 - %2").arg(b.number).arg(b.text);
            if (linie.isEmpty())
                linie << QStringLiteral("%1 - %2").arg(e.number()).arg(e.text());
            blad = linie.join(QLatin1Char('\n'));
            obszar->clearErrors();
        }
    }
    return blad;
}

void frmdel::cmdanuluj_Click()
{
    Zamknij();
}

void frmdel::cmdpomoc_Click()
{
    components::help::HelpViewer pomoc;
    pomoc.UstawDokument(QDir(m_kontekst.folderProgramu).filePath(QStringLiteral("magazyn.htm")));
    pomoc.UstawWlasciciela(this);
    pomoc.Pokaz();
}

void frmdel::Zamknij()
{
    // As a child of the main window the window lives in a sub-window of its own.
    if (auto *podokno = qobject_cast<QMdiSubWindow *>(parentWidget()))
        podokno->close();
    else
        close();
}

} // namespace magazyn
