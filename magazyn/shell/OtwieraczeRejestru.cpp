#include "magazyn/shell/OtwieraczeRejestru.h"

#include "magazyn/masterdata/Okna.h"
#include "magazyn/purchase/frmDokumentZakup.h"
#include "magazyn/purchase/frmZamowienie.h"
#include "magazyn/register/BrowserQuery.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/shell/Wejscia.h"
#include "magazyn/warehouse/frmmm.h"
#include "magazyn/warehouse/frmprot_zniszcz.h"
#include "magazyn/warehouse/frmpwrw.h"

#include <QMdiArea>

namespace magazyn {

OtwieraczeRejestru::OtwieraczeRejestru(QMdiArea *mdi, std::function<QWidget *(QWidget *)> pokazOkno,
                                       std::function<void(const QString &)> notBuiltHook)
    : RegisterOpeners(mdi, std::move(notBuiltHook)), m_mdi(mdi), m_pokazOkno(std::move(pokazOkno))
{
}

// The one sales editor: the open one, else a new one in the main window.
frmDokument *OtwieraczeRejestru::edytorSprzedazy()
{
    if (!WolnoOtworzyc(Okno::EdytorSprzedazy))
        return nullptr;
    if (auto *w = OknoKlasy<frmDokument>())
        return w;
    return qobject_cast<frmDokument *>(m_pokazOkno(new frmDokument));
}

void OtwieraczeRejestru::SprzedazPokazDokument(qint32 id, int tryb)
{
    if (frmDokument *w = edytorSprzedazy())
        w->PokazDokument(id, tryb);
}

void OtwieraczeRejestru::SprzedazPokazZamowienie(qint32 id)
{
    if (frmDokument *w = edytorSprzedazy())
        w->PokazZamowienie(id);
}

void OtwieraczeRejestru::SprzedazPokazDokumentZbiorczy(int typ, const QList<qint32> &ids)
{
    if (frmDokument *w = edytorSprzedazy())
        w->PokazDokumentZbiorczy(typ, ids);
}

void OtwieraczeRejestru::ZakupPokazDokument(qint32 id, int tryb)
{
    if (WolnoOtworzyc(Okno::EdytorZakupu))
        frmDokumentZakup::Pokaz(m_mdi)->PokazDokument(id, tryb);
}

void OtwieraczeRejestru::ZakupPokazZamowienie(qint32 id)
{
    if (WolnoOtworzyc(Okno::EdytorZakupu))
        frmDokumentZakup::Pokaz(m_mdi)->PokazZamowienie(id);
}

void OtwieraczeRejestru::ZamowieniePokazDokument(qint32 id, int tryb)
{
    // The stored order sets the editor's kind when it loads.
    if (WolnoOtworzyc(Okno::EdytorZamowien))
        frmZamowienie::Pokaz(m_mdi, 1)->PokazDokument(id, tryb);
}

template <typename W>
void OtwieraczeRejestru::pokaz(qint32 id, int tryb)
{
    if (auto *okno = qobject_cast<W *>(m_pokazOkno(new W))) {
        okno->Tryb(tryb);
        okno->PokazDokument(id);
    }
}

void OtwieraczeRejestru::MagazynowyPokazDokument(int rodzaj, qint32 id, int tryb)
{
    if (!WolnoOtworzyc(Okno::DokumentMagazynowy))
        return;
    switch (rodzaj) {
    case KindProtocol:
        pokaz<frmprot_zniszcz>(id, tryb);
        break;
    case KindPW:
    case KindRW:
        pokaz<frmpwrw>(id, tryb);
        break;
    case KindMM:
        pokaz<frmmm>(id, tryb);
        break;
    default:
        RegisterOpeners::MagazynowyPokazDokument(rodzaj, id, tryb);
        break;
    }
}

void OtwieraczeRejestru::NotaPokazDokument(qint32 id)
{
    if (WolnoOtworzyc(Okno::NotaKorygujaca))
        RegisterOpeners::NotaPokazDokument(id);
}

void OtwieraczeRejestru::NotaPokazDokumentKor(qint32 idSprzedazy)
{
    if (WolnoOtworzyc(Okno::NotaKorygujaca))
        RegisterOpeners::NotaPokazDokumentKor(idSprzedazy);
}

} // namespace magazyn
