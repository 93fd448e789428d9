#include "przelewy/schema/frmImportFirm.h"

#include "common/company/ImportFirmy.h"
#include "common/procedures/basMsg.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/text/PolishFormat.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"

#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace przelewy {

frmImportFirm::frmImportFirm(std::function<void()> poImporcie, QWidget *parent)
    : common::frmImportFirm(
        g().KatalogBaz, [] { return g().BazaDanych; }, u"Elementy do zaimportowania"_s,
        {u"Dane firmy"_s, u"Dadudude i przekazy"_s, u"Dokumenty cykliczne"_s, u"Słowniki kontrahentów"_s},
        std::move(poImporcie), parent)
{
    // the other company's name, NIP and accounts come only when asked for
    chkImport[0]->setChecked(false);
}

QList<frmImportFirm::Tabela> frmImportFirm::Tabele() const
{
    return {{0, u"FIRMA"_s, common::Wiersze::ZastapTabele}, {1, u"PRZELEWY"_s}, {2, u"CYKLICZNE"_s}, {3, u"KONTRAHENCI"_s}};
}

namespace {

const QString Cykliczne = u"CYKLICZNE"_s;
const QString Przelewy = u"PRZELEWY"_s;

// An account number as accounts are compared: without its blanks and dashes.
QString kluczKonta(const QString &konto)
{
    QString k;
    for (const QChar c : konto)
        if (!c.isSpace() && c != u'-')
            k += c.toUpper();
    return k;
}

// The company's accounts as its row holds them, those never named (a new file's "nazwa banku",
// "numer konta") empty.
std::array<Firma::KontoWiersza, 41> kontaFirmy(Database &db)
{
    std::array<Firma::KontoWiersza, 41> konta = Firma::Konta(db);
    for (Firma::KontoWiersza &k : konta) {
        if (k.nazwa.trimmed() == u"nazwa banku"_s)
            k.nazwa.clear();
        if (k.konto.trimmed() == u"numer konta"_s)
            k.konto.clear();
    }
    return konta;
}

// The account a transfer charges: the number it carries, else that of the account `nr` of the
// company row its file holds (`konta`).
QString kontoPrzelewu(const QString &konto, int nr, const std::array<Firma::KontoWiersza, 41> &konta)
{
    if (!kluczKonta(konto).isEmpty() || nr < 1 || nr > 40)
        return konto;
    return konta[std::size_t(nr)].konto;
}

// "konto 2 (Bank Śląski 11-2222)".
QString opisKonta(int nr, const QString &bank, const QString &konto)
{
    return u"konto %1 (%2)"_s.arg(nr).arg(QStringList{bank.trimmed(), konto.trimmed()}.join(u' ').trimmed());
}

// The source's recurring payments, each stored under a new ID here (a payment of a name this
// company has is left out); the source's ID of each one stored, to its ID here.
QHash<qint64, qint64> kopiujZaplaty(Database &cel, Database &zrodlo, QStringList &pominiete)
{
    const common::KolumnyKopii k = common::KolumnyTabeli(cel, zrodlo, Cykliczne, common::Kolumny::Wszystkie);
    QStringList doOdczytu;
    for (const QString &kolumna : k.zrodlo)
        doOdczytu << platform::db::quoteIdentifier(kolumna);
    QHash<qint64, qint64> noweId;
    platform::db::Transaction t(cel);
    for (platform::db::RecordSet rs = zrodlo.query(u"SELECT %1 FROM CYKLICZNE ORDER BY rowid"_s.arg(doOdczytu.join(u", "_s)));
         !rs.eof(); rs.next()) {
        platform::db::FieldValues wiersz;
        QVariant stareId, nazwa;
        for (int i = 0; i < k.cel.size(); ++i) {
            if (k.cel[i].compare(u"ID"_s, Qt::CaseInsensitive) == 0)
                stareId = rs.value(i);
            else
                wiersz.append({k.cel[i], rs.value(i)});
            if (k.cel[i].compare(u"NAZWA"_s, Qt::CaseInsensitive) == 0)
                nazwa = rs.value(i);
        }
        if (cel.scalar(u"SELECT 1 FROM CYKLICZNE WHERE NAZWA = ?"_s, {nazwa}).isValid()) {
            pominiete << nazwa.toString();
            continue;
        }
        const qint64 id = cel.insert(Cykliczne, wiersz);
        if (stareId.isValid() && !stareId.isNull())
            noweId.insert(stareId.toLongLong(), id);
    }
    t.commit();
    return noweId;
}

// The source's transfers, each under its own ID where this company has no transfer of that ID,
// else under a new one (`przeniesione`, the source's ID to the new one, names them for the
// user); each charging the account of this company that holds its account number, and one
// whose account this company does not hold left out (`bezKonta` names it). The source's ID of
// each one stored, to its ID here.
QHash<qint64, qint64> kopiujPrzelewy(Database &cel, Database &zrodlo, QList<std::pair<qint64, qint64>> &przeniesione,
                                     QStringList &bezKonta)
{
    const common::KolumnyKopii k = common::KolumnyTabeli(cel, zrodlo, Przelewy, common::Kolumny::Wszystkie);
    QStringList doOdczytu;
    for (const QString &kolumna : k.zrodlo)
        doOdczytu << platform::db::quoteIdentifier(kolumna);
    const std::array<Firma::KontoWiersza, 41> kontaZrodla = kontaFirmy(zrodlo), konta = kontaFirmy(cel);
    QHash<QString, int> miejsca; // an account number of this company: its first place
    for (int n = 40; n >= 1; --n)
        if (const QString klucz = kluczKonta(konta[std::size_t(n)].konto); !klucz.isEmpty())
            miejsca.insert(klucz, n);
    QHash<qint64, qint64> noweId;
    for (platform::db::RecordSet rs = zrodlo.query(u"SELECT %1 FROM PRZELEWY ORDER BY rowid"_s.arg(doOdczytu.join(u", "_s)));
         !rs.eof(); rs.next()) {
        platform::db::FieldValues wiersz;
        QVariant stareId;
        int bank = 0;
        QString bankFirmy, kontoFirmy;
        for (int i = 0; i < k.cel.size(); ++i) {
            if (k.cel[i].compare(u"ID"_s, Qt::CaseInsensitive) == 0)
                stareId = rs.value(i);
            else
                wiersz.append({k.cel[i], rs.value(i)});
            if (k.cel[i].compare(u"BANKNR"_s, Qt::CaseInsensitive) == 0)
                bank = rs.isNull(i) ? 0 : rs.getInt(i);
            else if (k.cel[i].compare(u"BANK_FIRMY"_s, Qt::CaseInsensitive) == 0)
                bankFirmy = rs.getString(i);
            else if (k.cel[i].compare(u"KONTO_FIRMY"_s, Qt::CaseInsensitive) == 0)
                kontoFirmy = rs.getString(i);
        }
        const bool maId = stareId.isValid() && !stareId.isNull();
        // a pay-in form charges none of the accounts; a transfer the account of its number here
        if (bank > 0) {
            const QString konto = kontoPrzelewu(kontoFirmy, bank, kontaZrodla);
            const int tutaj = miejsca.value(kluczKonta(konto), 0);
            if (tutaj == 0 && !kluczKonta(konto).isEmpty()) {
                bezKonta << u"nr %1 z konta %2"_s.arg(maId ? stareId.toString() : u"?"_s,
                                                     QStringList{bankFirmy.trimmed(), konto.trimmed()}.join(u' ').trimmed());
                continue;
            }
            for (auto &[kolumna, wartosc] : wiersz)
                if (tutaj > 0 && kolumna.compare(u"BANKNR"_s, Qt::CaseInsensitive) == 0)
                    wartosc = tutaj;
        }
        const bool wolne =
            maId && !cel.scalar(u"SELECT 1 FROM PRZELEWY WHERE ID = ?"_s, {stareId.toLongLong()}).isValid();
        if (wolne)
            wiersz.prepend({u"ID"_s, stareId.toLongLong()});
        const qint64 id = cel.insert(Przelewy, wiersz);
        if (maId) {
            noweId.insert(stareId.toLongLong(), id);
            if (!wolne)
                przeniesione << std::pair{stareId.toLongLong(), id};
        }
    }
    return noweId;
}

} // namespace

