/*
 * Fits the shared customer window to the KONTRAHENCI table, with NIP as a further box. The record
 * loaded last stays in m_wczytany, and a later change or deletion of the same id passes it to the
 * storing call as the old state. Refusals and errors are told here, so the base window learns only
 * the outcome.
 */
#include "kasa/cash/frmKontrahenci.h"

#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/Okna.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Prawa.h"
#include "platform/db/Database.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kasa {

frmKontrahenci::frmKontrahenci(QWidget *parent)
    : common::OknoKontrahentow({.odswiez = &g().OdswiezKontrahentow, .ramka = "Frame1", .dlugoscMiasta = 30,
                                .dalsze = {{"txtNip", 14, u"NIP:"_s}}, .wybierzF4 = true},
                               parent)
{
    lstkontrahent = static_cast<QListWidget *>(lista());
    Frame1 = ramka();
    // The index matches the one entry of .dalsze above; another field put before it there would
    // move NIP.
    txtNip = dalszePola().at(0);
    auto *grid = new QGridLayout(this);
    grid->addWidget(lstkontrahent, 0, 0, 3, 1);
    grid->addWidget(Frame1, 0, 1, 1, 2);
    auto *rzad = new QGridLayout;
    int i = 0;
    for (QPushButton *b : {cmdwybierz, cmdnowy, cmdzmien, cmdusun, cmdok, cmdanuluj, cmdpomoc, cmdkoniec})
        rzad->addWidget(b, i / 4, i % 4), ++i;
    grid->addLayout(rzad, 1, 1, 1, 2);
    FillLista();
}

void frmKontrahenci::paintEvent(QPaintEvent *event)
{
    // Goes ahead of the base's painting, so that what is drawn is the list as it stands
    // afterwards.
    OdswiezZalegla();
    common::OknoKontrahentow::paintEvent(event);
}

void frmKontrahenci::wczytajListe(common::ListaNazw &lista)
{
    // ID as the second key gives customers of the same name a fixed order.
    auto rs = Okna::Baza().query(u"SELECT ID, NAZWA FROM KONTRAHENCI ORDER BY NAZWA, ID"_s);
    for (; !rs.eof(); rs.next())
        lista.dodaj(rs.getInt(0), rs.getUtf8(1));
}

void frmKontrahenci::WyborBezPrawa() { TylkoWybor(!Prawa::Ma(Prawo::Slowniki)); }

void frmKontrahenci::lstkontrahent_Fokus() { lstkontrahent->setFocus(); }

const Kontrahent *frmKontrahenci::wczytany(qint32 id) const
{
    // Null unless the loaded record has this id. The pointer looks into m_wczytany, so it holds
    // only until the next wczytaj.
    return m_wczytany && m_wczytany->id == id ? &*m_wczytany : nullptr;
}

std::optional<QStringList> frmKontrahenci::wczytaj(qint32 id)
{
    m_wczytany = WczytajKontrahenta(Okna::Baza(), id);
    if (!m_wczytany)
        return std::nullopt;
    const Kontrahent &k = *m_wczytany;
    // NIP comes last because it is the further box, after the five of the base.
    return QStringList{k.nazwa, k.nazwa1, k.ulica, k.kod, k.miasto, k.nip};
}

bool frmKontrahenci::zapisz(std::optional<qint32> id)
{
    const Kontrahent k{0,
                       txtnazwa->text(),
                       txtnazwa1->text(),
                       txtulica->text(),
                       txtkod->text(),
                       txtmiasto->text(),
                       txtNip->text()};
    // A new customer has no id and so no old state to compare with.
    const Kontrahent *stary = id ? wczytany(*id) : nullptr;
    if (const std::optional<ZlyNumer> zly = ZlyNumerKontrahenta(k, stary)) {
        Odmowa(zly->tekst, zly->nip ? txtNip : txtkod);
        return false;
    }
    try {
        if (id)
            ZapiszKontrahenta(Okna::Baza(), k, *id, stary);
        else
            ZapiszKontrahenta(Okna::Baza(), k);
    } catch (const OdmowaZapisu &e) {
        Odmowa(e.tekst());
        return false;
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
        return false;
    }
    return true;
}

common::OknoKontrahentow::Usuniecie frmKontrahenci::usun(qint32 id)
{
    try {
        // A refusal and a failure return different values, so the caller can tell them apart.
        UsunKontrahenta(Okna::Baza(), id, wczytany(id));
    } catch (const OdmowaZapisu &e) {
        Odmowa(e.tekst());
        return Usuniecie::Odmowa;
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
        return Usuniecie::Blad;
    }
    return Usuniecie::Usuniety;
}

} // namespace kasa
