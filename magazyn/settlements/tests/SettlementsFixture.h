#pragma once
// The settlements' test company: a fresh company database in a workspace as the program's
// database, a fixed today, documents written straight into their tables, the rate periods of
// a test, and recording stand-ins of the kasa and przelewy servers.

#include "magazyn/dbservice/tests/DbServiceFixture.h"
#include "magazyn/settlements/PaymentHandOff.h"

#include "platform/db/Database.h"
#include "tests/support/CurrencyText.h"

#include <QList>
#include <tuple>

namespace magazyn::test {

// What the program servers were handed, and how they answer.
struct ServerLog {
    QList<ParametryPlatnosci> kasa;
    QList<ParametryPrzelewu> przelewy;
    bool answer = true;
    QString powod;          // the reason given with the answer
    bool nieznany = false;  // the answer was lost
};

class RecordingKasa final : public IKasaServer {
public:
    explicit RecordingKasa(ServerLog &log) : m_log(log) {}
    bool WystawPlatnosc(const ParametryPlatnosci &p) override
    {
        m_log.kasa.append(p);
        return m_log.answer;
    }
    QString Powod() const override { return m_log.powod; }
    bool WynikNieznany() const override { return m_log.nieznany; }

private:
    ServerLog &m_log;
};

class RecordingPrzelewy final : public IPrzelewyServer {
public:
    explicit RecordingPrzelewy(ServerLog &log) : m_log(log) {}
    bool WystawPrzelew(const ParametryPrzelewu &p) override
    {
        m_log.przelewy.append(p);
        return m_log.answer;
    }
    QString Powod() const override { return m_log.powod; }
    bool WynikNieznany() const override { return m_log.nieznany; }
    void OtworzBaze(const QString &) override {}
    void ZamknijBaze() override {}
    void UruchomZBaza(const QString &) override {}

private:
    ServerLog &m_log;
};

// Servers that record into `log`.
inline PaymentServers recordingServers(ServerLog &log)
{
    return {[&log] { return std::make_unique<RecordingKasa>(log); },
            [&log] { return std::make_unique<RecordingPrzelewy>(log); }};
}

class SettlementsTest : public DbServiceTest {
protected:
    void SetUp() override
    {
        DbServiceTest::SetUp();
        g().Zegar = [this] { return dzis; };
    }

    // A sales document with the given columns (warehouse 1, not paid, not in a collective
    // invoice unless the columns say so).
    qint32 sprzedaz(const QString &rodzaj, const QString &numer, platform::db::FieldValues inne = {})
    {
        return dokument(QStringLiteral("dokumenty_sprzedazy"), rodzaj, numer, std::move(inne));
    }
    qint32 zakup(const QString &rodzaj, const QString &numer, platform::db::FieldValues inne = {})
    {
        return dokument(QStringLiteral("dokumenty_zakupu"), rodzaj, numer, std::move(inne));
    }

    // The rate periods of the test, in this order: from, to (dd-mm-yyyy), rate.
    void stawki(const QList<std::tuple<const char *, const char *, const char *>> &okresy)
    {
        db->execute(QStringLiteral("DELETE FROM stawki_do_not"));
        for (const auto &[od, doDnia, stawka] : okresy)
            db->insert(QStringLiteral("stawki_do_not"), {{QStringLiteral("data_od"), QString::fromLatin1(od)},
                                                        {QStringLiteral("data_do"), QString::fromLatin1(doDnia)},
                                                        {QStringLiteral("Stawka"), QVariant::fromValue(cur(stawka))}});
    }

    QVariant kolumna(const QString &tabela, qint32 id, const QString &nazwa)
    {
        return db->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID=?").arg(nazwa, tabela), {id});
    }

    QDate dzis = QDate(2025, 6, 16);

private:
    qint32 dokument(const QString &tabela, const QString &rodzaj, const QString &numer, platform::db::FieldValues inne)
    {
        platform::db::FieldValues v = {{QStringLiteral("RODZAJ"), rodzaj},
                                       {QStringLiteral("NUMER"), numer.section(u'/', 0, 0).toInt()},
                                       {QStringLiteral("NR_ROZSZERZENIE"), numer},
                                       {QStringLiteral("DATA_DOKUMENTU"), QDate(2025, 5, 2)},
                                       {QStringLiteral("KLIENT_NAZWA"), QStringLiteral("Kowalski")},
                                       {QStringLiteral("NR_MAGAZYNU"), 1},
                                       {QStringLiteral("ZAPLACONY"), false},
                                       {QStringLiteral("LISTA_TOWAROWA"), ++m_lista}};
        if (tabela == QStringLiteral("dokumenty_sprzedazy"))
            v.append({QStringLiteral("Do_DOK_WYK"), false});
        for (const auto &[k, w] : inne) {
            v.removeIf([&](const auto &p) { return p.first.compare(k, Qt::CaseInsensitive) == 0; });
            v.append({k, w});
        }
        const qint32 id = qint32(db->insert(tabela, v));
        suite_test::StoredByHand(tabela, id, QStringLiteral("a document to settle stored by hand with its gross value alone"));
        return id;
    }

    qint32 m_lista = 0;
};

} // namespace magazyn::test
