#include "kasa/cash/frmKontrahenci.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/Okna.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Prawa.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace kasa {

frmKontrahenci::frmKontrahenci(QWidget *parent) : common::OknoKontrahentow(parent)
{
    setObjectName(u"frmKontrahenci"_s);
    setWindowTitle(u"Kontrahenci"_s);
    auto *grid = new QGridLayout(this);
    lstkontrahent = make<QListWidget>(this, "lstkontrahent");
    grid->addWidget(lstkontrahent, 0, 0, 3, 1);
    Frame1 = make<QGroupBox>(this, "Frame1", u"Dane:"_s);
    auto *f = new QGridLayout(Frame1);
    const auto pole = [&](const char *name, int limit, const QString &caption, int row) {
        auto *e = make<QLineEdit>(Frame1, name);
        e->setMaxLength(limit);
        f->addWidget(new QLabel(caption, Frame1), row, 0);
        f->addWidget(e, row, 1);
        return e;
    };
    txtnazwa = pole("txtnazwa", 50, u"Nazwa:"_s, 0);
    txtnazwa1 = pole("txtnazwa1", 50, u"Nazwa cd."_s, 1);
    txtulica = pole("txtulica", 40, u"Ulica:"_s, 2);
    txtkod = pole("txtkod", 6, u"Kod:"_s, 3);
    txtmiasto = pole("txtmiasto", 30, u"Miasto:"_s, 4);
    txtNip = pole("txtNip", 14, u"NIP:"_s, 5);
    txtkod_KeyPress(txtkod);
    grid->addWidget(Frame1, 0, 1, 1, 2);
    const auto przycisk = [&](const char *name, const QString &caption) {
        auto *b = make<QPushButton>(this, name, caption);
        b->setAutoDefault(true);
        return b;
    };
    cmdwybierz = przycisk("cmdwybierz", u"&Wybierz   (F4)"_s);
    cmdnowy = przycisk("cmdnowy", {});
    cmdzmien = przycisk("cmdzmien", {});
    cmdusun = przycisk("cmdusun", {});
    cmdok = przycisk("cmdok", {});
    cmdanuluj = przycisk("cmdanuluj", {});
    cmdpomoc = przycisk("cmdpomoc", {});
    cmdkoniec = przycisk("cmdkoniec", {});
    common::basResource::UstawNapisyPrzyciskow(this, true);
    auto *rzad = new QGridLayout;
    int i = 0;
    for (QPushButton *b : {cmdwybierz, cmdnowy, cmdzmien, cmdusun, cmdok, cmdanuluj, cmdpomoc, cmdkoniec})
        rzad->addWidget(b, i / 4, i % 4), ++i;
    grid->addLayout(rzad, 1, 1, 1, 2);

    connect(lstkontrahent, &QListWidget::currentRowChanged, this, [this] { PokazKontrahenta(); });
    connect(lstkontrahent, &QListWidget::itemDoubleClicked, this, [this] { cmdwybierz_Click(); });
    connect(cmdwybierz, &QPushButton::clicked, this, [this] { cmdwybierz_Click(); });
    connect(cmdnowy, &QPushButton::clicked, this, [this] { cmdnowy_Click(); });
    connect(cmdzmien, &QPushButton::clicked, this, [this] { cmdzmien_Click(); });
    connect(cmdusun, &QPushButton::clicked, this, [this] { cmdusun_Click(); });
    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { cmdpomoc_Click(); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { cmdkoniec_Click(); });
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            cmdwybierz_Click();
            return true;
        }
        return Form_KeyPress(e);
    });
    BlokujPola(true);
    FillLista();
}

void frmKontrahenci::paintEvent(QPaintEvent *event)
{
    if (g().OdswiezKontrahentow)
        FillLista();
    common::OknoKontrahentow::paintEvent(event);
}

void frmKontrahenci::FillLista()
{
    g().OdswiezKontrahentow = false;
    const qint32 biezacy = IdBiezacego();
    lstkontrahent->blockSignals(true);
    lstkontrahent->clear();
    m_id.clear();
    auto rs = Okna::Baza().query(u"SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA, ID"_s);
    for (; !rs.eof(); rs.next()) {
        m_id.append(rs.getInt(0));
        lstkontrahent->addItem(rs.getString(1));
    }
    lstkontrahent->setCurrentRow(-1);
    lstkontrahent->blockSignals(false);
    CzyscPola();
    // the list always has a current customer, so Wybierz and Enter take one at once: the one
    // current before, else the first
    UstawBiezacy(int(std::max<qsizetype>(m_id.indexOf(biezacy), 0)));
}

void frmKontrahenci::UstawBiezacy(int wiersz)
{
    if (lstkontrahent->count())
        lstkontrahent->setCurrentRow(std::min(wiersz, lstkontrahent->count() - 1));
}

void frmKontrahenci::CzyscPola()
{
    for (QLineEdit *e : {txtnazwa, txtnazwa1, txtulica, txtkod, txtmiasto, txtNip})
        e->clear();
}

