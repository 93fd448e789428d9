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
QHash<qint64, qint64> kopiujZaplaty(Database &cel, Database &zrodlo, qint64 &pominiete)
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
            ++pominiete;
            continue;
        }
        const qint64 id = cel.insert(Cykliczne, wiersz);
        if (stareId.isValid() && !stareId.isNull())
            noweId.insert(stareId.toLongLong(), id);
    }
    t.commit();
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
        qint64 pominiete = 0;
        if (zaplaty)
            noweId = kopiujZaplaty(cel, zrodlo, pominiete);
        if (pominiete > 0) {
            bledy = true;
            PokazPominiete();
        }
    } catch (const std::exception &e) {
        bledy = true;
        common::basMsg::PokazBlad(e);
    }
    if (!przelewy)
        return bledy;
    int bezZaplaty = 0;
    try {
        platform::db::Transaction t(cel);
        const common::KopiaTabeli kopia = common::KopiujTabele(cel, zrodlo, Przelewy, common::Wiersze::Dodaj);
        // the transfers copied are those of the source less those left out
        QSet<qint64> pominiete;
        for (const QVariant &id : kopia.kluczePominietych)
            pominiete.insert(id.toLongLong());
        bool maLacze = false; // a source older than the link has none
        for (const platform::db::FieldInfo &f : zrodlo.fields(Przelewy))
            maLacze |= f.name.compare(u"ID_CYKLICZNEJ"_s, Qt::CaseInsensitive) == 0;
        for (platform::db::RecordSet rs = maLacze ? zrodlo.query(u"SELECT ID, ID_CYKLICZNEJ FROM PRZELEWY "
                                                                 "WHERE ID_CYKLICZNEJ IS NOT NULL"_s)
                                                  : platform::db::RecordSet();
             maLacze && !rs.eof(); rs.next()) {
            const qint64 id = rs.value(0).toLongLong();
            if (pominiete.contains(id))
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
        if (kopia.pominiete > 0) {
            bledy = true;
            PokazPominiete();
        }
    } catch (const std::exception &e) {
        bledy = true;
        common::basMsg::PokazBlad(e);
    }
    if (bezZaplaty > 0)
        platform::ui::MsgBox(u"Przelewy wystawione z zapłat terminowych, których import nie zapisał: %1. "
                             "Zaimportowano je bez powiązania z zapłatą terminową."_s.arg(bezZaplaty),
                             platform::ui::vbInformation);
    return bledy;
}

} // namespace przelewy
