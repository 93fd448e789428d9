#include "common/schema/PlikFirmy.h"

#include "common/schema/UpgradeRun.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::OpenMode;

namespace common::schema {

PlikFirmyError::PlikFirmyError(const QString &message) : std::runtime_error(message.toStdString()) { }

namespace {

QString nieJestBaza(const QString &sciezka, const OpisPlikuFirmy &opis)
{
    if (opis.program.isEmpty())
        return u"Plik „%1” nie jest bazą danych."_s.arg(sciezka);
    return u"Plik „%1” nie jest bazą danych programu %2."_s.arg(sciezka, opis.program);
}

// What a failure of the engine on the file says to the user.
QString bladPliku(const QString &sciezka, const OpisPlikuFirmy &opis, const DbError &e)
{
    if (e.number() == platform::db::ErrorNo::FileMissing)
        return u"Nie znaleziono pliku bazy danych „%1”."_s.arg(sciezka);
    if (platform::db::isNotDatabase(e))
        return nieJestBaza(sciezka, opis);
    if (platform::db::isDamaged(e))
        return u"Plik bazy danych „%1” jest uszkodzony (niekompletny albo zniszczony) i nie można go otworzyć. "
               u"Odtwórz firmę z kopii zapasowej."_s.arg(sciezka);
    return u"Nie można otworzyć pliku bazy danych „%1”: %2"_s.arg(sciezka, e.text());
}

// A file marked read-only (no write permission for anyone: its owner, group or others), or one
// the system refuses this user to write.
bool tylkoDoOdczytu(const QString &sciezka)
{
    const QFileInfo plik(sciezka);
    constexpr auto zapis = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(plik.permissions() & zapis) || !plik.isWritable();
}

QString doOdczytu(const QString &sciezka)
{
    return u"Plik „%1” jest tylko do odczytu. Program zapisuje w bazie firmy już przy jej otwarciu, więc nie "
           u"otworzy takiego pliku. Zdejmij z pliku atrybut „tylko do odczytu” albo skopiuj go tam, gdzie "
           u"można zapisywać."_s.arg(sciezka);
}

// The structure the program needs: its base tables and a version it knows.
QString sprawdzStrukture(Database &db, const QString &sciezka, const OpisPlikuFirmy &opis)
{
    if (opis.program.isEmpty())
        return QString();
    if (const QString brak = missingTable(db, opis.tabele); !brak.isEmpty())
        return nieJestBaza(sciezka, opis) + u" Brak w nim tabeli %1."_s.arg(brak);
    if (!opis.wersjaPliku)
        return QString();
    std::optional<qint64> wersja;
    try {
        wersja = opis.wersjaPliku(db);
    } catch (const DbError &e) {
        if (platform::db::isDamaged(e))
            throw;
        return u"Nie można odczytać wersji struktury bazy danych z pliku „%1”: %2"_s.arg(sciezka, e.text());
    } catch (const std::exception &e) {
        return u"Nie można odczytać wersji struktury bazy danych z pliku „%1”: %2"_s.arg(sciezka,
                                                                                          QString::fromUtf8(e.what()));
    }
    if (wersja && *wersja > opis.wersja)
        return u"Plik „%1” zapisała nowsza wersja programu %2: struktura bazy danych ma w nim wersję %3, a ten "
               u"program zna wersje do %4. Aby pracować na tej firmie, zainstaluj nowszą wersję programu."_s
            .arg(sciezka, opis.program)
            .arg(*wersja)
            .arg(opis.wersja);
    return QString();
}

} // namespace

std::unique_ptr<Database> otworzPlikFirmy(const QString &sciezka, const OpisPlikuFirmy &opis,
                                          platform::db::Workspace *obszar)
{
    // Opening a database and reading its tables writes nothing (a journal left by a desk that
    // stopped mid-save is rolled back, as any open must); the write permission is looked at
    // first, as the engine of a privileged user would write to a file marked read-only.
    if (QFileInfo(sciezka).isDir())
        throw PlikFirmyError(u"„%1” to folder, a nie plik bazy danych firmy. Podaj ścieżkę pliku bazy danych."_s.arg(sciezka));
    if (QFileInfo(sciezka).isFile() && tylkoDoOdczytu(sciezka))
        throw PlikFirmyError(doOdczytu(sciezka));
    std::unique_ptr<Database> db;
    QString powod;
    try {
        db = Database::open(sciezka, OpenMode::Existing, obszar);
        if (db->isReadOnly()) {
            powod = doOdczytu(sciezka);
        } else {
            platform::db::ReadSnapshot odczyt(*db); // the checks read under one lock of the file
            powod = sprawdzStrukture(*db, sciezka, opis);
        }
    } catch (const DbError &e) {
        powod = bladPliku(sciezka, opis, e);
    }
    if (!powod.isEmpty()) {
        db.reset();
        throw PlikFirmyError(powod);
    }
    return db;
}

} // namespace common::schema
