/*
 * Shows the recurring payments due on a day and issues the chosen one into the transfer editor.
 * PokazZaplaty remembers the day and fills the list through DodajZaplaty. The entries are plain
 * text, so WystawZaplate cuts the name out with NazwaZaplaty and reads the payment from the
 * database again before handing it over. The editor's zaplataWystawiona signal leads back to
 * PokazZaplatyPonownie, which refills the list for the remembered day. Both filling and issuing
 * need an open database in g().
 */
#include "przelewy/transfers/frmzap_term.h"

#include "common/procedures/basMsg.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/ZaplatyTerminowe.h"
#include "przelewy/transfers/frmprzelew.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace przelewy {

// Only the first dash counts, so a name may hold dashes of its own: in "10 - Czynsz" the dash is
// at index 3 and the name starts at 5. An entry without a dash gives an empty name.
QString NazwaZaplaty(const QString &wpis)
{
    const qsizetype i = wpis.indexOf(u'-');
    return i < 0 ? QString() : wpis.mid(i + 2);
}

frmzap_term::frmzap_term(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmzap_term"_s);
    setWindowTitle(u"Zaplaty terminowe"_s);

    lstzaplaty = make<QListWidget>(this, "lstzaplaty");
    lstzaplaty->setGeometry(twRect(60, 90, 2535, 3180));
    auto *panel = new QFrame(this);
    panel->setObjectName(u"panel"_s);
    panel->setGeometry(twRect(2760, 120, 1500, 3150));
    const auto przycisk = [panel](const char *nazwa, int y, const QString &napis = QString()) {
        auto *b = make<QPushButton>(panel, nazwa, napis);
        b->setGeometry(twRect(0, y, 1455, 375));
        return b;
    };
    cmdwystaw = przycisk("cmdwystaw", 0, u"&Wystaw"_s);
    cmdpomoc = przycisk("cmdpomoc", 480);
    cmdkoniec = przycisk("cmdkoniec", 960);
    common::basResource::UstawNapisyPrzyciskow(this, false);

    connect(cmdwystaw, &QPushButton::clicked, this, [this] { cmdwystaw_Click(); });
    // a double click or Enter on a payment issues it
    connect(lstzaplaty, &QListWidget::itemActivated, this, [this] { cmdwystaw_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this, [this] { common::basMsg::Pomoc(this, u"zaplatyterminowe"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { platform::ui::closeWindow(this); });
}

void frmzap_term::Form_Load()
{
    common::basForm::UstawForme(this, 4425, 3765);
    common::basForm::Klepsydra(-1);
}

void frmzap_term::PokazZaplaty(const QDate &dzis)
{
    lstzaplaty->clear();
    // Set even when no database is open, so that a later refresh asks for the same day.
    m_dzien = dzis;
    if (!g().BazaDanych)
        return;
    try {
        DodajZaplaty(basPrint::SprawdzTerminowe(*g().BazaDanych, dzis));
    } catch (const std::exception &e) {
        common::basMsg::PokazBlad(e);
    }
}

void frmzap_term::PokazZaplatyPonownie() { PokazZaplaty(m_dzien.isValid() ? m_dzien : QDate::currentDate()); }

void frmzap_term::DodajZaplaty(const QStringList &wpisy)
{
    lstzaplaty->addItems(wpisy);
    // the keyboard starts on the first payment, chosen, so that Down moves and Enter issues
    if (!lstzaplaty->currentItem() && lstzaplaty->count() > 0)
        lstzaplaty->setCurrentRow(0);
}

void frmzap_term::cmdwystaw_Click() { WystawZaplate(); }

void frmzap_term::WystawZaplate(const QDate &dzis)
{
    const QListWidgetItem *wpis = lstzaplaty->currentItem();
    // An item can stay current after its selection was taken away, so both are checked.
    if (!wpis || !wpis->isSelected() || !g().BazaDanych) {
        platform::ui::Beep();
        return;
    }
    std::optional<ZaplatyTerminowe::Zaplata> z;
    try {
        z = ZaplatyTerminowe::Czytaj(*g().BazaDanych, NazwaZaplaty(wpis->text()));
    } catch (const std::exception &) {
        // A failed read ends like a payment that is gone: a beep and no editor.
        z.reset();
    }
    // a payment deleted or renamed since the list was filled
    if (!z) {
        platform::ui::Beep();
        return;
    }
    frmprzelew *edytor = frmprzelew::ZaladujEdytor();
    // Unique, so that several payments issued into the same editor do not each add another refresh
    // per stored transfer.
    connect(edytor, &frmprzelew::zaplataWystawiona, this, &frmzap_term::PokazZaplatyPonownie, Qt::UniqueConnection);
    edytor->WystawZaplate(*z, dzis.month(), dzis.year());
}

} // namespace przelewy
