/*
 * Finds the open company's settings section and reads from it, decides between printer and
 * preview, and loads the company's own data. SekcjaFirmy has to run before Ustawienie, which reads
 * whichever section g() holds at that moment. The print decisions touch no state: the caller
 * passes the text in and stores the answer.
 */
#include "kasa/core/Firma.h"

#include "components/companies/CompanyStore.h"
#include "kasa/core/Globals.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace kasa::Firma {

void SekcjaFirmy(const QString &sciezkaBazy)
{
    g().SekcjaFirmy =
        components::companies::CompanyStore(components::companies::Program::Kasa).sectionOf(sciezkaBazy);
}

std::optional<QString> Ustawienie(const QString &klucz)
{
    // Keys are compared without case, so of two that differ only in case the first listed wins.
    const QString app = u"WelkarM"_s;
    for (const auto &[key, value] : platform::settings::GetAllSettings(app, g().SekcjaFirmy))
        if (key.compare(klucz, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

int TrybDrukuUzytkownika(const QString &drukujNa) { return drukujNa.trimmed() == u"1"_s ? 1 : 0; }

int TrybDrukuFirmy(const std::optional<QString> &drukowac, int wUzyciu)
{
    if (!drukowac)
        return wUzyciu;
    const QString v = drukowac->trimmed();
    if (v.compare(u"True"_s, Qt::CaseInsensitive) == 0)
        return 1;
    if (v.compare(u"False"_s, Qt::CaseInsensitive) == 0)
        return 0;
    // Numbers here run differently from the user's setting: "-1" gives 1, while "0" and "1" both
    // give 0. An empty text is no number and gives 1.
    bool number = false;
    const double n = v.toDouble(&number);
    if (!number)
        return 1; // it cannot be compared: the preview
    return n == -1 ? 1 : 0;
}

qint16 DwaNaStr(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT DwaNaStr FROM tWersja ORDER BY rowid LIMIT 1"_s);
    return !rs.eof() && !rs.isNull(0) && rs.getInt(0) == 1 ? 1 : 0;
}

std::optional<Dane> CzytajDane(platform::db::Database &db)
{
    auto rs = db.query(u"SELECT NAZWA, NAZWA1, ULICA, NR_DOMU, NR_LOKALU, KOD, MIASTO, NIP FROM FIRMA "
                       "ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return std::nullopt;
    return Dane{rs.getString(0), rs.getString(1), rs.getString(2), rs.getString(3),
                rs.getString(4), rs.getString(5), rs.getString(6), rs.getString(7)};
}

} // namespace kasa::Firma
