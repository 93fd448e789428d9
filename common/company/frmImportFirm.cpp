#include "common/company/frmImportFirm.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::tw;
using platform::ui::twRect;

namespace common {

frmImportFirm::frmImportFirm(const QString &katalogBaz, std::function<platform::db::Database *()> baza,
                             const QString &ramka, const QStringList &pola, std::function<void()> poImporcie,
                             QWidget *parent)
    : Forma(parent), m_katalogBaz(katalogBaz), m_baza(std::move(baza)), m_poImporcie(std::move(poImporcie))
{
    setObjectName(u"frmImportFirm"_s);
    setWindowTitle(u"Import danych z poprzedniej wersji"_s);
    bezMaksymalizacji();
    setFixedSize(tw(6450), tw(3480));

    Label1 = make<QLabel>(this, "Label1", u"Z bazy    (podaj pełną scieżkę dostępu...)"_s);
    Label1->setGeometry(twRect(120, 120, 4815, 255));
    txtPlik = make<QLineEdit>(this, "txtPlik");
    txtPlik->setGeometry(twRect(120, 390, 4815, 315));
    cmdSzukaj = make<QPushButton>(this, "cmdSzukaj", u"&Szukaj"_s);
    cmdSzukaj->setGeometry(twRect(5040, 360, 1215, 375));
    fraElementy = make<QGroupBox>(this, "fraElementy", ramka);
    fraElementy->setGeometry(twRect(120, 840, 4815, 1815));
    for (int i = 0; i < pola.size(); ++i) {
        auto *pole = make<QCheckBox>(fraElementy, "chkImport", i, pola[i]);
        pole->setGeometry(twRect(240, 300 + i * 360, 4455, 315));
        pole->setChecked(true);
        chkImport << pole;
    }
    cmdOK = make<QPushButton>(this, "cmdOK", u"&Importuj"_s);
    cmdOK->setGeometry(twRect(5040, 960, 1215, 375));
    cmdOK->setDefault(true);
    Command1 = make<QPushButton>(this, "Command1", u"&Anuluj"_s);
    Command1->setGeometry(twRect(5040, 1440, 1215, 375));
    Label2 =
        make<QLabel>(this, "Label2", u"UWAGA! Po zaimportowaniu danych należy ponownie otworzyć daną firmę."_s);
    Label2->setGeometry(twRect(120, 2760, 6135, 495));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(red);

    connect(cmdSzukaj, &QPushButton::clicked, this, [this] { cmdSzukaj_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    podgladKlawiszy(this, [this](QKeyEvent *e) { return klawisz(e); });
}

void frmImportFirm::Form_Load()
{
    if (QWidget *ramka = basForm::Ramka(this); ramka != this)
        ramka->setWindowFlag(Qt::WindowMinimizeButtonHint, false); // a dialog's frame, among the child windows
    basForm::UstawForme(this, 6540, 3900);
    basResource::UstawNapisyPrzyciskow(this, true);
    basForm::Klepsydra(-1);
}

bool frmImportFirm::klawisz(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !qobject_cast<QPushButton *>(focusWidget())) {
        cmdOK_Click();
        return true;
    }
    if (key == Qt::Key_Escape) {
        Command1_Click();
        return true;
    }
    return false;
}

void frmImportFirm::cmdSzukaj_Click()
{
    platform::ui::FileDialog d;
    d.title = u"Wybierz plik z bazą"_s;
    d.folder = m_katalogBaz;
    d.filter = u"Bazy przelewów *.MDB|*.MDB"_s;
    d.filterIndex = 0;
    d.mustExist = true;
    if (const QString plik = platform::ui::GetOpenFileName(d); !plik.isEmpty())
        txtPlik->setText(plik);
}

void frmImportFirm::cmdOK_Click()
{
    m_plik = txtPlik->text().trimmed();
    platform::db::Database *baza = m_baza ? m_baza() : nullptr;
    switch (SprawdzZrodlo(m_plik, baza ? baza->path() : QString())) {
    case ZrodloImportu::Brak: MsgBox(u"Plik: "_s + m_plik + u" - nie istnieje"_s, platform::ui::vbOKOnly); return;
    case ZrodloImportu::TaSamaFirma:
        MsgBox(u"Nie można importować z tej samej firmy"_s, platform::ui::vbOKOnly);
        return;
    case ZrodloImportu::Dobre: break;
    }
    if (MsgBox(u"Import skasuje wszystkie aktualne dane z wybranych kategorii.\r\nChcesz kontynuować?"_s,
               platform::ui::vbQuestion | platform::ui::vbYesNo, u"Uwaga"_s)
        == platform::ui::vbYes)
        ImportujDane();
}

void frmImportFirm::Command1_Click() { platform::ui::closeWindow(this); }

void frmImportFirm::PokazPominiete()
{
    MsgBox(u"Próbujesz importować do bazy która zawiera jakieś dane.\r\n"
           "Import nie będzie w pełni poprawny. Importuj dane do pustej bazy (nowa firma)."_s,
           platform::ui::vbCritical);
}

bool frmImportFirm::Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &wybrane)
{
    bool bledy = false;
    for (const Tabela &t : wybrane) {
        try {
            if (KopiujTabele(cel, zrodlo, t.nazwa, t.wiersze).pominiete > 0) {
                bledy = true;
                PokazPominiete();
            }
        } catch (const std::exception &e) {
            bledy = true;
            basMsg::PokazBlad(e);
        }
    }
    return bledy;
}

void frmImportFirm::ImportujDane()
{
    basForm::Klepsydra(0);
    bool bledy = false;
    QList<Tabela> wybrane;
    for (const Tabela &t : Tabele())
        if (t.pole >= 0 && t.pole < chkImport.size() && chkImport[t.pole]->isChecked())
            wybrane << t;
    platform::db::Database *baza = m_baza ? m_baza() : nullptr;
    if (!wybrane.isEmpty() && baza) {
        try {
            std::unique_ptr<platform::db::Database> zrodlo = OtworzZrodlo(m_plik);
            bledy = Kopiuj(*baza, *zrodlo, wybrane);
        } catch (const std::exception &e) {
            bledy = true; // the source does not open as a database
            basMsg::PokazBlad(e);
        }
    }
    basForm::Klepsydra(-1);
    MsgBox(bledy ? u"Import zakończono z błędami"_s : u"Import zakończono pomyślnie"_s, platform::ui::vbOKOnly);
    if (m_poImporcie)
        m_poImporcie();
    platform::ui::closeWindow(this);
}

} // namespace common
