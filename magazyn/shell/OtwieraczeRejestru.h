#pragma once
// The editors the document browser opens: the sales editor, the purchase editor, the order
// editor and the warehouse documents' windows, each only with the right the shell's table of
// windows names for it. What is not built yet says so through the browser's own hook.

#include "magazyn/register/DocumentOpeners.h"

class QMdiArea;

namespace magazyn {

class frmDokument;

class OtwieraczeRejestru : public RegisterOpeners {
public:
    // `pokazOkno` shows a window in the main window (an open one of the same name instead).
    OtwieraczeRejestru(QMdiArea *mdi, std::function<QWidget *(QWidget *)> pokazOkno,
                       std::function<void(const QString &)> notBuiltHook);

    void SprzedazPokazDokument(qint32 id, int tryb) override;
    void SprzedazPokazZamowienie(qint32 id) override;
    void SprzedazPokazDokumentZbiorczy(int typ, const QList<qint32> &ids) override;
    void ZakupPokazDokument(qint32 id, int tryb) override;
    void ZakupPokazZamowienie(qint32 id) override;
    void ZamowieniePokazDokument(qint32 id, int tryb) override;
    // Protocols, PW and RW, and moves, each in its own window.
    void MagazynowyPokazDokument(int rodzaj, qint32 id, int tryb) override;
    void NotaPokazDokument(qint32 id) override;
    void NotaPokazDokumentKor(qint32 idSprzedazy) override;

private:
    // The editor shown (an open one brought forward), its mode set, the document loaded.
    template <typename W>
    void pokaz(qint32 id, int tryb);
    frmDokument *edytorSprzedazy();

    QMdiArea *m_mdi;
    std::function<QWidget *(QWidget *)> m_pokazOkno;
};

} // namespace magazyn
