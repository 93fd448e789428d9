#include "magazyn/schema/Naprawa.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

using platform::db::Database;
using platform::db::DbError;
using platform::db::OpenMode;
using platform::db::quoteIdentifier;

namespace magazyn::Naprawa {

namespace {

// Free name beside the database: "<path>.<tag>-yyyyMMdd-HHmmss" (with a number when taken).
QString WolnaNazwa(const QString &sciezka, const QString &znacznik)
{
    const QString baza = sciezka + QLatin1Char('.') + znacznik + QLatin1Char('-')
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nazwa = baza;
    for (int i = 2; QFileInfo::exists(nazwa); ++i)
        nazwa = baza + QLatin1Char('-') + QString::number(i);
    return nazwa;
}

void UsunPlikBazy(const QString &sciezka)
{
    for (const char *dopisek : {"", "-wal", "-shm", "-journal"})
        QFile::remove(sciezka + QLatin1String(dopisek));
}

// True while another program is seen using the file: a WAL connection (its -wal and -shm
// files stay while it is open) or a write under way (a rollback journal; a hot one left by
// a crash was rolled back by the check that opened the file). Ours are all closed by now.
bool PlikUzywany(const QString &sciezka)
{
    for (const char *dopisek : {"-wal", "-shm", "-journal"})
        if (QFileInfo::exists(sciezka + QLatin1String(dopisek)))
            return true;
    return false;
}

// The lines of the integrity check (one message may hold several).
QStringList Linie(const QStringList &komunikaty)
{
    QStringList linie;
    for (const QString &k : komunikaty)
        for (const QString &l : k.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            linie << l.trimmed();
    return linie;
}

// True when the integrity check of a file speaks only of pages outside every tree (left
// over from dropped indexes or a broken free list), which a rebuild leaves behind.
bool TylkoNieuzywaneStrony(const platform::db::RepairResult &sprawdzenie)
{
    static const QRegularExpression nieszkodliwa(
        QStringLiteral(R"(^(\*\*\* in database \w+ \*\*\*|Page \d+(:| is) never used.*|Freelist: .*|ok)$)"));
    const QStringList linie = Linie(sprawdzenie.messages);
    for (const QString &linia : linie)
        if (!nieszkodliwa.match(linia).hasMatch())
            return false;
    return !linie.isEmpty();
}

// Whether the tables of a damaged file are whole: a copy of it without its indexes must
// pass the integrity check, so that the damage lay only in the indexes (which a rebuild
// makes afresh from the rows) or in unused pages.
bool TabeleCale(const QString &sciezka, const QString &roboczy)
{
    bool cale = false;
    if (QFile::copy(sciezka, roboczy)) {
        try {
            auto db = Database::open(roboczy);
            db->execute(QStringLiteral("PRAGMA writable_schema = ON"));
            db->execute(QStringLiteral("DELETE FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
            db->execute(QStringLiteral("PRAGMA writable_schema = OFF"));
            db->close();
            cale = TylkoNieuzywaneStrony(Database::integrityCheck(roboczy));
        } catch (const DbError &) {
            cale = false;
        }
    }
    UsunPlikBazy(roboczy);
    return cale;
}

struct Obiekt {
    QString typ, nazwa, sql;
};

// Rebuilds the damaged file at `sciezka` into the new file `cel`: tables with their rows,
// the auto-increment counters, then indexes built afresh from the rows, triggers and views.
// Throws DbError when any row cannot be read back.
void Odbuduj(const QString &sciezka, const QString &cel)
{
    auto db = Database::open(cel, OpenMode::CreateIfMissing);
    db->execute(QStringLiteral("ATTACH DATABASE ? AS zrodlo"), {sciezka});

    QList<Obiekt> obiekty;
    {
        auto rs = db->query(QStringLiteral("SELECT type, name, sql FROM zrodlo.sqlite_master "
                                           "WHERE sql IS NOT NULL ORDER BY rowid"));
        for (; !rs.eof(); rs.next())
            obiekty.append({rs.getString(0), rs.getString(1), rs.getString(2)});
    }

    const auto tabela = [](const Obiekt &o) {
        return o.typ == QLatin1String("table") && !o.nazwa.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
    };

    // The file's own definitions, one statement each: a damaged text runs nothing more.
    db->beginTrans();
    for (const Obiekt &o : obiekty)
        if (tabela(o))
            db->execute(o.sql);
    for (const Obiekt &o : obiekty) {
        if (!tabela(o))
            continue;
        const QString t = quoteIdentifier(o.nazwa);
        db->execute(QStringLiteral("INSERT INTO main.%1 SELECT * FROM zrodlo.%1").arg(t));
    }
    if (db->scalar(QStringLiteral("SELECT 1 FROM zrodlo.sqlite_master WHERE name = 'sqlite_sequence'")).isValid()) {
        db->execute(QStringLiteral("DELETE FROM main.sqlite_sequence"));
        db->execute(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) "
                                   "SELECT name, seq FROM zrodlo.sqlite_sequence"));
    }
    for (const Obiekt &o : obiekty)
        if (o.typ != QLatin1String("table"))
            db->execute(o.sql);
    const int wersja = db->scalar(QStringLiteral("PRAGMA zrodlo.user_version")).toInt();
    db->executeScript(QStringLiteral("PRAGMA user_version = %1").arg(wersja));
    db->commitTrans();
    db->close();

    const auto sprawdzenie = Database::integrityCheck(cel);
    if (!sprawdzenie.ok)
        throw DbError(0, sprawdzenie.messages.join(QLatin1Char('\n')));
}

QStringList Pierwsze(const QStringList &komunikaty, int ile = 5)
{
    QStringList wynik;
    for (const QString &l : Linie(komunikaty)) {
        if (l.startsWith(QLatin1String("***")))
            continue;
        if (wynik.size() == ile) {
            wynik.append(QStringLiteral("..."));
            break;
        }
        wynik.append(l);
    }
    return wynik;
}

} // namespace

bool SprawdzPrawo(bool prawoAdmin)
{
    if (!prawoAdmin)
        platform::ui::MsgBox(QString::fromUtf8(TekstBrakUprawnien), platform::ui::vbExclamation,
                             QString::fromUtf8(TytulBrakUprawnien));
    return prawoAdmin;
}

WynikPliku NaprawPlik(const QString &sciezka)
{
    WynikPliku w;
    if (!QFileInfo(sciezka).isFile()) {
        w.opis << QStringLiteral("Nie znaleziono pliku bazy: %1").arg(sciezka);
        return w;
    }

    const auto sprawdzenie = Database::integrityCheck(sciezka);
    if (sprawdzenie.ok) {
        const auto kompakcja = Database::compact(sciezka);
        w.ok = kompakcja.ok;
        if (!w.ok)
            w.opis << QStringLiteral("Nie udało się uporządkować pliku bazy:") << Pierwsze(kompakcja.messages);
        return w;
    }

    w.opis << QStringLiteral("Plik bazy jest uszkodzony:") << Pierwsze(sprawdzenie.messages);
    const QString nowy = WolnaNazwa(sciezka, QStringLiteral("naprawa"));
    const bool dane = !TabeleCale(sciezka, WolnaNazwa(sciezka, QStringLiteral("sprawdzenie")));
    try {
        Odbuduj(sciezka, nowy);
    } catch (const DbError &e) {
        UsunPlikBazy(nowy);
        if (!w.opis.contains(e.text()))
            w.opis << e.text();
        w.opis << QStringLiteral("Nie udało się odczytać wszystkich danych. Plik bazy pozostał bez zmian.");
        return w;
    }

    if (dane) {
        // Every row read back, but the damage lay in the data: rows may be missing
        // without a trace, so the original stays and the rebuilt copy is only offered.
        w.odzyskana = WolnaNazwa(sciezka, QStringLiteral("odzyskana"));
        if (QFile::rename(nowy, w.odzyskana)) {
            w.opis << QStringLiteral("Plik bazy pozostał bez zmian. Dane, które udało się odczytać, "
                                     "zapisano w pliku: %1").arg(w.odzyskana);
        } else {
            UsunPlikBazy(nowy);
            w.odzyskana.clear();
            w.opis << QStringLiteral("Plik bazy pozostał bez zmian.");
        }
        return w;
    }

    if (PlikUzywany(sciezka)) {
        UsunPlikBazy(nowy);
        w.opis << QStringLiteral("Plik bazy jest otwarty w innym programie. Plik bazy pozostał bez zmian.");
        return w;
    }
    w.kopia = WolnaNazwa(sciezka, QStringLiteral("kopia"));
    if (!QFile::copy(sciezka, w.kopia)) {
        UsunPlikBazy(nowy);
        w.opis << QStringLiteral("Nie udało się zapisać kopii pliku bazy: %1. Plik bazy pozostał bez zmian.")
                      .arg(w.kopia);
        w.kopia.clear();
        return w;
    }
    std::error_code blad;
    std::filesystem::rename(std::filesystem::path(nowy.toStdU16String()),
                            std::filesystem::path(sciezka.toStdU16String()), blad);
    if (blad) {
        UsunPlikBazy(nowy);
        w.opis << QStringLiteral("Nie udało się zastąpić pliku bazy (%1). Plik bazy pozostał bez zmian.")
                      .arg(QString::fromStdString(blad.message()));
        return w;
    }
    w.ok = true;
    w.odbudowano = true;
    w.opis << QStringLiteral("Bazę odbudowano. Kopia uszkodzonego pliku: %1").arg(w.kopia);
    return w;
}

bool NaprawBaze(CompanyHost &host, bool prawoAdmin)
{
    using namespace platform::ui;
    if (!SprawdzPrawo(prawoAdmin))
        return false;

    const auto blad = [](const QStringList &opis) {
        QString tekst = QString::fromUtf8(TekstBlad);
        if (!opis.isEmpty())
            tekst += QStringLiteral("\n\n") + opis.join(QLatin1Char('\n'));
        MsgBox(tekst, vbCritical);
        return false;
    };

    const QString sciezka = host.SciezkaBazy();
    if (sciezka.isEmpty())
        return blad({});

    WynikPliku wynik;
    bool otwarta = false;
    {
        BusyPointer zajety;
        try {
            host.ZamknijFirme();
            wynik = NaprawPlik(sciezka);
            if (wynik.ok) {
                otwarta = host.OtworzFirme(sciezka);
                if (!otwarta)
                    wynik.opis << QStringLiteral("Nie udało się otworzyć firmy po naprawie.");
            }
        } catch (const DbError &e) {
            wynik.opis << e.text();
        } catch (const std::exception &e) {
            wynik.opis << QString::fromLocal8Bit(e.what());
        }
    }
    if (!otwarta)
        return blad(wynik.opis);
    MsgBox(QString::fromUtf8(TekstSukces), vbInformation);
    return true;
}

} // namespace magazyn::Naprawa
