#include "magazyn/sales/header/DokPropForm.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/Module4.h"
#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMain.h"
#include "magazyn/sales/header/DokProp.h"
#include "magazyn/sales/header/DokPropCaller.h"

#include "common/checks/FieldChecks.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using Editor = DokPropCaller::Editor;

const QString DataTransakcji = u"Data transakcji:"_s;
const QString DataSprzedazy = u"Data sprzedaży:"_s;
const QString FakturaZakupu = u"Faktura Vat Zakupu"_s;
const QString FakturaRR = u"Faktura Vat RR"_s;

QString ustawienie(const QString &nazwa)
{
    return basMain::GetParametr(nazwa, QString()).toString();
}

// A whole number of the running-number box and the RR answer: digits with an optional
// sign; nullopt for anything else or what a 32-bit number cannot hold.
std::optional<qint32> liczbaCalkowita(const QString &tekst)
{
    const QString t = common::trimBlanks(tekst);
    bool ok = false;
    const qint32 n = t.toInt(&ok);
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

// The date check of the confirmation: an empty box stops without a box.
std::optional<QDate> sprawdzDate(const QString &tekst)
{
    const QString t = common::trimBlanks(tekst);
    if (t.isEmpty())
        return std::nullopt;
    if (auto data = platform::text::parseDate(t))
        return data;
    platform::ui::MsgBox(u"'"_s + t + u"' nie jest datą."_s, platform::ui::vbExclamation, u"Błąd"_s);
    return std::nullopt;
}

// The running number written back: a whole number from 1 up, else a box.
std::optional<qint32> sprawdzNumer(const QString &tekst)
{
    const QString t = common::trimBlanks(tekst);
    if (t.isEmpty()) {
        basFInanse::Komunikat(6);
        return std::nullopt;
    }
    const std::optional<qint32> n = liczbaCalkowita(t);
    if (!n) {
        platform::ui::MsgBox(u"'"_s + t + u"' nie jest liczbą całkowitą."_s, platform::ui::vbExclamation,
                             u"Błąd"_s);
        return std::nullopt;
    }
    if (*n < 1) {
        platform::ui::MsgBox(u"'"_s + t + u"' nie jest dodatnia."_s, platform::ui::vbExclamation, u"Błąd"_s);
        return std::nullopt;
    }
    return n;
}

QStringList rodzajeSprzedazy()
{
    return {g().PlatnikVat == 1 ? u"Faktura Vat"_s : u"Rachunek - Faktura"_s, u"Faktura Vat fiskalna"_s,
            u"Paragon"_s, u"WZ"_s, u"Faktura Proforma"_s};
}

// The RR number: one above the highest stored, confirmed by the user. Cancel or an answer
// that is no whole number from 1 up keeps the proposal.
void numerRR()
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return;
    qint64 najwyzszy = 0;
    try {
        najwyzszy = db->scalar(u"SELECT max(nr_rr) AS \"nrRR [INTEGER]\" FROM dokumenty_zakupu"_s).toLongLong();
    } catch (const platform::db::DbError &) {
        return; // the step ends; what it set before stays
    }
    if (najwyzszy >= std::numeric_limits<qint32>::max())
        return;
    const qint32 propozycja = qint32(najwyzszy + 1);
    g().NumerRR = propozycja;
    const QString odpowiedz = platform::ui::InputBox(u"Potwierdź numer dokumentu RR"_s, u"Numeracja RR"_s,
                                                     QString::number(propozycja));
    const std::optional<qint32> n = liczbaCalkowita(odpowiedz);
    if (n && *n >= 1)
        g().NumerRR = *n;
}

int rokDokumentu(QDate data) { return (data.isValid() ? data : QDate::currentDate()).year(); }

// The counter's proposal for the editor's new document dated `data` (VAT RR numbers are asked).
std::optional<qint32> proponowany(const DokPropCaller &w, QDate data, int pozycja)
{
    switch (w.headerEditor()) {
    case Editor::Sales:
        return Liczniki::NumerDla(w.editMode() == 3 ? Module4::GrupaKorektySprzedazy : Module4::GrupaSprzedaz,
                                  w.documentKind(), data);
    case Editor::Purchase:
        if ((g().DokumentRR || g().WywolanieRR) && w.editMode() != 3) // a correction is numbered as one
            return std::nullopt;
        return Liczniki::NumerDla(w.editMode() == 3 ? 150 : 100, 0, data);
    case Editor::Order:
        return Liczniki::NumerDla(pozycja == 1 ? 300 : 350, 0, data); // "dla odbiorcy" or "do dostawcy"
    }
    return std::nullopt;
}

} // namespace

QString ZlozPelnyNumer(const std::array<QString, 5> &czesci)
{
    QString wynik;
    for (const QString &c : czesci) {
        if (!c.isEmpty())
            wynik += c + u'/';
    }
    wynik.chop(1);
    return wynik;
}

