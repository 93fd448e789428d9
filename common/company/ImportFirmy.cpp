#include "common/company/ImportFirmy.h"

#include "common/procedures/basCommon.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::db::DbError;
using platform::db::quoteIdentifier;

namespace common {

bool TenSamPlik(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (ca.isEmpty() || cb.isEmpty())
        return false;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return ca.compare(cb, Qt::CaseInsensitive) == 0;
#else
    return ca == cb;
#endif
}

ZrodloImportu SprawdzZrodlo(const QString &zrodlo, const QString &otwarta)
{
    if (!basCommon::PlikIstnieje(zrodlo))
        return ZrodloImportu::Brak;
    if (TenSamPlik(zrodlo, otwarta))
        return ZrodloImportu::TaSamaFirma;
    return ZrodloImportu::Dobre;
}

std::unique_ptr<platform::db::Database> OtworzZrodlo(const QString &zrodlo)
{
    return platform::db::Database::open(zrodlo, platform::db::OpenMode::ReadOnly);
}

KopiaTabeli KopiujTabele(platform::db::Database &cel, platform::db::Database &zrodlo, const QString &tabela,
                         bool zastap)
{
    if (!zrodlo.tableExists(tabela))
        throw DbError(platform::db::ErrorNo::NoSuchTable,
                      u"W pliku %1 nie ma tabeli %2."_s.arg(zrodlo.path(), tabela));
    if (!cel.tableExists(tabela))
        throw DbError(platform::db::ErrorNo::NoSuchTable, u"W otwartej bazie nie ma tabeli %1."_s.arg(tabela));
    // the source's columns under the open table's names
    QStringList kolumny, doOdczytu;
    for (const platform::db::FieldInfo &f : zrodlo.fields(tabela)) {
        QString nazwa;
        for (const platform::db::FieldInfo &c : cel.fields(tabela))
            if (c.name.compare(f.name, Qt::CaseInsensitive) == 0)
                nazwa = c.name;
        if (nazwa.isEmpty())
            throw DbError(platform::db::ErrorNo::NoSuchColumn,
                          u"Tabela %1 otwartej bazy nie ma pola %2."_s.arg(tabela, f.name));
        kolumny << nazwa;
        doOdczytu << quoteIdentifier(f.name);
    }

    KopiaTabeli wynik;
    platform::db::Transaction t(cel);
    if (zastap)
        cel.execute(u"DELETE FROM "_s + quoteIdentifier(tabela));
    platform::db::RecordSet rs =
        zrodlo.query(u"SELECT %1 FROM %2 ORDER BY rowid"_s.arg(doOdczytu.join(u", "_s), quoteIdentifier(tabela)));
    for (; !rs.eof(); rs.next()) {
        platform::db::FieldValues wiersz;
        wiersz.reserve(kolumny.size());
        for (int i = 0; i < kolumny.size(); ++i)
            wiersz.append({kolumny[i], rs.value(i)});
        try {
            cel.insert(tabela, wiersz);
            ++wynik.skopiowane;
        } catch (const DbError &e) {
            if (!platform::db::isDuplicateKey(e))
                throw;
            ++wynik.pominiete;
        }
    }
    t.commit();
    if (platform::db::Workspace *ws = cel.workspace(); ws && wynik.pominiete)
        ws->clearErrors(); // the rows left out are counted, not errors
    return wynik;
}

} // namespace common