frmImportFirm::WynikKopii frmImportFirm::Kopiuj(Database &cel, Database &zrodlo, const QList<Tabela> &wybrane)
{
    QList<Tabela> pozostale;
    bool zaplaty = false, przelewy = false, kontrahenci = false;
    for (const Tabela &t : wybrane) {
        zaplaty |= t.nazwa == Cykliczne;
        przelewy |= t.nazwa == Przelewy;
        kontrahenci |= t.nazwa == u"KONTRAHENCI"_s;
        if (t.nazwa != Cykliczne && t.nazwa != Przelewy && t.nazwa != u"KONTRAHENCI"_s)
            pozostale << t;
    }
    // the company row first: the transfers charge its accounts
    WynikKopii w = common::frmImportFirm::Kopiuj(cel, zrodlo, pozostale);
    if (kontrahenci) {
        try {
            const common::KopiaTabeli k = common::KopiujTabele(cel, zrodlo, u"KONTRAHENCI"_s, common::Wiersze::Dodaj);
            QStringList nazwane;
            for (const QVariant &id : k.kluczePominietych)
                nazwane << u"nr %1 „%2”"_s.arg(id.toString(),
                                              zrodlo.scalar(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = ?"_s, {id}).toString());
            if (!nazwane.isEmpty())
                w.pominiete << u"Kontrahenci o numerach, które ma już ta firma: %1."_s.arg(nazwane.join(u", "_s));
        } catch (const std::exception &e) {
            w.bledy = true;
            common::basMsg::PokazBlad(e);
        }
    }
    // the recurring payments next, so that a transfer issued from one links to it by its ID here
    QHash<qint64, qint64> noweId;
    try {
        QStringList pominiete;
        if (zaplaty)
            noweId = kopiujZaplaty(cel, zrodlo, pominiete);
        if (!pominiete.isEmpty())
            w.pominiete << u"Zapłaty terminowe o nazwach, które ma już ta firma: %1."_s.arg(pominiete.join(u", "_s));
    } catch (const std::exception &e) {
        w.bledy = true;
        common::basMsg::PokazBlad(e);
    }
    int bezZaplaty = 0;
    QList<std::pair<qint64, qint64>> przeniesione;
    QStringList bezKonta;
    if (przelewy) {
        try {
            platform::db::Transaction t(cel);
            const QHash<qint64, qint64> przelewyId = kopiujPrzelewy(cel, zrodlo, przeniesione, bezKonta);
            bool maLacze = false; // a source older than the link has none
            for (const platform::db::FieldInfo &f : zrodlo.fields(Przelewy))
                maLacze |= f.name.compare(u"ID_CYKLICZNEJ"_s, Qt::CaseInsensitive) == 0;
            for (platform::db::RecordSet rs = maLacze ? zrodlo.query(u"SELECT ID, ID_CYKLICZNEJ FROM PRZELEWY "
                                                                     "WHERE ID_CYKLICZNEJ IS NOT NULL"_s)
                                                      : platform::db::RecordSet();
                 maLacze && !rs.eof(); rs.next()) {
                const qint64 id = przelewyId.value(rs.value(0).toLongLong(), -1);
                if (id < 0)
                    continue;
                if (const auto nowe = noweId.constFind(rs.value(1).toLongLong()); nowe != noweId.constEnd()) {
                    cel.execute(u"UPDATE PRZELEWY SET ID_CYKLICZNEJ = ? WHERE ID = ?"_s, {*nowe, id});
                } else {
                    cel.execute(u"UPDATE PRZELEWY SET ID_CYKLICZNEJ = NULL, MIESIAC_CYKLICZNEJ = NULL, "
                                "ROK_CYKLICZNEJ = NULL WHERE ID = ?"_s,
                                {id});
                    ++bezZaplaty;
                }
            }
            t.commit();
        } catch (const std::exception &e) {
            w.bledy = true;
            przeniesione.clear(); // nothing of them was stored
            bezKonta.clear();
            common::basMsg::PokazBlad(e);
        }
    }
    // a payment marked issued for a month by a transfer the import did not store is due again
    try {
        for (auto i = noweId.constBegin(); i != noweId.constEnd(); ++i)
            cel.execute(u"UPDATE CYKLICZNE SET LASTWYSTAWM = 0 WHERE ID = ? AND COALESCE(LASTWYSTAWM, 0) <> 0 "
                        "AND NOT EXISTS (SELECT 1 FROM PRZELEWY P WHERE P.ID_CYKLICZNEJ = CYKLICZNE.ID "
                        "AND P.MIESIAC_CYKLICZNEJ = CYKLICZNE.LASTWYSTAWM)"_s,
                        {i.value()});
    } catch (const std::exception &e) {
        w.bledy = true;
        common::basMsg::PokazBlad(e);
    }
    if (!bezKonta.isEmpty())
        w.pominiete << u"Przelewy z kont, których ta firma nie ma: %1."_s.arg(bezKonta.join(u", "_s));
    if (!przeniesione.isEmpty()) {
        QStringList nr;
        for (const auto &[stare, nowe] : przeniesione)
            nr << u"nr %1 jako nr %2"_s.arg(stare).arg(nowe);
        w.uwagi << u"Przelewy, których numery były już zajęte w tej firmie, zapisano pod nowymi numerami: %1."_s.arg(
            nr.join(u", "_s));
    }
    if (bezZaplaty > 0)
        w.uwagi << u"Przelewy wystawione z zapłat terminowych, których import nie zapisał: %1. Zaimportowano je bez "
                   "powiązania z zapłatą terminową."_s.arg(bezZaplaty);
    return w;
}

std::optional<QString> frmImportFirm::Odmowa(Database &cel, Database &zrodlo, const QList<Tabela> &wybrane)
{
    if (std::none_of(wybrane.cbegin(), wybrane.cend(), [](const Tabela &t) { return t.nazwa == u"FIRMA"_s; }))
        return std::nullopt;
    const std::array<Firma::KontoWiersza, 41> konta = kontaFirmy(cel), kontaZrodla = kontaFirmy(zrodlo);
    QStringList brak;
    for (auto rs = cel.query(u"SELECT BANKNR, BANK_FIRMY, KONTO_FIRMY, COUNT(*) FROM PRZELEWY WHERE BANKNR BETWEEN 1 "
                             "AND 40 GROUP BY BANKNR, BANK_FIRMY, KONTO_FIRMY ORDER BY BANKNR"_s);
         !rs.eof(); rs.next()) {
        const int nr = rs.getInt(0);
        const QString konto = kontoPrzelewu(rs.getString(2), nr, konta);
        if (kluczKonta(konto) != kluczKonta(kontaZrodla[std::size_t(nr)].konto))
            brak << u"%1: przelewów %2"_s.arg(opisKonta(nr, rs.getString(1), konto)).arg(rs.getInt(3));
    }
    if (brak.isEmpty())
        return std::nullopt;
    return u"Danych firmy nie zaimportowano: przelewy tej firmy obciążają konta, których firma z pliku nie ma na tych "
           "samych miejscach:\r\n%1\r\nOdznacz „Dane firmy” albo importuj do nowej firmy. Nic nie zostało "
           "zaimportowane."_s.arg(brak.join(u"\r\n"_s));
}

QString frmImportFirm::OpisFirmy(Database &db)
{
    QStringList konta;
    const std::array<Firma::KontoWiersza, 41> k = kontaFirmy(db);
    for (int n = 1; n <= 40; ++n) {
        const Firma::KontoWiersza &c = k[std::size_t(n)];
        if (!c.konto.trimmed().isEmpty() || !c.nazwa.trimmed().isEmpty() || c.stan.value_or(Currency()) != Currency())
            konta << opisKonta(n, c.nazwa, c.konto) + u" stan %1 zł"_s.arg(
                                                           platform::text::formatMoney(c.stan.value_or(Currency())));
    }
    const QString firma = common::OpisFirmy(db, u"firma_NIP"_s);
    return konta.isEmpty() ? firma + u", bez kont"_s : firma + u", "_s + konta.join(u", "_s);
}

} // namespace przelewy
