#pragma once
// The editors the document browser opens, reached through their public members. The program's
// shell gives the browser the real windows; an editor not there yet says plainly that the
// function is not built. Tests record the calls.

#include <QList>
#include <QString>

#include <QPointer>
#include <QWidget>

#include <functional>

namespace magazyn {

class DocumentOpeners {
public:
    virtual ~DocumentOpeners() = default;

    // Sales editor: PokazDokument (1 browse, 2 change, 3 new correction), PokazZamowienie,
    // PokazDokumentZbiorczy (0 "Faktura", 1 "Faktura fisk.") from the given sales documents.
    virtual void SprzedazPokazDokument(qint32 id, int tryb);
    virtual void SprzedazPokazZamowienie(qint32 id);
    virtual void SprzedazPokazDokumentZbiorczy(int typ, const QList<qint32> &ids);
    // Purchase editor.
    virtual void ZakupPokazDokument(qint32 id, int tryb);
    virtual void ZakupPokazZamowienie(qint32 id);
    // Order editor (1 browse, 2 change).
    virtual void ZamowieniePokazDokument(qint32 id, int tryb);
    // Warehouse windows by the browser's kind (0 protocol, 1 PW, 2 RW, 3 MM): Tryb, then PokazDokument.
    virtual void MagazynowyPokazDokument(int rodzaj, qint32 id, int tryb);
    // Correction-note window: a stored note (browse) or a new note to a sales document.
    virtual void NotaPokazDokument(qint32 id);
    virtual void NotaPokazDokumentKor(qint32 idSprzedazy);

protected:
    // Says that the function is not built yet.
    virtual void notBuilt(const QString &function) = 0;
};

// The openers of the register's own windows (the correction-note window, opened beside
// `owner`); every other editor is reported through `notBuiltHook` until a subclass opens it.
// Without a hook a plain message says so.
class RegisterOpeners : public DocumentOpeners {
public:
    explicit RegisterOpeners(QWidget *owner, std::function<void(const QString &)> notBuiltHook = {});
    void NotaPokazDokument(qint32 id) override;
    void NotaPokazDokumentKor(qint32 idSprzedazy) override;

protected:
    void notBuilt(const QString &function) override;

private:
    QPointer<QWidget> m_owner;
    std::function<void(const QString &)> m_notBuilt;
};

} // namespace magazyn
