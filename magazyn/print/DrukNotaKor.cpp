/*
 * Prints a correcting note on a single page. The row id in the request leads to loadNotaKor, which
 * gathers the note, the company data, two print switches and the label of the corrected document
 * in one struct; drawNotaKor then works from that struct alone. DOK_KOR_ID decides the layout:
 * zero puts our company at the top and the customer in the frame, any other value swaps them.
 * Positions are absolute, while row heights come from the font set last, so the order of the font
 * calls matters.
 */
#include "magazyn/print/PrintParts.h"
#include "magazyn/print/basDrukInne.h"
#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukInne {

namespace {

QString dateText(const RecordSet &rs, QStringView column)
{
    // The column may arrive as a date or as text. A date and time loses its time through toDate,
    // and a null value prints as an empty string.
    const QVariant v = rs.value(column);
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return platform::text::formatDate(v.toDate());
    return v.toString();
}

} // namespace

NotaKorygujaca loadNotaKor(Database &db, qint64 id)
{
    NotaKorygujaca n;
    {
        // The block ends this record set's life before further queries run on the same database
        // object.
        RecordSet rs = documentRow(db, u"SELECT * FROM noty_korygujace WHERE id = ?"_s, id, u"nota korygująca"_s);
        n.DATA_DOKUMENTU = rs.getDate(u"DATA_DOKUMENTU");
        n.DOK_KOR_ID = rs.getLong(u"DOK_KOR_ID");
        n.KLIENT_NAZWA = text(rs, u"KLIENT_NAZWA");
        n.KLIENT_ULICA = text(rs, u"KLIENT_ULICA");
        n.KLIENT_KOD = text(rs, u"KLIENT_KOD");
        n.KLIENT_MIASTO = text(rs, u"KLIENT_MIASTO");
        n.KLIENT_NIP2 = text(rs, u"KLIENT_NIP2");
        n.KLIENT_NIP_TMP = rs.getBool(u"KLIENT_NIP_TMP");
        n.KLIENT_REGON = text(rs, u"KLIENT_REGON");
        n.NUMER = text(rs, u"NUMER");
        n.DOK_KOR_DATA = dateText(rs, u"DOK_KOR_DATA");
        n.DOK_KOR_DATA_TRANSAKCJI = dateText(rs, u"DOK_KOR_DATA_TRANSAKCJI");
        n.TRESC_DO_SKORYGOWANIA = text(rs, u"TRESC_DO_SKORYGOWANIA");
        n.TRESC_PRAWIDLOWA = text(rs, u"TRESC_PRAWIDLOWA");
        n.DOK_KOR_NAZWA = text(rs, u"DOK_KOR_NAZWA");
    }
    n.firma = loadFirma(db);
    n.print_druk_linii = isOn(u"print_druk_linii"_s);
    n.print_druk_org_kop = isOn(u"print_druk_org_kop"_s);
    // Zero means there is no sales document to look up; dokument then stays empty and drawNotaKor
    // prints DOK_KOR_NAZWA in its place.
    if (n.DOK_KOR_ID != 0) {
        RecordSet rs = rowOf(db, u"SELECT * FROM dokumenty_sprzedazy WHERE id = ?"_s, n.DOK_KOR_ID,
                             u"dokument korygowany"_s);
        n.dokument = text(rs, u"RODZAJ") + u' ' + text(rs, u"NUMER") + text(rs, u"NR_ROZSZERZENIE");
    }
    return n;
}

namespace {

// Lines split at CR LF, or pieces of 50 characters up to the 255th, one line apart below base.
void contents(PrintDevice &dev, const QString &text, double base)
{
    // Measured in the current font, so the caller sets the font before calling.
    const double h = double(WysokoscWiersza(dev));
    QStringList lines;
    if (text.contains(u"\r\n"_s)) {
        lines = text.split(u"\r\n"_s);
    } else {
        // Pieces start at 0, 50, 100, 150, 200 and 250, the last one 5 characters long. mid past
        // the end gives an empty string, so a text of 120 characters yields 50, 50, 20 and three
        // blank rows.
        for (int k = 0; k < 6; ++k)
            lines << text.mid(k * 50, k == 5 ? 5 : 50);
    }
    // k + 1 starts the text one row under base, because the callers print their caption at about
    // that height.
    for (qsizetype k = 0; k < lines.size(); ++k)
        DrukTekst(dev, lines.at(k), 150, base + double(k + 1) * h);
}

QString regonPart(const QString &regon)
{
    // An empty number gives an empty string, so the caption never stands without a value. The
    // leading spaces part it from the tax number on the same row.
    const QString r = regon.trimmed().left(9);
    return r.isEmpty() ? QString() : u"  REGON: "_s + r;
}

// The top and bottom lines are drawn in both cases; sides carries the print_druk_linii switch.
void box(PrintDevice &dev, double top, double bottom, double right, bool sides)
{
    DrukLinia(dev, -46, top, right, top);
    DrukLinia(dev, -46, bottom, right, bottom);
    if (sides) {
        DrukLinia(dev, -46, top, -46, bottom);
        DrukLinia(dev, right, top, right, bottom);
    }
}

} // namespace

