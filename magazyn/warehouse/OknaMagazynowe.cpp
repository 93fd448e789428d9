/*
 * Gives the warehouse windows their common size handling, button column and result messages. The
 * windows pass in their own widgets and a callback, and nothing is kept here between calls.
 */
#include "magazyn/warehouse/OknaMagazynowe.h"

#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Slowniki.h"

#include "magazyn/masterdata/Okna.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include "platform/ui/Twips.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QWidget>

namespace magazyn {

namespace {
constexpr int Naglowek = 400; // caption and border of a window, in twips
} // namespace

void UstawRozmiarOkna(QWidget *okno, int szerokosc, int wysokosc)
{
    // `wysokosc` includes the caption, so 4000 twips leave 3600 for the content.
    okno->setFixedSize(platform::ui::tw(szerokosc), platform::ui::tw(wysokosc - Naglowek));
    // An MDI frame does not follow its content's fixed size by itself; it is fitted before the
    // window is centred.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(okno->parentWidget()))
        sub->adjustSize();
    basMagazyn::CentrujForme(okno);
}

void KolumnaPrzyciskow(QWidget *okno, QWidget *ssco, int szerokosc, QPushButton *(&cmdco)[3], QPushButton *&cmdpomoc,
                       QPushButton *&cmdkoniec, const std::function<void(int)> &co)
{
    using platform::ui::make;
    using platform::ui::twRect;
    const QString napisy[] = {QStringLiteral("&Nowy"), QStringLiteral("&Zmień"), QStringLiteral("&Usuń")};
    for (int i = 0; i < 3; ++i) {
        cmdco[i] = make<QPushButton>(ssco, "cmdco", napisy[i]);
        cmdco[i]->setObjectName(QStringLiteral("cmdco(%1)").arg(i));
        // Tops at 60, 420 and 780 with a height of 315 leave gaps of 45 twips.
        cmdco[i]->setGeometry(twRect(60, 60 + 360 * i, szerokosc, 315));
        // `okno` as context ends the connection with the window; `co` is copied, so the caller's
        // object may go.
        QObject::connect(cmdco[i], &QPushButton::clicked, okno, [co, i] { co(i); });
    }
    cmdpomoc = make<QPushButton>(ssco, "cmdpomoc", QStringLiteral("&Pomoc"));
    cmdpomoc->setGeometry(twRect(60, 1260, szerokosc, 315));
    cmdkoniec = make<QPushButton>(ssco, "cmdkoniec", QStringLiteral("&Koniec"));
    cmdkoniec->setGeometry(twRect(60, 1740, szerokosc, 315));
    QObject::connect(cmdkoniec, &QPushButton::clicked, okno, [okno] { ZamknijOkno(okno); });
    QObject::connect(cmdpomoc, &QPushButton::clicked, okno, [okno] { basMagazyn::PokazPomoc(okno, QString()); });
}

bool PokazWynik(const DictResult &r)
{
    // A result with both a code and a text shows two messages, the code's first.
    if (r.kod)
        basFInanse::Komunikat(qint16(r.kod));
    if (!r.tekst.isEmpty())
        platform::ui::MsgBox(r.tekst, r.tytul.isEmpty() ? platform::ui::vbOKOnly : platform::ui::vbInformation, r.tytul);
    return r.ok();
}

} // namespace magazyn
