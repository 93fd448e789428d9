#include "przelewy/transfers/PlikElixir.h"

#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/CodePage.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Przelew.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace przelewy::PlikElixir {

namespace {

QString polaczone(const QStringList &czesci) { return czesci.join(u' ').left(34); }

} // namespace

Zleceniodawca CzytajZleceniodawce(platform::db::Database &db)
{
    Zleceniodawca z;
    const platform::db::RecordSet rs = db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return z;
    const auto pole = [&](QStringView kolumna) {
        const int i = rs.findColumn(kolumna);
        return i < 0 ? QString() : rs.getString(i);
    };
    z.nazwa = polaczone({pole(u"NAZWA"), pole(u"NAZWA1")}) + u' ' + pole(u"firma_NIP");
    z.adres = pole(u"NR_DOMU").isEmpty() ? polaczone({pole(u"ULICA"), pole(u"NR_LOKALU")})
                                         : polaczone({pole(u"ULICA"), pole(u"NR_DOMU"), pole(u"NR_LOKALU")});
    z.miasto = polaczone({pole(u"KOD"), pole(u"MIASTO")});
    return z;
}

QString Wiersz(const Przelew &p, const Zleceniodawca &z)
{
    const qint64 grosze = p.WARTOSC.roundHalfAwayFromZero(2).raw() / 100;
    return p.DATA_DOKUMENTU.toString(u"yyyyMMdd"_s) + u',' + p.KONTO_FIRMY + u' ' + QString::number(grosze)
        + u"  "_s + z.nazwa + u' ' + z.adres + u' ' + z.miasto + u' ' + p.KLIENT_KONTO + u' ' + u"PLN  "_s
        + p.KLIENT_NAZWA + u' ' + u"Przelew  "_s + p.ZA_DOKUMENT_NAZWA + u' ';
}

QString Plik(const QString &sciezkaBazy)
{
    const QString nazwa =
        platform::settings::GetSetting(Aplikacja, u"frmprzelew"_s, u"PlikElixir"_s, u"Przelew.pli"_s);
    return QDir(basPrint::KatalogBazy(sciezkaBazy)).filePath(nazwa);
}

bool Dopisz(const QString &plik, const QString &wiersz, QString &blad)
{
    const QByteArray bajty = platform::text::encode(wiersz, platform::text::CodePage::Windows1250).bytes + "\r\n";
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(bajty) != bajty.size() || !f.flush()) {
        blad = f.errorString();
        return false;
    }
    return true;
}

} // namespace przelewy::PlikElixir
