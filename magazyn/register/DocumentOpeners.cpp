/*
 * Default bodies of the document openers: each one drops its ids and mode and hands the Polish
 * name of the wanted editor to notBuilt, which a subclass must supply. RegisterOpeners overrides
 * the two correction-note calls with its own and keeps these bodies for the rest.
 */
#include "magazyn/register/DocumentOpeners.h"

using namespace Qt::StringLiterals;

namespace magazyn {

void DocumentOpeners::SprzedazPokazDokument(qint32, int) { notBuilt(u"Dokument sprzedaży"_s); }
void DocumentOpeners::SprzedazPokazZamowienie(qint32) { notBuilt(u"Dokument sprzedaży"_s); }
void DocumentOpeners::SprzedazPokazDokumentZbiorczy(int, const QList<qint32> &) { notBuilt(u"Dokument zbiorczy"_s); }
void DocumentOpeners::ZakupPokazDokument(qint32, int) { notBuilt(u"Dokument zakupu"_s); }
void DocumentOpeners::ZakupPokazZamowienie(qint32) { notBuilt(u"Dokument zakupu"_s); }
void DocumentOpeners::ZamowieniePokazDokument(qint32, int) { notBuilt(u"Zamówienie"_s); }
void DocumentOpeners::MagazynowyPokazDokument(int, qint32, int) { notBuilt(u"Dokumenty magazynowe"_s); }
void DocumentOpeners::NotaPokazDokument(qint32) { notBuilt(u"Nota korygująca"_s); }
void DocumentOpeners::NotaPokazDokumentKor(qint32) { notBuilt(u"Nota korygująca"_s); }

} // namespace magazyn
