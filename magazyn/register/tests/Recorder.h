/*
 * Stands in for the real editors in the browser's tests: each request to open a document becomes
 * one line of text in a shared list, in the order of the calls, so a test can compare the whole
 * list with what it expects and no editor opens.
 */
#pragma once
// Openers that record what the browser asked of the editors.

#include "magazyn/register/DocumentOpeners.h"

#include <QStringList>

namespace magazyn::test {

class RecordingOpeners final : public DocumentOpeners {
public:
    void SprzedazPokazDokument(qint32 id, int tryb) override { add(u"sprzedaz", id, tryb); }
    void SprzedazPokazZamowienie(qint32 id) override { add(u"sprzedaz z zamowienia", id); }
    // Type 1 with documents 4 and 9 is recorded as "zbiorczy 1: 4,9".
    void SprzedazPokazDokumentZbiorczy(int typ, const QList<qint32> &ids) override
    {
        QStringList s;
        for (qint32 id : ids)
            s << QString::number(id);
        calls << QStringLiteral("zbiorczy %1: %2").arg(typ).arg(s.join(u','));
    }
    void ZakupPokazDokument(qint32 id, int tryb) override { add(u"zakup", id, tryb); }
    void ZakupPokazZamowienie(qint32 id) override { add(u"zakup z zamowienia", id); }
    void ZamowieniePokazDokument(qint32 id, int tryb) override { add(u"zamowienie", id, tryb); }
    void MagazynowyPokazDokument(int rodzaj, qint32 id, int tryb) override
    {
        add(QStringLiteral("magazynowy %1").arg(rodzaj), id, tryb);
    }
    void NotaPokazDokument(qint32 id) override { add(u"nota", id); }
    void NotaPokazDokumentKor(qint32 id) override { add(u"nota do", id); }

    QStringList calls;

protected:
    void notBuilt(const QString &function) override { calls << QStringLiteral("nie zbudowane ") + function; }

private:
    // A negative mode means the call has none, and the ending is left out: "nota 5", but "zakup 5
    // tryb 2".
    void add(QStringView what, qint32 id, int tryb = -1)
    {
        calls << what.toString() + QLatin1Char(' ') + QString::number(id) +
                     (tryb < 0 ? QString() : QStringLiteral(" tryb ") + QString::number(tryb));
    }
};

} // namespace magazyn::test
