#pragma once
// A company database with the register, a recorder of the printouts and hand-offs, and the
// purchase editor's form filled as a user would fill it.

#include "magazyn/documents/tests/RegisterFixture.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseSave.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace magazyn::test {

namespace K = KolumnaZakupu;

// Records the printouts and hand-offs with the transaction level they met.
struct Recorder final : IDrukowanie, IPlatnosci {
    platform::db::Workspace *ws = nullptr;
    QStringList calls;
    std::function<void()> onCall; // runs at each call, while the editor still shows what it stored
    void note(const QString &s)
    {
        calls.append(QStringLiteral("%1@%2").arg(s).arg(ws->transactionLevel()));
        if (onCall)
            onCall();
    }
    void Drukuj(const QString &wydruk, qint32, qint32 tryb) override { note(QStringLiteral("%1 %2").arg(wydruk).arg(tryb)); }
    void WystawDokumentPlatnosci(bool kp, qint32, const QString &tabela, Currency kwota, Currency, QDate,
                                 const QString &forma) override
    {
        note(QStringLiteral("%1 %2 %3 %4").arg(kp ? QStringLiteral("KP") : QStringLiteral("KW"), tabela, platform::text::formatShortest(kwota), forma));
    }
    void WystawDokumentPrzelewu(qint32, const QString &tabela, Currency kwota, Currency, QDate,
                                const QString &forma) override
    {
        note(QStringLiteral("przelew %1 %2 %3").arg(tabela, platform::text::formatShortest(kwota), forma));
    }
};

class PurchaseTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        rec.ws = ws.get();
        PoZapisie kroki = serwer.poZapisie();
        kroki.druk = &rec;
        kroki.platnosci = &rec;
        serwer.setPoZapisie(kroki);
        g().MiejscaIlosci = 2;
        liczniki(5);
    }

    // A line typed into the grid: name, index, quantity and net price at 23 %.
    GridLine typed(const QString &nazwa, const QString &indeks, const char *ilosc, const char *netto)
    {
        GridLine l(K::LiczbaZakupu, QString());
        l[K::Nazwa] = nazwa;
        l[K::Indeks] = indeks;
        l[K::Ilosc] = QString::fromUtf8(ilosc);
        l[K::Netto] = QString::fromUtf8(netto);
        l[K::Vat] = QStringLiteral("23");
        lines.afterColUpdate(l, K::Netto, false);
        return l;
    }

    PurchaseForm form(const QList<GridLine> &linie)
    {
        // the number the editor proposes: the counter as the last save left it
        PurchaseForm f;
        f.Numer = Liczniki::NumerDla(100).value_or(0);
        f.NumerPelny = QStringLiteral("%1/2026").arg(f.Numer);
        f.DataDokumentu = QDate(2026, 3, 2);
        f.DataTransakcji = QDate(2026, 3, 1);
        f.kontrahent = {QStringLiteral("Hurtownia 'Łąka'"), QStringLiteral("123-456-32-18"), QStringLiteral("Polna 1"), QStringLiteral("00-001"), QStringLiteral("Łódź"),
                        {}, {}, {}, {}, {}, QStringLiteral("Jan Żuk")};
        f.dokumentDostawcy = QStringLiteral("FZ %1").arg(f.NumerPelny);
        f.platnosc = QStringLiteral("Gotówka");
        f.terminDni = QStringLiteral("14");
        f.zaplacono = QStringLiteral("0");
        f.linie = UnbGridStore::Table(K::LiczbaZakupu);
        for (const GridLine &l : linie)
            for (int c = 0; c < K::LiczbaZakupu; ++c)
                f.linie[c].append(l.value(c));
        f.wierszy = int(linie.size());
        return f;
    }

    platform::db::RecordSet stored(qint32 id)
    {
        return db->query(QStringLiteral("SELECT * FROM dokumenty_zakupu WHERE ID=?"), {id});
    }
    qint32 lastId() { return db->scalar(QStringLiteral("SELECT MAX(ID) AS \"m [INTEGER]\" FROM dokumenty_zakupu")).toInt(); }
    Currency stock(const QString &indeks)
    {
        return db->query(QStringLiteral("SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS=?"), {indeks})
            .getCurrency(0);
    }
    qint32 customer(const QString &nazwa)
    {
        return qint32(db->insert(QStringLiteral("KONTRAHENCI"), {{QStringLiteral("NAZWA"), nazwa},
                                                     {QStringLiteral("NIP2"), QStringLiteral("111-111-11-11")},
                                                     {QStringLiteral("ULICA"), QStringLiteral("Stara 2")},
                                                     {QStringLiteral("MIASTO"), QStringLiteral("Radom")}}));
    }

    Recorder rec;
    PurchaseLines lines;
};

// A purchase editor `W` shown and active over the company (its VAT rates set first), with keys
// typed into the focus; `przygotuj` readies it before it is shown.
template <class W>
class EditorTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        g().StawkiVat = {QStringLiteral("1"), QStringLiteral("23"), QStringLiteral("8"), QStringLiteral("5"),
                         QStringLiteral("0"), QStringLiteral("zw"), QStringLiteral("np")};
        w = std::make_unique<W>();
        przygotuj(*w);
        w->show();
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        PurchaseTest::TearDown();
    }
    virtual void przygotuj(W &) { }

    QWidget *focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyPress(focus(), k, m);
        QTest::keyRelease(focus(), k, m);
    }

    std::unique_ptr<W> w;
};

} // namespace magazyn::test
