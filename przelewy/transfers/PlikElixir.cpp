#include "przelewy/transfers/PlikElixir.h"

#include "common/checks/FieldChecks.h"
#include "platform/db/Database.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/CodePage.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Przelew.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace przelewy::PlikElixir {

namespace {

constexpr qsizetype Szerokosc = 35; // characters of one part of a text field
constexpr qsizetype Czesci = 4;     // parts of a text field at most

// A text without what would end its field or its part, blanks folded.
QString czysty(const QString &t)
{
    QString s = t;
    s.replace(u'"', u' ').replace(u'|', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return s.simplified();
}

// The lines in parts of at most 35 characters, broken at blanks where one is; four parts at most.
QString pole(const QStringList &wiersze)
{
    QStringList czesci;
    for (const QString &w : wiersze) {
        QString reszta = czysty(w);
        while (!reszta.isEmpty()) {
            qsizetype dlugosc = reszta.size();
            if (dlugosc > Szerokosc) {
                const qsizetype spacja = reszta.lastIndexOf(u' ', Szerokosc);
                dlugosc = spacja > 0 ? spacja : Szerokosc;
            }
            czesci << reszta.left(dlugosc).trimmed();
            reszta = reszta.mid(dlugosc).trimmed();
        }
    }
    return u'"' + czesci.mid(0, Czesci).join(u'|') + u'"';
}

QString cytat(const QString &t) { return u'"' + t + u'"'; }

} // namespace

Zleceniodawca CzytajZleceniodawce(platform::db::Database &db)
{
    Zleceniodawca z;
    const platform::db::RecordSet rs = db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
    if (rs.eof())
        return z;
    const auto kol = [&](QStringView kolumna) {
        const int i = rs.findColumn(kolumna);
        return i < 0 ? QString() : rs.getString(i).trimmed();
    };
    const auto razem = [](const QStringList &czesci) {
        QStringList pelne;
        for (const QString &c : czesci)
            if (!c.isEmpty())
                pelne << c;
        return pelne.join(u' ');
    };
    for (const QString &w : {razem({kol(u"NAZWA"), kol(u"NAZWA1")}),
                             razem({kol(u"ULICA"), kol(u"NR_DOMU"), kol(u"NR_LOKALU")}),
                             razem({kol(u"KOD"), kol(u"MIASTO")})})
        if (!w.isEmpty())
            z.wiersze << w;
    return z;
}

std::optional<QString> Wiersz(const Przelew &p, const Zleceniodawca &z, QString *blad)
{
    const QString kontoFirmy = common::accountDigits(p.KONTO_FIRMY);
    const QString kontoOdbiorcy = common::accountDigits(p.KLIENT_KONTO);
    const auto odmowa = [&](const QString &tekst) -> std::optional<QString> {
        if (blad)
            *blad = tekst;
        return std::nullopt;
    };
    if (kontoFirmy.isEmpty())
        return odmowa(u"Numer konta firmy „%1” nie ma 26 cyfr."_s.arg(p.KONTO_FIRMY));
    if (kontoOdbiorcy.isEmpty())
        return odmowa(u"Numer konta odbiorcy „%1” nie ma 26 cyfr."_s.arg(p.KLIENT_KONTO));
    const qint64 grosze = p.WARTOSC.roundHalfAwayFromZero(2).raw() / 100;
    const QString miasto = QStringList{p.KLIENT_KOD.trimmed(), p.KLIENT_MIASTO.trimmed()}.join(u' ').trimmed();
    const QStringList pola = {
        u"110"_s,
        p.DATA_DOKUMENTU.toString(u"yyyyMMdd"_s),
        QString::number(grosze),
        kontoFirmy.mid(2, 8),
        u"0"_s,
        cytat(kontoFirmy),
        cytat(kontoOdbiorcy),
        pole(z.wiersze),
        pole({p.KLIENT_NAZWA, p.KLIENT_NAZWA1, p.KLIENT_ULICA, miasto}),
        u"0"_s,
        kontoOdbiorcy.mid(2, 8),
        pole({p.ZA_DOKUMENT_NAZWA}),
        cytat({}),
        cytat({}),
        cytat(u"51"_s),
        cytat(QString::number(p.ID)),
    };
    return pola.join(u',');
}

QStringList Pola(const QString &wiersz)
{
    QStringList pola;
    QString biezace;
    bool wCytacie = false;
    for (const QChar c : wiersz) {
        if (c == u'"')
            wCytacie = !wCytacie;
        else if (c == u',' && !wCytacie) {
            pola << biezace;
            biezace.clear();
        } else
            biezace += c;
    }
    pola << biezace;
    return pola;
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

Zmiana Zastap(const QString &plik, qint32 id, const std::optional<QString> &wiersz, QString &blad)
{
    QFile f(plik);
    if (!f.exists())
        return Zmiana::BrakRekordu;
    if (!f.open(QIODevice::ReadOnly)) {
        blad = f.errorString();
        return Zmiana::Blad;
    }
    const QString tekst = platform::text::decode(f.readAll(), platform::text::CodePage::Windows1250).text;
    f.close();
    QStringList wiersze = tekst.split(u"\r\n"_s);
    const QString numer = QString::number(id);
    bool znaleziony = false;
    for (qsizetype i = 0; i < wiersze.size(); ++i) {
        const QStringList pola = Pola(wiersze[i]);
        if (pola.size() < 16 || pola[0] != u"110"_s || pola[15] != numer)
            continue;
        znaleziony = true;
        if (wiersz)
            wiersze[i] = *wiersz;
        else
            wiersze.removeAt(i--);
    }
    if (!znaleziony)
        return Zmiana::BrakRekordu;
    QSaveFile nowy(plik);
    const QByteArray bajty =
        platform::text::encode(wiersze.join(u"\r\n"_s), platform::text::CodePage::Windows1250).bytes;
    if (!nowy.open(QIODevice::WriteOnly) || nowy.write(bajty) != bajty.size() || !nowy.commit()) {
        blad = nowy.errorString();
        return Zmiana::Blad;
    }
    return Zmiana::Zmieniony;
}

namespace {

QString nadalWPliku(const QString &plik, const QString &blad)
{
    return u"Nie można poprawić pliku „%1”: %2\r\nPlik nadal zawiera ten przelew w pierwotnej postaci: "
           "nie wysyłaj go do banku bez poprawienia."_s.arg(plik, blad);
}

} // namespace

QString PoZapisie(platform::db::Database &db, const Przelew &p, bool nowy, bool dopisz)
{
    const QString plik = Plik(db.path());
    QString blad;
    std::optional<QString> wiersz;
    if (p.RODZAJ == 1)
        wiersz = Wiersz(p, CzytajZleceniodawce(db), &blad);
    if (nowy) {
        if (!dopisz || p.RODZAJ != 1)
            return {};
        if (wiersz && Dopisz(plik, *wiersz, blad))
            return {};
        return u"Nie można dopisać przelewu do pliku „%1”: %2\r\nPrzelew pozostaje zapisany."_s.arg(plik, blad);
    }
    const QString powod = blad;
    switch (Zastap(plik, p.ID, wiersz, blad)) {
    case Zmiana::Zmieniony:
        return wiersz || p.RODZAJ != 1
            ? QString()
            : u"Przelew usunięto z pliku „%1”: %2"_s.arg(plik, powod);
    case Zmiana::BrakRekordu:
        return {};
    case Zmiana::Blad:
        break;
    }
    return nadalWPliku(plik, blad);
}

QString PoUsunieciu(platform::db::Database &db, qint32 id)
{
    const QString plik = Plik(db.path());
    QString blad;
    return Zastap(plik, id, std::nullopt, blad) == Zmiana::Blad ? nadalWPliku(plik, blad) : QString();
}

} // namespace przelewy::PlikElixir
