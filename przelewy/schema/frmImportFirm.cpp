#include "przelewy/schema/frmImportFirm.h"

#include "common/company/ImportFirmy.h"
#include "common/procedures/basMsg.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "przelewy/core/Globals.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace przelewy {

frmImportFirm::frmImportFirm(std::function<void()> poImporcie, QWidget *parent)
    : common::frmImportFirm(
        g().KatalogBaz, [] { return g().BazaDanych; }, u"Elementy do zaimportowania"_s,
        {u"Dane firmy"_s, u"Dadudude i przekazy"_s, u"Dokumenty cykliczne"_s, u"Słowniki kontrahentów"_s},
        std::move(poImporcie), parent)
{ }

QList<frmImportFirm::Tabela> frmImportFirm::Tabele() const
{
    return {{0, u"FIRMA"_s, common::Wiersze::ZastapTabele}, {1, u"PRZELEWY"_s}, {2, u"CYKLICZNE"_s}, {3, u"KONTRAHENCI"_s}};
}

namespace {

const QString Cykliczne = u"CYKLICZNE"_s;
const QString Przelewy = u"PRZELEWY"_s;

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
// user); the source's ID of each one stored, to its ID here.
QHash<qint64, qint64> kopiujPrzelewy(Database &cel, Database &zrodlo, QList<std::pair<qint64, qint64>> &przeniesione)
{
    const common::KolumnyKopii k = common::KolumnyTabeli(cel, zrodlo, Przelewy, common::Kolumny::Wszystkie);
    QStringList doOdczytu;
    for (const QString &kolumna : k.zrodlo)
        doOdczytu << platform::db::quoteIdentifier(kolumna);
    QHash<qint64, qint64> noweId;
    for (platform::db::RecordSet rs = zrodlo.query(u"SELECT %1 FROM PRZELEWY ORDER BY rowid"_s.arg(doOdczytu.join(u", "_s)));
         !rs.eof(); rs.next()) {
        platform::db::FieldValues wiersz;
        QVariant stareId;
        for (int i = 0; i < k.cel.size(); ++i) {
            if (k.cel[i].compare(u"ID"_s, Qt::CaseInsensitive) == 0)
                stareId = rs.value(i);
            else
                wiersz.append({k.cel[i], rs.value(i)});
        }
        const bool maId = stareId.isValid() && !stareId.isNull();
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

bool frmImportFirm::Kopiuj(Database &cel, Database &zrodlo, const QList<Tabela> &wybrane)
{
    QList<Tabela> pozostale;
    bool zaplaty = false, przelewy = false;
    for (const Tabela &t : wybrane) {
        zaplaty |= t.nazwa == Cykliczne;
        przelewy |= t.nazwa == Przelewy;
        if (t.nazwa != Cykliczne && t.nazwa != Przelewy)
            pozostale << t;
    }
    bool bledy = common::frmImportFirm::Kopiuj(cel, zrodlo, pozostale);
    // the recurring payments first, so that a transfer issued from one links to it by its ID here
    QHash<qint64, qint64> noweId;
    try {
        QStringList pominiete;
        if (zaplaty)
            noweId = kopiujZaplaty(cel, zrodlo, pominiete);
        if (!pominiete.isEmpty()) {
            bledy = true;
            platform::ui::MsgBox(u"Zapłat terminowych o nazwach, które ma już ta firma, nie zaimportowano: %1."_s.arg(
                                     pominiete.join(u", "_s)),
                                 platform::ui::vbExclamation);
        }
    } catch (const std::exception &e) {
        bledy = true;
        common::basMsg::PokazBlad(e);
    }
    int bezZaplaty = 0;
    QList<std::pair<qint64, qint64>> przeniesione;
    if (przelewy) {
        try {
            platform::db::Transaction t(cel);
            const QHash<qint64, qint64> przelewyId = kopiujPrzelewy(cel, zrodlo, przeniesione);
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
            bledy = true;
            przeniesione.clear(); // nothing of them was stored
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
        bledy = true;
        common::basMsg::PokazBlad(e);
    }
    if (!przeniesione.isEmpty()) {
        QStringList nr;
        for (const auto &[stare, nowe] : przeniesione)
            nr << u"nr %1 jako nr %2"_s.arg(stare).arg(nowe);
        platform::ui::MsgBox(u"Przelewy, których numery były już zajęte w tej firmie, zapisano pod nowymi numerami: "
                             "%1."_s.arg(nr.join(u", "_s)),
                             platform::ui::vbInformation);
    }
    if (bezZaplaty > 0)
        platform::ui::MsgBox(u"Przelewy wystawione z zapłat terminowych, których import nie zapisał: %1. "
                             "Zaimportowano je bez powiązania z zapłatą terminową."_s.arg(bezZaplaty),
                             platform::ui::vbInformation);
    return bledy;
}

} // namespace przelewy