DokPropForm::DokPropForm()
    : Label3(DataTransakcji)
{
}

void DokPropForm::wypelnijNumer(qint32 numer, int rok)
{
    m_rok = rok;
    txtNumer = {ustawienie(u"rozszerz1"_s), QString::number(numer), QString::number(rok), g().RozszerzenieNumeru,
                ustawienie(u"rozszerz2"_s)};
}

void DokPropForm::Pokaz(DokPropCaller &wywolujacy, bool wywolanieRR)
{
    g().TekstZamowienia.clear();
    g().WywolanieRR = wywolanieRR;
    const Editor e = wywolujacy.headerEditor();
    // every opening starts from the designed captions, whatever a VAT RR start left
    Label3 = DataTransakcji;
    lblNrRRWidoczny = false;
    txtZamowienie.clear();
    numerDostepny = wywolujacy.editMode() != 2;
    // a stored document keeps its kind: a change or a correction shows it without a choice
    rodzajDostepny = wywolujacy.editMode() != 2 && wywolujacy.editMode() != 3;
    m_wywolujacy = &wywolujacy;

    txtData = {platform::text::formatDate(wywolujacy.documentDate()), QString(), QString()};
    if (e != Editor::Order)
        txtData[1] = platform::text::formatDate(wywolujacy.transactionDate());
    if (e == Editor::Sales)
        txtData[2] = platform::text::formatDate(wywolujacy.transactionEndDate());
    dataDoWidoczna = e != Editor::Purchase;
    wypelnijNumer(wywolujacy.runningNumber(), rokDokumentu(wywolujacy.documentDate()));
    m_proponowany = wywolujacy.runningNumber();
    m_proponowanyWpisany = wywolujacy.numberTyped();

    ListIndex = -1;
    int wybor = 0;
    switch (e) {
    case Editor::Sales:
        lstTypDokumentu = rodzajeSprzedazy();
        // a correction is shown as the correction of its kind, as its title line names it
        if (wywolujacy.editMode() == 3)
            for (QString &rodzaj : lstTypDokumentu)
                rodzaj += u" - korekta"_s;
        wybor = wywolujacy.documentKind() - 1;
        break;
    case Editor::Purchase: {
        lstTypDokumentu = {u"Faktura Vat Zakupu"_s, u"Faktura Vat RR"_s};
        if (wywolanieRR)
            std::swap(lstTypDokumentu[0], lstTypDokumentu[1]);
        // the kind the editor has, shown as it is: the opening changes nothing of the editor
        const bool rr = g().DokumentRR || wywolanieRR;
        ListIndex = int(lstTypDokumentu.indexOf(rr ? FakturaRR : FakturaZakupu));
        Label3 = rr ? DataSprzedazy : DataTransakcji;
        lblNrRRWidoczny = rr && wywolujacy.editMode() == 0;
        m_rodzajOtwarcia = ListIndex;
        m_numerRROtwarcia = g().NumerRR;
        return;
    }
    case Editor::Order:
        lstTypDokumentu = {u"do dostawcy"_s, u"dla odbiorcy"_s};
        wybor = wywolujacy.documentKind() - 1;
        break;
    }
    // a kind outside the list takes its first entry: a document always has a kind
    wybierz(wybor >= 0 && wybor < lstTypDokumentu.size() ? wybor : 0);
}

void DokPropForm::rodzajZakupu(DokPropCaller &w, bool rr)
{
    Label3 = rr ? DataSprzedazy : DataTransakcji;
    w.setPartyTabCaption(rr ? u"Sprzedaw&ca"_s : u"Dostaw&ca"_s);
    w.setRRFrameVisible(rr);
    g().DokumentRR = rr;
    lblNrRRWidoczny = rr;
}

DokPropForm::Pole DokPropForm::anuluj()
{
    if (m_wywolujacy && m_wywolujacy->headerEditor() == Editor::Purchase && ListIndex != m_rodzajOtwarcia
        && m_rodzajOtwarcia >= 0) {
        ListIndex = m_rodzajOtwarcia;
        rodzajZakupu(*m_wywolujacy, lstTypDokumentu.value(ListIndex) == FakturaRR);
        g().NumerRR = m_numerRROtwarcia;
    }
    return click_comok();
}

void DokPropForm::wybierz(int indeks)
{
    ListIndex = indeks;
    ustawienia_RR_inne(false);
}