void frmKontrahenci::UstawPrawa()
{
    const bool przegladanie = !cmdok->isEnabled();
    for (QPushButton *b : {cmdnowy, cmdzmien, cmdusun})
        b->setEnabled(przegladanie && !m_tylkoWybor);
}

void frmKontrahenci::BlokujPola(bool zablokuj)
{
    lstkontrahent->setEnabled(zablokuj);
    cmdwybierz->setEnabled(zablokuj);
    Frame1->setEnabled(!zablokuj);
    cmdok->setEnabled(!zablokuj);
    cmdanuluj->setEnabled(!zablokuj);
    UstawPrawa();
    if (zablokuj)
        lstkontrahent->setFocus();
    else
        txtnazwa->setFocus();
}

void frmKontrahenci::WyborBezPrawa()
{
    m_tylkoWybor = !Prawa::Ma(Prawo::Slowniki);
    UstawPrawa();
}

void frmKontrahenci::ZMenu()
{
    m_tylkoWybor = false;
    UstawPrawa();
}

void frmKontrahenci::lstkontrahent_Fokus() { lstkontrahent->setFocus(); }

qint32 frmKontrahenci::IdBiezacego() const
{
    const int r = lstkontrahent->currentRow();
    return r >= 0 && r < m_id.size() ? m_id.at(r) : 0;
}

void frmKontrahenci::PokazKontrahenta()
{
    const qint32 id = IdBiezacego();
    m_wczytany.reset();
    if (!id)
        return;
    try {
        if (const std::optional<Kontrahent> k = WczytajKontrahenta(Okna::Baza(), id)) {
            m_wczytany = k;
            txtnazwa->setText(k->nazwa);
            txtnazwa1->setText(k->nazwa1);
            txtulica->setText(k->ulica);
            txtkod->setText(k->kod);
            txtmiasto->setText(k->miasto);
            txtNip->setText(k->nip);
        }
    } catch (const platform::db::DbError &) {
        // the boxes keep what they show
    }
}

void frmKontrahenci::cmdwybierz_Click()
{
    if (txtnazwa->text().isEmpty() || cmdok->isEnabled() || !IdBiezacego()) {
        QApplication::beep();
        return;
    }
    common::WybieraKontrahenta *w = m_wybiera.get();
    if (!w || !w->WybranoKontrahenta(IdBiezacego()))
        QApplication::beep();
}

void frmKontrahenci::cmdnowy_Click()
{
    if (m_tylkoWybor)
        return;
    BlokujPola(false);
    CzyscPola();
    m_trybEdycji = 1;
}

void frmKontrahenci::cmdzmien_Click()
{
    if (m_tylkoWybor)
        return;
    if (!IdBiezacego()) {
        QApplication::beep();
        return;
    }
    PokazKontrahenta(); // the change begins from the customer as stored now
    BlokujPola(false);
    m_trybEdycji = 2;
}

void frmKontrahenci::cmdok_Click()
{
    if (common::basSprawdz::SprawdzPuste({txtnazwa}))
        return;
    const Kontrahent k{0, txtnazwa->text(), txtnazwa1->text(), txtulica->text(), txtkod->text(), txtmiasto->text(),
                       txtNip->text()};
    const qint32 id = IdBiezacego();
    const Kontrahent *wczytany = m_trybEdycji == 2 && m_wczytany && m_wczytany->id == id ? &*m_wczytany : nullptr;
    if (const std::optional<ZlyNumer> zly = ZlyNumerKontrahenta(k, wczytany)) {
        MsgBox(zly->tekst, platform::ui::vbExclamation);
        common::basForm::Zaznacz(zly->nip ? txtNip : txtkod);
        return;
    }
    try {
        if (m_trybEdycji == 2)
            ZapiszKontrahenta(Okna::Baza(), k, id, wczytany);
        else
            ZapiszKontrahenta(Okna::Baza(), k);
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        return;
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
        return;
    }
    CzyscPola();
    FillLista();
    BlokujPola(true);
}

void frmKontrahenci::cmdanuluj_Click()
{
    BlokujPola(true);
    CzyscPola();
    PokazKontrahenta();
}

void frmKontrahenci::cmdusun_Click()
{
    if (m_tylkoWybor)
        return;
    const int r = lstkontrahent->currentRow();
    const qint32 id = IdBiezacego();
    if (!id) {
        QApplication::beep();
        return;
    }
    if (MsgBox(common::basResource::LoadResString(56) + lstkontrahent->item(r)->text(),
               platform::ui::vbYesNo | platform::ui::vbQuestion, common::basResource::LoadResString(53))
        != platform::ui::vbYes)
        return;
    try {
        UsunKontrahenta(Okna::Baza(), id, m_wczytany && m_wczytany->id == id ? &*m_wczytany : nullptr);
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbExclamation);
        FillLista();
        return;
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
        return;
    }
    lstkontrahent->blockSignals(true);
    delete lstkontrahent->takeItem(r);
    m_id.removeAt(r);
    lstkontrahent->setCurrentRow(-1);
    lstkontrahent->blockSignals(false);
    CzyscPola();
    BlokujPola(true);
    UstawBiezacy(r); // the customer that took the deleted one's place
}

} // namespace kasa
