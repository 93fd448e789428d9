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
    if (!Firma::KluczKonta(konto).isEmpty() || nr < 1 || nr > 40)
        return konto;
    return konta[std::size_t(nr)].konto;
}

// "konto 2 (Bank Śląski 11-2222)"; "konto 2 (bez nazwy banku i numeru)" for one named by neither.
QString opisKonta(int nr, const QString &bank, const QString &konto)
{
    const QString opis = QStringList{bank.trimmed(), konto.trimmed()}.join(u' ').trimmed();
    return u"konto %1 (%2)"_s.arg(nr).arg(opis.isEmpty() ? u"bez nazwy banku i numeru"_s : opis);
}

// A row of a table of the source: its values but its ID, and its ID apart (none when Null).
struct WierszZrodla {
    platform::db::FieldValues pola;
    std::optional<qint64> id;
    QVariant pole(QStringView kolumna) const
    {
        for (const auto &[k, v] : pola)
            if (k.compare(kolumna, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
    void ustaw(QStringView kolumna, const QVariant &wartosc)
    {
        for (auto &[k, v] : pola)
            if (k.compare(kolumna, Qt::CaseInsensitive) == 0)
                v = wartosc;
    }
};

// The source's rows of `tabela` in their order, by the columns both files have (`kolumny`).
QList<WierszZrodla> wierszeZrodla(Database &cel, Database &zrodlo, const QString &tabela, common::Kolumny kolumny)
{
    const common::KolumnyKopii k = common::KolumnyTabeli(cel, zrodlo, tabela, kolumny);
    QStringList doOdczytu;
    for (const QString &kolumna : k.zrodlo)
        doOdczytu << platform::db::quoteIdentifier(kolumna);
    QList<WierszZrodla> wiersze;
    for (platform::db::RecordSet rs = zrodlo.query(u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(
             doOdczytu.join(u", "_s), platform::db::quoteIdentifier(tabela)));
         !rs.eof(); rs.next()) {
        WierszZrodla w;
        for (int i = 0; i < k.cel.size(); ++i) {
            if (k.cel[i].compare(u"ID"_s, Qt::CaseInsensitive) != 0)
                w.pola.append({k.cel[i], rs.value(i)});
            else if (!rs.isNull(i))
                w.id = rs.value(i).toLongLong();
        }
        wiersze << w;
    }
    return wiersze;
}

// The counterparty stored under the source's ID where this company has no counterparty of that ID,
// else under a new one (`przeniesione` gets the source's ID and the new one); its ID here.
qint64 wstaw(Database &cel, const QString &tabela, WierszZrodla w, QList<std::pair<qint64, qint64>> &przeniesione)
{
    const bool wolne = w.id && !cel.scalar(u"SELECT 1 FROM %1 WHERE ID = ?"_s.arg(platform::db::quoteIdentifier(tabela)),
                                           {*w.id})
                                    .isValid();
    if (wolne)
        w.pola.prepend({u"ID"_s, *w.id});
    const qint64 id = cel.insert(tabela, w.pola);
    if (w.id && !wolne)
        przeniesione << std::pair{*w.id, id};
    return id;
}

// The source's recurring payments, each stored under a new ID here (a payment of a name this
// company has is left out); the source's ID of each one stored, to its ID here.
QHash<qint64, qint64> kopiujZaplaty(Database &cel, Database &zrodlo, QStringList &pominiete)
{
    QHash<qint64, qint64> noweId;
    platform::db::Transaction t(cel);
    for (const WierszZrodla &w : wierszeZrodla(cel, zrodlo, Cykliczne, common::Kolumny::Wszystkie)) {
        const QVariant nazwa = w.pole(u"NAZWA");
        if (cel.scalar(u"SELECT 1 FROM CYKLICZNE WHERE NAZWA = ?"_s, {nazwa}).isValid()) {
            pominiete << nazwa.toString();
            continue;
        }
        const qint64 id = cel.insert(Cykliczne, w.pola);
        if (w.id)
            noweId.insert(*w.id, id);
    }
    t.commit();
    return noweId;
}

// The source's counterparties, each the one here equal to it in every column but its ID and
// selection mark (`takieSame` names them), else under its own ID where this company has no
// counterparty of that ID, else under a new one (`przeniesieni`, the source's ID to the new
// one); with `kopiuj` false only those equal to one here are found, none is added. The source's
// ID of each one to its ID here.
QHash<qint64, qint64> kopiujKontrahentow(Database &cel, Database &zrodlo, bool kopiuj,
                                         QList<std::pair<qint64, qint64>> &przeniesieni, QStringList &takieSame)
{
    const QString tabela = u"KONTRAHENCI"_s;
    QHash<qint64, qint64> noweId;
    for (const WierszZrodla &w :
         wierszeZrodla(cel, zrodlo, tabela, kopiuj ? common::Kolumny::Wszystkie : common::Kolumny::Wspolne)) {
        // the mark the report criteria leave on a counterparty is no part of it
        std::optional<qint64> tutaj = common::TakiSam(cel, tabela, w.pola, {u"WYBRANY"_s});
        if (tutaj && kopiuj)
            takieSame << u"nr %1 „%2”"_s.arg(w.id ? QString::number(*w.id) : u"?"_s, w.pole(u"NAZWA").toString());
        else if (kopiuj)
            tutaj = wstaw(cel, tabela, w, przeniesieni);
        if (tutaj && w.id)
            noweId.insert(*w.id, *tutaj);
    }
    return noweId;
}

// The highest transfer number this company ever gave: its counter, which never goes down (a
// transfer deleted or sent to the bank keeps its number given), the transfers it holds, and those
// the home-banking file still knows of (one a desk deleted and the file's next write is to free).
qint64 najwyzszyNumer(Database &cel)
{
    qint64 n = cel.scalar(u"SELECT COALESCE(MAX(ID), 0) FROM PRZELEWY"_s).toLongLong();
    if (cel.tableExists(u"sqlite_sequence"_s))
        n = std::max(n,
                     cel.scalar(u"SELECT COALESCE(MAX(seq), 0) FROM sqlite_sequence WHERE name = 'PRZELEWY'"_s)
                         .toLongLong());
    if (cel.tableExists(u"PLIK_BANKOWY"_s))
        n = std::max(n, cel.scalar(u"SELECT COALESCE(MAX(ID_PRZELEWU), 0) FROM PLIK_BANKOWY"_s).toLongLong());
    return n;
}

// The counterparty here of a source's transfer whose card came in as `karta` (0: none): that card
// when it is of the transfer's payee and account; else (the source found a card by the name
// alone) the card here of that payee and account, else one added for it when the counterparties
// are imported (`dodawaj`), else none.
qint64 kartaPrzelewu(Database &cel, const WierszZrodla &w, qint64 karta, bool dodawaj)
{
    if (karta == 0)
        return 0;
    const QString nazwa = w.pole(u"KLIENT_NAZWA").toString(), konto = w.pole(u"KLIENT_KONTO").toString();
    if (cel.scalar(u"SELECT 1 FROM KONTRAHENCI WHERE ID = ? AND NAZWA = ? AND %1 = ?"_s.arg(
                       Firma::KluczKontaSql(u"BANK_KONTO"_s)),
                   {karta, nazwa, Firma::KluczKonta(konto)})
            .isValid())
        return karta;
    if (const qint32 tutaj = Firma::KartaOdbiorcy(cel, nazwa, konto); tutaj != 0 || !dodawaj)
        return tutaj;
    return cel.insert(u"KONTRAHENCI"_s,
                      {{u"NAZWA"_s, nazwa},
                       {u"NAZWA1"_s, w.pole(u"KLIENT_NAZWA1")},
                       {u"ULICA"_s, w.pole(u"KLIENT_ULICA")},
                       {u"KOD"_s, w.pole(u"KLIENT_KOD")},
                       {u"MIASTO"_s, w.pole(u"KLIENT_MIASTO")},
                       {u"BANK_NAZWA"_s, w.pole(u"KLIENT_BANK")},
                       {u"BANK_KONTO"_s, konto},
                       {u"NIP"_s, w.pole(u"Klient_NIP")}});
}

// What the import did with the source's transfers besides storing them under their own numbers.
struct KopiaPrzelewow {
    QHash<qint64, qint64> noweId;                  // the source's ID of each one stored, to its ID here
    QList<std::pair<qint64, qint64>> przeniesione; // stored under another number: the source's, the new one
    QStringList bezKonta;                          // left out: charging an account this company does not hold
    QStringList takieSame;                         // left out: equal to one this company holds
};

// The source's transfers, each under its own number where that is above every number this company
// ever gave, else under the next number above them (`przeniesione` names them): an imported
// transfer never takes a number of a transfer this company deleted, sent to the bank or is about
// to free, and so never comes into this company's home-banking file unless the clerk saves it
// there. Each charges the account of this company that holds its account number; one whose
// account this company does not hold is left out (`bezKonta`), and so is one equal in every column
// but its counterparty and recurring payment to a transfer this company held before the import
// (`takieSame`: the same file imported again). Each points at its counterparty here as
// kartaPrzelewu finds it (`kontrahenci`, the source's ID to the ID here; `dodawaj`: the
// counterparties are imported).
KopiaPrzelewow kopiujPrzelewy(Database &cel, Database &zrodlo, const QHash<qint64, qint64> &kontrahenci,
                              bool dodawaj)
{
    const std::array<Firma::KontoWiersza, 41> kontaZrodla = kontaFirmy(zrodlo), konta = kontaFirmy(cel);
    QHash<QString, int> miejsca; // an account number of this company: its first place
    for (int n = 40; n >= 1; --n)
        if (const QString klucz = Firma::KluczKonta(konta[std::size_t(n)].konto); !klucz.isEmpty())
            miejsca.insert(klucz, n);
    KopiaPrzelewow k;
    const qint64 przedImportem = najwyzszyNumer(cel);
    qint64 najwyzszy = przedImportem;
    for (WierszZrodla w : wierszeZrodla(cel, zrodlo, Przelewy, common::Kolumny::Wszystkie)) {
        const QString nr = w.id ? QString::number(*w.id) : u"?"_s;
        const QVariant bank = w.pole(u"BANKNR");
        // a pay-in form charges none of the accounts; a transfer the account of its number here
        if (!bank.isNull() && bank.toInt() > 0) {
            const QString konto = kontoPrzelewu(w.pole(u"KONTO_FIRMY").toString(), bank.toInt(), kontaZrodla);
            const int tutaj = miejsca.value(Firma::KluczKonta(konto), 0);
            if (tutaj == 0 && !Firma::KluczKonta(konto).isEmpty()) {
                k.bezKonta << u"nr %1 z konta %2"_s.arg(
                    nr,
                    QStringList{w.pole(u"BANK_FIRMY").toString().trimmed(), konto.trimmed()}.join(u' ').trimmed());
                continue;
            }
            if (tutaj > 0)
                w.ustaw(u"BANKNR", tutaj);
        }
        if (const std::optional<qint64> tutaj =
                common::TakiSam(cel, Przelewy, w.pola,
                                {u"KLIENT_ID"_s, u"ID_CYKLICZNEJ"_s, u"MIESIAC_CYKLICZNEJ"_s, u"ROK_CYKLICZNEJ"_s},
                                przedImportem)) {
            k.takieSame << u"nr %1 (w tej firmie nr %2)"_s.arg(nr).arg(*tutaj);
            continue;
        }
        w.ustaw(u"KLIENT_ID",
                kartaPrzelewu(cel, w, kontrahenci.value(w.pole(u"KLIENT_ID").toLongLong(), 0), dodawaj));
        const qint64 id = w.id && *w.id > najwyzszy ? *w.id : najwyzszy + 1;
        w.pola.prepend({u"ID"_s, id});
        cel.insert(Przelewy, w.pola);
        najwyzszy = id;
        if (!w.id || *w.id != id)
            k.przeniesione << std::pair{w.id.value_or(0), id};
        if (w.id)
            k.noweId.insert(*w.id, id);
    }
    return k;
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
    // the counterparties next, so that a transfer points at its own by its ID here; not ticked,
    // a transfer points at one here equal to its own, else at none
    QHash<qint64, qint64> kontrahenciId;
    QList<std::pair<qint64, qint64>> przeniesieni;
    if (kontrahenci || przelewy) {
        try {
            QStringList takieSame;
            platform::db::Transaction t(cel);
            kontrahenciId = kopiujKontrahentow(cel, zrodlo, kontrahenci, przeniesieni, takieSame);
            t.commit();
            if (!takieSame.isEmpty())
                w.pominiete << u"Kontrahenci, których ta firma już ma: %1."_s.arg(takieSame.join(u", "_s));
        } catch (const std::exception &e) {
            przeniesieni.clear();
            if (kontrahenci) {
                w.bledy = true;
                common::basMsg::PokazBlad(e);
            }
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
    KopiaPrzelewow kopia;
    if (przelewy) {
        try {
            platform::db::Transaction t(cel);
            kopia = kopiujPrzelewy(cel, zrodlo, kontrahenciId, kontrahenci);
            const QHash<qint64, qint64> &przelewyId = kopia.noweId;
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
            kopia = {}; // nothing of them was stored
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
    if (!kopia.bezKonta.isEmpty())
        w.pominiete << u"Przelewy z kont, których ta firma nie ma: %1."_s.arg(kopia.bezKonta.join(u", "_s));
    if (!kopia.takieSame.isEmpty())
        w.pominiete << u"Przelewy, które już są w tej firmie: %1."_s.arg(kopia.takieSame.join(u", "_s));
    if (!kopia.przeniesione.isEmpty()) {
        QStringList nr;
        for (const auto &[stare, nowe] : std::as_const(kopia.przeniesione))
            nr << u"nr %1 jako nr %2"_s.arg(stare).arg(nowe);
        w.uwagi << u"Przelewy, których numery ta firma już nadała (także usuniętym i wysłanym do banku), zapisano "
                   "pod nowymi numerami: %1."_s.arg(nr.join(u", "_s));
    }
    if (!przeniesieni.isEmpty()) {
        QStringList nr;
        for (const auto &[stare, nowe] : przeniesieni)
            nr << u"nr %1 jako nr %2"_s.arg(stare).arg(nowe);
        w.uwagi << u"Kontrahentów, których numery były już zajęte w tej firmie, zapisano pod nowymi numerami: %1."_s
                       .arg(nr.join(u", "_s));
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
        if (Firma::KluczKonta(konto) != Firma::KluczKonta(kontaZrodla[std::size_t(nr)].konto))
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