void DokPropForm::ustawienia_RR_inne(bool rr_bal, DokPropCaller *zakup)
{
    DokPropCaller *w = zakup ? zakup : m_wywolujacy;
    if (!w)
        return;
    const Editor e = w->headerEditor();
    if (!rr_bal && e == Editor::Sales) {
        const qint32 rodzaj = ListIndex + 1;
        w->setDocumentKind(rodzaj);
        const qint32 tryb = w->editMode();
        if (tryb == 2)
            return;
        const std::optional<qint32> numer = Liczniki::NumerDla(
            tryb == 3 ? Module4::GrupaKorektySprzedazy : Module4::GrupaSprzedaz, rodzaj, w->documentDate());
        if (numer) {
            w->setRunningNumber(*numer);
            w->setNumberTyped(false);
            txtNumer[1] = QString::number(*numer);
            m_proponowany = *numer;
            m_proponowanyWpisany = false;
        }
        return;
    }
    if (!rr_bal && e != Editor::Purchase)
        return;
    // the entry chosen by its text: the RR start lists the VAT RR invoice first
    if (!rr_bal && lstTypDokumentu.value(ListIndex) != FakturaRR) {
        rodzajZakupu(*w, false);
        return;
    }
    rodzajZakupu(*w, true);
    numerRR();
}

DokPropForm::Pole DokPropForm::click_comok()
{
    basMain::SetParametr(u"rozszerz1"_s, txtNumer[0]);
    basMain::SetParametr(u"rozszerz2"_s, txtNumer[4]);
    DokPropCaller *w = m_wywolujacy;
    if (!w)
        return Pole::Brak;
    const Editor e = w->headerEditor();

    const std::optional<QDate> data = sprawdzDate(txtData[0]);
    if (!data)
        return Pole::Data0;
    std::optional<QDate> transakcja, transakcjaDo;
    if (e != Editor::Order) {
        transakcja = sprawdzDate(txtData[1]);
        if (!transakcja)
            return Pole::Data1;
    }
    if (e == Editor::Sales) {
        transakcjaDo = sprawdzDate(txtData[2]);
        if (!transakcjaDo)
            return Pole::Data2;
    }
    std::optional<qint32> numer = sprawdzNumer(txtNumer[1]);
    if (!numer)
        return Pole::Numer;
    const bool wpisany = *numer != m_proponowany || m_proponowanyWpisany;
    // A number is the document's year's: a date moved into another year renews the year part
    // and, for the counter's proposal, the number that year's documents go on with.
    if (data->year() != m_rok) {
        if (txtNumer[2] == QString::number(m_rok))
            txtNumer[2] = QString::number(data->year());
        if (!wpisany && w->editMode() != 2)
            if (const std::optional<qint32> n = proponowany(*w, *data, ListIndex)) {
                numer = *n;
                txtNumer[1] = QString::number(*n);
            }
    }

    w->setDocumentDate(*data);
    if (transakcja)
        w->setTransactionDate(*transakcja);
    if (transakcjaDo)
        w->setTransactionEndDate(*transakcjaDo);
    w->setRunningNumber(*numer);
    w->setNumberTyped(wpisany);
    w->setFullNumber(ZlozPelnyNumer(txtNumer));
    if (e == Editor::Sales)
        w->setDocumentKind(ListIndex + 1);
    else if (e == Editor::Order)
        w->initKind(ListIndex + 1);
    w->updateTitleLine();

    m_wywolujacy = nullptr;
    g().TekstZamowienia = txtZamowienie;
    return Pole::Brak;
}

namespace DokProp {

std::shared_ptr<DokPropForm> zaladowany()
{
    return g().DokProp;
}

std::shared_ptr<DokPropForm> zaladuj()
{
    if (!g().DokProp)
        g().DokProp = std::make_shared<DokPropForm>();
    return g().DokProp;
}

void wyladuj()
{
    if (auto f = g().DokProp)
        f->zwolnij();
    g().DokProp.reset();
}

bool otworz(DokPropCaller &wywolujacy, bool wywolanieRR)
{
    zaladuj()->Pokaz(wywolujacy, wywolanieRR);
    if (!wywolanieRR)
        return true;
    return potwierdz() != DokPropForm::Pole::Brak;
}

DokPropForm::Pole potwierdz(bool anuluj)
{
    const std::shared_ptr<DokPropForm> f = zaladuj();
    const DokPropForm::Pole wynik = anuluj ? f->anuluj() : f->click_comok();
    if (wynik == DokPropForm::Pole::Brak && g().DokProp == f)
        wyladuj();
    return wynik;
}

QString GetPelnyNumer(qint32 numer, QDate data)
{
    std::array<QString, 5> czesci;
    if (auto f = zaladowany()) {
        f->wypelnijNumer(numer, rokDokumentu(data));
        czesci = f->txtNumer;
    } else {
        DokPropForm pusty;
        pusty.wypelnijNumer(numer, rokDokumentu(data));
        czesci = pusty.txtNumer;
    }
    return ZlozPelnyNumer(czesci);
}

void ustawienia_RR_inne(bool rr_bal, DokPropCaller *zakup)
{
    zaladuj()->ustawienia_RR_inne(rr_bal, zakup);
}

QString lstTypDokumentuText()
{
    const auto f = zaladowany();
    if (!f || f->ListIndex < 0 || f->ListIndex >= f->lstTypDokumentu.size())
        return QString();
    return f->lstTypDokumentu[f->ListIndex];
}

} // namespace DokProp
} // namespace magazyn
