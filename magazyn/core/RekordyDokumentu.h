#pragma once
// The records other tables keep beside a sales or purchase document: its payments one by one
// with their days (WPLATY_DOKUMENTOW), the slips and transfers handed over for it to kasa and
// przelewy (PLATNOSCI_PRZEKAZANE) and, for a collective sales document, its sources
// (ZRODLA_ZBIORCZE). Every path that stores a document under a new id, corrects it or deletes it
// calls one step here, inside its own transaction, so that a record added to the list follows
// its document on each of them:
//   - a change, which stores the document under a new id, carries them to that id;
//   - a correction counts the payments and hand-overs of the document it corrects: they move to
//     the correction, which settles the corrected document from then on; deleting the correction
//     gives them back;
//   - a deletion removes them (a collective first gives its sources back, see DokumentyZbiorcze);
//   - the data deletion empties every table.
// Tables are named as the saves name them ("dokumenty_sprzedazy", "dokumenty_zakupu").

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn {

// Every table of records beside a document, for the data deletion.
QStringList tabeleRekordowDokumentu();

// A change: the records of the stored version `z` belong to its new version `na`.
void przeniesRekordy(platform::db::Database &db, const QString &tabela, qint32 z, qint32 na);
// A correction `korekta` of the document `korygowany`: it takes the document's payments and
// hand-overs (a collective's sources stay with the collective).
void policzRekordyWKorekcie(platform::db::Database &db, const QString &tabela, qint32 korygowany, qint32 korekta);
// A correction deleted: what it held of payments and hand-overs goes back to `korygowany`.
void oddajRekordyKorekty(platform::db::Database &db, const QString &tabela, qint32 korekta, qint32 korygowany);
// A sales document `zrodlo` taken into the collective `zbiorczy`: the collective counts its
// payments. A source that stays in the register (`zostaje`) keeps its own as well; one the
// collective keeps only as a copy hands them over with its hand-overs.
void policzRekordyZrodla(platform::db::Database &db, qint32 zrodlo, qint32 zbiorczy, bool zostaje);
// A deletion: the document's records go with it.
void usunRekordy(platform::db::Database &db, const QString &tabela, qint32 id);

// One payment stored on the document: `kwota` paid (below zero given back) on `dzien`. Nothing
// for an amount of zero. `bezDnia` marks an amount whose days are not known (paid before the
// payments were recorded one by one).
void zapiszWplate(platform::db::Database &db, const QString &tabela, qint32 id, Currency kwota, QDate dzien,
                  bool bezDnia = false);
// The sum of the payments stored on the document.
Currency sumaWplat(platform::db::Database &db, const QString &tabela, qint32 id);

} // namespace magazyn
