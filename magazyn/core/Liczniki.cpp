#include "magazyn/core/Liczniki.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace magazyn::Liczniki {

namespace {

using Pole = qint32 LicznikiDokumentow::*;

struct Licznik {
    const char16_t *rodzaj;  // kind code of the recount
    const char16_t *kolumna; // column of MAGAZYNY
    const char16_t *tabela;  // document table of the recount
    Pole pole;
};

// In the order the columns are read and written.
constexpr Licznik kLiczniki[] = {
    {u"PAS", u"Paragon", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerPAS},
    {u"RUS", u"Rachunek", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerRUS},
    {u"FVS", u"Faktura", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerFVS},
    {u"PASK", u"Paragon_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerPASK},
    {u"RUSK", u"Rachunek_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerRUSK},
    {u"FVSK", u"Faktura_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerFVSK},
    {u"FVZ", u"Zakup", u"dokumenty_zakupu", &LicznikiDokumentow::NumerFVZ},
    {u"FVZK", u"Zakup_kor", u"dokumenty_zakupu", &LicznikiDokumentow::NumerFVZK},
    {u"PW", u"PW", u"DOK_MAG_WEW", &LicznikiDokumentow::NumerPW},
    {u"RW", u"RW", u"DOK_MAG_WEW", &LicznikiDokumentow::NumerRW},
    {u"MM", u"MM", u"MM", &LicznikiDokumentow::NumerMM},
    {u"Nota korygująca", u"Nota_kor", u"NOTY_KORYGUJACE", &LicznikiDokumentow::NumerNoty},
    {u"FPS", u"FakturaProforma", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerFPS},
    {u"WZS", u"WZ", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerWZS},
    {u"WZSK", u"WZ_kor", u"dokumenty_sprzedazy", &LicznikiDokumentow::NumerWZSK},
    {u"ZDD", u"ZamowienieDoDostawcy", u"dokumenty_zamowienia", &LicznikiDokumentow::NumerZDD},
    {u"ZDO", u"ZamowienieDlaOdbiorcy", u"dokumenty_zamowienia", &LicznikiDokumentow::NumerZDO},
};

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// Counters per warehouse (true) or one set in row 1 (false).
bool perWarehouse() { return basMain::GetParametr(u"roz_z_mag"_s, true).toBool(); }

Pole poleDla(qint16 grupa, qint32 rodzaj)
{
    using L = LicznikiDokumentow;
    switch (grupa) {
    case 0: {
        constexpr Pole sales[] = {&L::NumerFVS, &L::NumerRUS, &L::NumerPAS, &L::NumerWZS, &L::NumerFPS};
        return rodzaj >= 1 && rodzaj <= 5 ? sales[rodzaj - 1] : nullptr;
    }
    case 50: {
        constexpr Pole corrections[] = {&L::NumerFVSK, &L::NumerRUSK, &L::NumerPASK, &L::NumerWZSK};
        return rodzaj >= 1 && rodzaj <= 4 ? corrections[rodzaj - 1] : nullptr;
    }
    case 100:
        return &L::NumerFVZ;
    case 150:
        return &L::NumerFVZK;
    case 200:
        return rodzaj == 0 ? &L::NumerPW : rodzaj == 1 ? &L::NumerRW : nullptr;
    case 250:
        return &L::NumerNoty;
    case 300:
        return &L::NumerZDO;
    case 350:
        return &L::NumerZDD;
    default:
        return nullptr;
    }
}

} // namespace

void UstawMagazyn(qint32 numer)
{
    platform::ui::BusyPointer busy;
    Globals &s = g();
    s.BiezacyMagazyn = numer;
    s.NazwaMagazynu = Module1::GetNazwa(numer, u"magazyny"_s);
    auto &db = *s.BazaDanych;
    auto own = db.query(u"SELECT nr_kasy FROM magazyny WHERE id = ?"_s, {numer});
    if (own.eof())
        return; // no such warehouse: the counters stay as they were
    s.NrKasyMagazynu = own.getInt(0);
    const qint32 source = perWarehouse() ? numer : 1;
    QStringList columns{u"dokument_rozszerzenie"_s};
    for (const Licznik &l : kLiczniki)
        columns.append(platform::db::quoteIdentifier(text(l.kolumna)));
    auto rs = db.query(u"SELECT %1 FROM magazyny WHERE id = ?"_s.arg(columns.join(u',')), {source});
    if (rs.eof())
        return;
    s.RozszerzenieNumeru = rs.getString(0);
    for (int i = 0; i < int(std::size(kLiczniki)); ++i)
        s.Liczniki.*kLiczniki[i].pole = rs.getInt(i + 1);
}

bool ZapiszMagNr()
{
    platform::ui::BusyPointer busy;
    Globals &s = g();
    if (!s.BazaDanych)
        return false;
    const qint32 row = perWarehouse() ? s.BiezacyMagazyn : 1;
    platform::db::FieldValues values;
    for (const Licznik &l : kLiczniki)
        values.append({text(l.kolumna), s.Liczniki.*l.pole});
    try {
        return s.BazaDanych->update(u"magazyny"_s, u"id"_s, row, values) == 1;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

bool PrzeliczNumer(const QString &rodzaj)
{
    const Licznik *found = nullptr;
    for (const Licznik &l : kLiczniki)
        if (rodzaj == text(l.rodzaj))
            found = &l;
    if (!found || !g().BazaDanych) {
        platform::ui::MsgBox(u"Błąd"_s);
        return false;
    }
    QString sql = u"SELECT max(NUMER) AS maxnr FROM %1 WHERE Year(data_dokumentu) = ?"_s.arg(text(found->tabela));
    QVariantList params{QDate::currentDate().year()};
    if (found->pole != &LicznikiDokumentow::NumerMM && found->pole != &LicznikiDokumentow::NumerNoty) {
        sql += u" AND rodzaj = ? COLLATE BINARY"_s;
        params.append(rodzaj);
    }
    const QVariant max = g().BazaDanych->scalar(sql, params);
    g().Liczniki.*found->pole = max.isValid() ? max.toInt() + 1 : 1;
    return ZapiszMagNr();
}

std::optional<qint32> NumerDla(qint16 grupa, qint32 rodzaj)
{
    const Pole p = poleDla(grupa, rodzaj);
    if (!p)
        return std::nullopt;
    return g().Liczniki.*p;
}

qint32 NumerMM() { return g().Liczniki.NumerMM; }

bool UstawLicznik(qint16 grupa, qint32 rodzaj, qint32 numer)
{
    const Pole p = poleDla(grupa, rodzaj);
    if (!p)
        return false;
    g().Liczniki.*p = numer;
    return true;
}

} // namespace magazyn::Liczniki