void drawNotaKor(const NotaKorygujaca &n, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    UstawMarginesy(500, 500);
    const double W = double(SzerokoscStrony(dev));
    UstawCzcionke(dev, 8, false);
    DrukTekst(dev, platform::text::formatDate(n.DATA_DOKUMENTU), W - 1000, 0, DoPrawej);
    box(dev, 1768, 2902, 5737, n.print_druk_linii);

    const QString kind = n.KLIENT_NIP_TMP ? u"PESEL: "_s : u"NIP: "_s;
    if (n.DOK_KOR_ID == 0) { // a document outside the database: we issue the note
        UstawCzcionke(dev, 8, false);
        // DrukujFirme takes its y by reference and may move it, hence the variable. The rows below
        // have fixed positions and don't use the result.
        double top = 0;
        DrukujFirme(dev, n.firma, true, 100, top);
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, u"Kontrahent:"_s, 50, 1814);
        UstawCzcionke(dev, 8, false, false, false);
        // Read again after the switch from bold, so that the rows are spaced by the font they are
        // printed in.
        const double h = double(WysokoscWiersza(dev));
        DrukTekst(dev, n.KLIENT_NAZWA, 150, 1928 + h);
        DrukTekst(dev, n.KLIENT_ULICA, 150, 1928 + 2 * h);
        DrukTekst(dev, n.KLIENT_KOD + u' ' + n.KLIENT_MIASTO, 150, 1928 + 3 * h);
        DrukTekst(dev, kind + n.KLIENT_NIP2 + regonPart(n.KLIENT_REGON), 150, 1928 + 4 * h);
    } else { // our document: the customer issues the note
        UstawCzcionke(dev, 8, false);
        const double h = double(WysokoscWiersza(dev));
        DrukTekst(dev, n.KLIENT_NAZWA, 100, 0);
        DrukTekst(dev, n.KLIENT_ULICA + u", "_s + n.KLIENT_KOD + u' ' + n.KLIENT_MIASTO, 100, h);
        // Without a number its caption goes too, and the REGON may stand alone on the row.
        const QString number = n.KLIENT_NIP2.isEmpty() ? QString() : kind + n.KLIENT_NIP2;
        DrukTekst(dev, number + regonPart(n.KLIENT_REGON), 100, 2 * h);
        UstawCzcionke(dev, 8, true);
        DrukTekst(dev, u"Kontrahent:"_s, 50, 1814);
        UstawCzcionke(dev, 8, false, false, false);
        // The company takes the customer's place in the frame. The short form has three rows, with
        // no bank, phone or BDO data.
        double top = double(wholeTwips(h + 1927.8));
        DrukujFirme(dev, n.firma, false, 150, top);
    }

    UstawCzcionke(dev, 14, true, false, false);
    DrukTekst(dev, u"Nota korygująca nr: "_s + n.NUMER, W / 2, 1300, DoSrodka);
    parts::originalMark(dev, n.print_druk_org_kop);
    const double h = double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Data wystawienia:   "_s + n.DOK_KOR_DATA, 150, 3118 + h);
    DrukTekst(dev, u"Data transakcji:    "_s + n.DOK_KOR_DATA_TRANSAKCJI, 150, 3118 + 2 * h);

    // Both text frames are 1701 high (5453 - 3752 and 7438 - 5737). A frame that moves must take
    // its caption and the base given to contents with it.
    box(dev, 3752, 5453, 10273, n.print_druk_linii);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Treść do skorygowania:"_s, 100, 3856);
    UstawCzcionke(dev, 8, false);
    contents(dev, n.TRESC_DO_SKORYGOWANIA, 3836);
    box(dev, 5737, 7438, 10273, n.print_druk_linii);
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"Treść prawidłowa:"_s, 100, 5840);
    UstawCzcionke(dev, 8, false);
    contents(dev, n.TRESC_PRAWIDLOWA, 5840);

    // The note stores no issuer: the name line stays empty.
    parts::signatureBlock(dev, 2000, 7938, QString(), QString(30, u'.'), u"akceptuję treści zawarte"_s,
                          u"  w nocie korygującej"_s, 2);
    parts::signatureBlock(dev, 8500, 7938, QString(), QString(30, u'.'), u"podpis osoby uprawnionej"_s,
                          u"do wystawienia dokumentu"_s, 2);
    UstawCzcionke(dev, 8);
    // This is the top row of the group whose two date rows stand one and two rows below 3118.
    DrukTekst(dev, u"Nota korygująca do: "_s + (n.DOK_KOR_ID == 0 ? n.DOK_KOR_NAZWA : n.dokument), 150, 3118);
    KoniecWydruku(dev);
}

void DrukujNoteKorygujaca(const common::PrintRequest &request, PrintDevice &dev)
{
    // The note is read in full before the first drawing call, so an exception while loading leaves
    // no half-drawn page.
    drawNotaKor(loadNotaKor(companyDb(), idOf(request.ParametrWydruku)), dev);
}

} // namespace magazyn::basDrukInne
