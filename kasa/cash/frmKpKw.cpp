/*
 * Edits one cash slip, KP or KW: its lines are gathered, the whole is checked, stored and printed,
 * and the editor is emptied for the next. g().TrybEdytora steers this: 0 is a new slip, 1 the
 * change of a stored one, 2 a slip only shown; it has to be set before Init or PokazDok runs. The
 * lines are held twice, in m_pozycje and as rows of lstLista, and one index means the same line in
 * both. Zapisz reads the boxes through Dokument, puts its questions to the clerk and only then
 * writes. Closing merely hides the window until Zwolnij was called.
 */
#include "kasa/cash/frmKpKw.h"
#include "common/procedures/UnsavedTyping.h"
#include "common/procedures/SentenceAmount.h"

#include "common/checks/FieldChecks.h"

#include "common/print/FormsEntry.h"
#include "common/print/basPrint.h"
#include "common/print/frmDrukPreview.h"
#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basSprawdz.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "kasa/cash/frmKontrahenci.h"
#include "kasa/core/Globals.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;

namespace kasa {

QString WierszPozycji(const QString &tresc, const QString &kwota, const QString &konto)
{
    // Three columns for a fixed-width font: 50 + 1 + 16 + 1 + 50 = 118 characters, with Konto
    // starting at position 68. leftJustified pads but does not cut, so a longer text would push
    // the later columns right; NipZmieniony counts on these widths.
    return tresc.leftJustified(50) + u' ' + kwota.leftJustified(16) + u' ' + konto.leftJustified(50);
}

QString KwotaPozycjiTekst(Currency kwota)
{
    QString t = kwota.roundHalfUp(2).toPlainString();
    // Zeros go only behind a decimal point: 12.50 becomes 12,5 and 100.00 becomes 100, while a
    // plain 100 must not shrink to 1.
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

frmKpKw::frmKpKw(QWidget *parent) : common::Forma(parent)
{
    setObjectName(u"frmKpKw"_s);
    setWindowTitle(u"Dokumenty płatności"_s);
    bezMaksymalizacji();
    auto *grid = new QGridLayout(this);
    lbldok = make<QLabel>(this, "lbldok", u"KP"_s);
    QFont duza = lbldok->font();
    duza.setPointSize(duza.pointSize() * 2);
    duza.setBold(true);
    lbldok->setFont(duza);
    txtnumer = make<QLineEdit>(this, "txtnumer");
    common::filtrKlawiszy(txtnumer, 4);
    lblnumer = make<QLabel>(this, "lblnumer");
    lblnumer->setFrameShape(QFrame::Box);
    lblnumer->setMinimumWidth(120);
    // The label has no double-click signal of its own; eventFilter catches the event and lets the
    // clerk change the numbering.
    lblnumer->installEventFilter(this);
    txtdata = make<QLineEdit>(this, "txtdata");
    txtdata->setMaxLength(10);
    common::filtrKlawiszy(txtdata, 2);
    lstKasy = make<QComboBox>(this, "lstKasy");
    lstKasy->setStyleSheet(u"QComboBox { background: yellow; }"_s);
    grid->addWidget(lbldok, 0, 0);
    grid->addWidget(new QLabel(u"Numer:"_s, this), 0, 1);
    grid->addWidget(txtnumer, 0, 2);
    grid->addWidget(lblnumer, 0, 3);
    grid->addWidget(new QLabel(u"Z dnia:"_s, this), 0, 4);
    grid->addWidget(txtdata, 0, 5);
    grid->addWidget(lstKasy, 0, 6);

    fraKlient = make<QGroupBox>(this, "fraKlient", u"Od kogo"_s);
    auto *k = new QGridLayout(fraKlient);
    // The caption goes into the given column and the box into the next one, so a box with span 3
    // from column 0 covers columns 1 to 3. Without a caption the box still lines up with those
    // above it.
    const auto pole = [&](const char *name, int limit, const QString &caption, int row, int column, int span = 1) {
        auto *e = make<QLineEdit>(fraKlient, name);
        e->setMaxLength(limit);
        if (!caption.isEmpty())
            k->addWidget(new QLabel(caption, fraKlient), row, column);
        k->addWidget(e, row, column + 1, 1, span);
        return e;
    };
    txtnazwa = pole("txtnazwa", 50, u"Nazwa:"_s, 0, 0, 3);
    txtNazwa1 = pole("txtNazwa1", 50, QString(), 1, 0, 3);
    txtulica = pole("txtulica", 40, u"Ulica:"_s, 2, 0, 3);
    txtkod = pole("txtkod", 6, u"Kod:"_s, 3, 0);
    txtmiasto = pole("txtmiasto", 30, u"Miasto:"_s, 3, 2);
    txtnip = pole("txtnip", 14, u"NIP:"_s, 4, 0);
    common::filtrKlawiszy(txtkod, 3);
    cmdszukaj = make<QPushButton>(fraKlient, "cmdszukaj", u"&Szukaj {F2}"_s);
    k->addWidget(cmdszukaj, 4, 3);
    grid->addWidget(fraKlient, 1, 0, 1, 4);

    auto *op = new QGroupBox(u"Operacja"_s, this);
    auto *opl = new QVBoxLayout(op);
    lstOperacja = make<QComboBox>(op, "lstOperacja");
    lstOperacja->setEditable(true);
    opl->addWidget(lstOperacja);
    grid->addWidget(op, 1, 4, 1, 3);

    lstTresc = make<QComboBox>(this, "lstTresc");
    lstTresc->setEditable(true);
    txtwartosc = make<QLineEdit>(this, "txtwartosc");
    common::filtrKlawiszy(txtwartosc, 0);
    txtKonto = make<QLineEdit>(this, "txtKonto");
    txtKonto->setMaxLength(15);
    txtKonto->installEventFilter(this);
    grid->addWidget(new QLabel(u"Treść:"_s, this), 2, 0);
    grid->addWidget(lstTresc, 2, 1, 1, 2);
    grid->addWidget(new QLabel(u"Wartość:"_s, this), 2, 3);
    grid->addWidget(txtwartosc, 2, 4);
    grid->addWidget(new QLabel(u"Konto:"_s, this), 2, 5);
    grid->addWidget(txtKonto, 2, 6);
    lstLista = make<QListWidget>(this, "lstLista");
    QFont stala(u"Courier New"_s);
    // The hint lets Qt pick another fixed-width font where Courier New is absent; the columns of
    // WierszPozycji need one.
    stala.setStyleHint(QFont::TypeWriter);
    lstLista->setFont(stala);
    grid->addWidget(lstLista, 3, 0, 1, 7);
    lblSuma = make<QLabel>(this, "lblSuma");
    grid->addWidget(new QLabel(u"Razem:"_s, this), 4, 4);
    grid->addWidget(lblSuma, 4, 5, 1, 2);

    cmdok = make<QPushButton>(this, "cmdok", u"    &Wystaw          {F10}"_s);
    QFont gruba = cmdok->font();
    gruba.setBold(true);
    cmdok->setFont(gruba);
    cmdanuluj = make<QPushButton>(this, "cmdanuluj", u"&Anuluj"_s);
    cmdpomoc = make<QPushButton>(this, "cmdpomoc", u"&Pomoc"_s);
    cmdkoniec = make<QPushButton>(this, "cmdkoniec", u"&Zamknij"_s);
    auto *przyciski = new QHBoxLayout;
    for (QPushButton *b : {cmdok, cmdanuluj, cmdpomoc, cmdkoniec}) {
        b->setAutoDefault(true);
        przyciski->addWidget(b);
    }
    grid->addLayout(przyciski, 5, 0, 1, 7);
    // Enter and Tab run down the header, the customer, the operation and the line entry Treść,
    // Wartość, Konto (leaving Konto adds the line), then the lines and the buttons; Szukaj, which
    // has F2, comes last so that Enter after the NIP goes on to the operation.
    cmdszukaj->setAutoDefault(true);
    QWidget *kolejnosc[] = {txtnumer,  txtdata,   lstKasy,     txtnazwa,  txtNazwa1,  txtulica, txtkod,
                            txtmiasto, txtnip,    lstOperacja, lstTresc,  txtwartosc, txtKonto, lstLista,
                            cmdok,     cmdanuluj, cmdpomoc,    cmdkoniec, cmdszukaj};
    for (size_t i = 1; i < std::size(kolejnosc); ++i)
        setTabOrder(kolejnosc[i - 1], kolejnosc[i]);

    connect(cmdok, &QPushButton::clicked, this, [this] { cmdok_Click(); });
    connect(cmdanuluj, &QPushButton::clicked, this, [this] { cmdanuluj_Click(); });
    connect(cmdpomoc, &QPushButton::clicked, this,
            [this] { common::basMsg::Pomoc(this, u"wystawianiedokumentow"_s); });
    connect(cmdkoniec, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdszukaj, &QPushButton::clicked, this, [this] { cmdszukaj_Click(); });
    // activated comes from the clerk's choice, not from setCurrentIndex. The day is settled first,
    // because the number is then looked up for that day.
    connect(lstKasy, &QComboBox::activated, this, [this] {
        ProponujDzien(true);
        PrzygotujNumer();
    });
    connect(lstLista, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *i) { lstLista_DblClick(lstLista->row(i)); });
    common::przyWyjsciu(txtnumer, [this] {
        // toInt gives 0 for an empty or unreadable number, so that too is raised to a positive
        // minimum. With m_numerMin at 15, a typed 12 is reported and becomes 15.
        if (txtnumer->text().trimmed().toInt() < m_numerMin) {
            MsgBox(u"Numer nie może być mniejszy niż - "_s + QString::number(m_numerMin),
                   platform::ui::vbInformation);
            txtnumer->setText(QString::number(m_numerMin));
            common::basForm::Zaznacz(txtnumer);
        }
    });
    common::przyWyjsciu(txtdata, [this] {
        if (common::basSprawdz::SprawdzDate(txtdata))
            if (const auto d = platform::text::parseDate(txtdata->text().trimmed())) {
                txtdata->setText(common::basForm::DataTekst(*d));
                ProponujDzien(true);
                // a new slip takes the next number of its date's year: a date of another year shows
                // that year's number and suffix
                const QDate dzien = platform::text::parseDate(txtdata->text().trimmed()).value_or(*d);
                if (g().TrybEdytora == 0 && g().BazaDanych
                    && basKasa::Sufiks(Okna::Baza(), lstKasy->currentIndex() + 1, dzien.year()) != lblnumer->text())
                    PrzygotujNumer();
            }
    });
    common::przyWyjsciu(txtwartosc, [this] { common::basSprawdz::SprawdzKwote(txtwartosc); });
    // textChanged also fires when the program sets the text, so a customer taken from the list
    // reaches the lines the same way as a typed NIP.
    connect(txtnip, &QLineEdit::textChanged, this, [this](const QString &nip) { NipZmieniony(nip); });
    // The order of the tests matters: F2 on a line of the list is caught before the general F2
    // that opens the customer search, and klawiszeOkna gets only the keys nothing above has taken.
    common::podgladKlawiszy(this, [this](QKeyEvent *e) {
        // the first arrow key in the lines chooses the line the cursor stands on
        if (lstLista->hasFocus() && lstLista->currentItem() && !lstLista->currentItem()->isSelected()
            && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
            lstLista->currentItem()->setSelected(true);
            return true;
        }
        // F2 on a line, or Enter on a line chosen, takes it back into the entry fields for
        // correction; Enter on the lines with none chosen goes on to Wystaw
        if (lstLista->hasFocus() && lstLista->currentItem()
            && (e->key() == Qt::Key_F2
                || ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && lstLista->currentItem()->isSelected()))) {
            lstLista_DblClick(lstLista->currentRow());
            return true;
        }
        if (e->key() == Qt::Key_F10) {
            // The key counts as handled even with the button off, so that F10 does nothing at all
            // on a slip only shown.
            if (cmdok->isEnabled())
                cmdok_Click();
            return true;
        }
        if (e->key() == Qt::Key_F2) {
            cmdszukaj_Click();
            return true;
        }
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            // Escape cancels the slip, never the clerk's typing without his word; an empty
            // editor it closes
            if (MaWpisane() && !cmdanuluj->isEnabled())
                return true;
            return common::EscWEdytorze(this, MaWpisane(), u"Dokument"_s, [this] { cmdanuluj_Click(); });
        }
        return common::klawiszeOkna(this, e, 0);
    });
    txtdata->setText(common::basForm::DataTekst(QDate::currentDate()));
}

void frmKpKw::Form_Load() { }

bool frmKpKw::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblnumer && event->type() == QEvent::MouseButtonDblClick) {
        if (basKasa::ZmienRozNumeru(Okna::Baza()))
            PrzygotujNumer();
        return true;
    }
    if (watched == txtKonto && event->type() == QEvent::FocusIn && g().PodpowiadajKonto) {
        // The payer's NIP replaces what the box held; being selected, it gives way to the first
        // character typed.
        txtKonto->setText(txtnip->text());
        txtKonto->selectAll();
    }
    // leaving Konto onward adds the line; back (Shift+Tab), to another window or a menu does not
    if (watched == txtKonto && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Without an amount there is no line to add. As DodajPozycje empties the amount once it
        // succeeds, leaving Konto again cannot add the same line twice.
        if (reason != Qt::BacktabFocusReason && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason && !txtwartosc->text().trimmed().isEmpty())
            DodajPozycje();
    }
    return common::Forma::eventFilter(watched, event);
}

void frmKpKw::closeEvent(QCloseEvent *event)
{
    // Only after Zwolnij does the window really close; otherwise the event is ignored and at most
    // the frame is hidden, which keeps the object and its filled lists for the next use.
    if (m_zwalniany) {
        common::Forma::closeEvent(event);
        return;
    }
    event->ignore();
    // closed by Zamknij, its frame or Ctrl+F4: the next opening starts a new slip, so typing not
    // stored goes only with the clerk's word
    if (common::PorzucicWpisane(MaWpisane(), u"Dokument"_s, true))
        common::basForm::Ramka(this)->hide();
}

void frmKpKw::Zwolnij() { m_zwalniany = true; }

void frmKpKw::Init()
{
    const bool kw = g().BiezacyRodzaj == 1;
    // Set before PrzygotujNumer, which takes the kind of slip to be numbered from this label.
    lbldok->setText(kw ? u"KW"_s : u"KP"_s);
    fraKlient->setTitle(kw ? u"Dla kogo"_s : u"Od kogo"_s);
    Czysc();
    txtdata->setText(common::basForm::DataTekst(QDate::currentDate())); // a new slip is today's
    cmdok->setEnabled(true);
    // lists filled at the first use and after the window was hidden; a window the browser showed
    // before its first use has none yet
    if (!common::basForm::FormaWidoczna(this) || lstKasy->count() == 0) {
        namespace L = basDatabase::Listy;
        lstTresc->clear();
        for (const Pozycja &p : std::as_const(g().Tresci))
            lstTresc->addItem(p.nazwa);
        // A combo box selects its first entry by itself when it is filled; -1 leaves the field
        // blank, so that no text gets onto the slip unchosen.
        lstTresc->setCurrentIndex(-1);
        lstOperacja->clear();
        for (const Pozycja &p : std::as_const(g().Operacje))
            lstOperacja->addItem(p.nazwa);
        lstOperacja->setCurrentIndex(-1);
        basKasa::FillKasy(Okna::Baza(), lstKasy);
    }
    // Needs the date and the desk list set above, and comes before PrzygotujNumer because the day
    // it proposes can change the number.
    ProponujDzien(true);
    PrzygotujNumer();
    common::basForm::Zaznacz(txtnazwa);
}

void frmKpKw::TylkoDoPrzegladania(bool tylko)
{
    // The search goes through all levels, so it reaches the customer boxes inside their group and
    // the line edits within the editable combo boxes. Read-only text can still be selected and
    // copied; a combo box has no such state and is disabled instead.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setReadOnly(tylko);
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setEnabled(!tylko);
    cmdszukaj->setEnabled(!tylko);
}

void frmKpKw::Czysc()
{
    // Undoes the lock a slip only shown has left behind. The number, date, desk and m_wczytany are
    // not touched here: callers set the first two, the desk stays chosen for the next slip, and
    // the loaded slip is looked at only outside mode 0.
    TylkoDoPrzegladania(false);
    // The boxes are emptied before the lines: clearing the NIP runs NipZmieniony, which walks
    // m_pozycje and fetches the row of the same index, so both must still be full or both already
    // empty.
    for (QLineEdit *e : {txtnazwa, txtNazwa1, txtulica, txtkod, txtmiasto, txtnip, txtwartosc, txtKonto})
        e->clear();
    lstOperacja->setEditText(QString());
    lstTresc->setEditText(QString());
    lstLista->clear();
    m_pozycje.clear();
    lblSuma->clear();
}

void frmKpKw::PrzygotujNumer()
{
    // Down only while PokazDok selects the desk of a stored slip, whose own number has to stay.
    if (!m_odswiezNumer)
        return;
    qint16 kasa = qint16(lstKasy->currentIndex() + 1);
    const auto data = platform::text::parseDate(txtdata->text().trimmed());
    // The number depends on desk, kind and date; an unreadable date counts as today. What comes
    // back is also the lowest number the clerk may enter, as the check on leaving txtnumer
    // compares with m_numerMin.
    const basKasa::NumerKasowy n =
        basKasa::LoadRozNumeru(Okna::Baza(), kasa, lbldok->text(), data ? *data : QDate::currentDate());
    txtnumer->setText(QString::number(n.numer));
    m_numerMin = n.numer;
    lblnumer->setText(n.sufiks);
}

void frmKpKw::ProponujDzien(bool powiedz)
{
    // Only a new slip has its date moved; a stored one keeps its own.
    if (g().TrybEdytora != 0 || !g().BazaDanych)
        return;
    const std::optional<QDate> data = platform::text::parseDate(txtdata->text().trimmed());
    const int kasa = lstKasy->currentIndex() + 1;
    if (!data || kasa < 1)
        return;
    // An invalid answer means there is no day to propose, and the same day means the date is
    // already accepted; both leave the box alone.
    const QDate pierwszy = basKasa::PierwszyDzien(Okna::Baza(), kasa, *data);
    if (!pierwszy.isValid() || pierwszy == *data)
        return;
    QString powod;
    try {
        // Called only for the wording of its refusal, which opens the message; if it does not
        // refuse, the message does without a reason.
        basKasa::SprawdzOkres(Okna::Baza(), kasa, *data, false);
    } catch (const OdmowaZapisu &e) {
        powod = e.tekst() + u"\r\n"_s;
    }
    txtdata->setText(common::basForm::DataTekst(pierwszy));
    // arg belongs to the literal alone, so a percent sign in the reason is not taken for a
    // placeholder.
    if (powiedz)
        MsgBox(powod + u"Dokument otrzymał datę %1: pierwszy dzień, którego dokumenty ta kasa przyjmuje."_s.arg(
                           common::basForm::DataTekst(pierwszy)),
               platform::ui::vbInformation);
}

void frmKpKw::KasyPrzemianowane()
{
    basKasa::NazwyKas(lstKasy);
    // On a new slip only the suffix is renewed, and a number already typed stays.
    if (g().TrybEdytora == 0) {
        const auto data = platform::text::parseDate(txtdata->text().trimmed());
        lblnumer->setText(basKasa::Sufiks(Okna::Baza(), lstKasy->currentIndex() + 1,
                                          (data ? *data : QDate::currentDate()).year()));
    } else if (m_wczytany) {
        if (const std::optional<KpKw> teraz = WczytajKpKw(Okna::Baza(), m_idDok)) {
            // The label follows only while it still shows the loaded suffix. The loaded copy is
            // brought up to date as well, so that MaWpisane does not take the renaming for the
            // clerk's typing.
            if (lblnumer->text() == m_wczytany->sufiks)
                lblnumer->setText(teraz->sufiks);
            m_wczytany->sufiks = teraz->sufiks;
        }
    }
}

void frmKpKw::DodajWiersz(const PozycjaKpKw &p, const QString &kwota)
{
    // The one place where lines are added: record and row go in together, and the shared index
    // depends on that.
    m_pozycje.append(p);
    lstLista->addItem(WierszPozycji(p.tresc, kwota, p.konto));
}

void frmKpKw::PokazSume()
{
    Currency s;
    // Summed afresh from the records each time, so adding a line and taking one back need no
    // bookkeeping of their own.
    for (const PozycjaKpKw &p : std::as_const(m_pozycje))
        s += p.wartosc;
    lblSuma->setText(common::basForm::KwotaTekst(QVariant::fromValue(s)));
}

bool frmKpKw::DodajPozycje()
{
    // The fortieth line is still taken, the forty-first refused. On this and the other refusals
    // below the entry fields keep what was typed.
    if (m_pozycje.size() >= 40) {
        MsgBox(u"Nie można wprowadzić wiecej niż 40 pozycji na tym dokumencie"_s, platform::ui::vbInformation);
        return false;
    }
    QString tekst = txtwartosc->text();
    Currency kwota;
    try {
        kwota = common::basForm::NaKwote(tekst);
    } catch (const common::ConversionError &) {
        common::basSprawdz::SprawdzKwote(txtwartosc);
        return false;
    }
    if (!common::wholeGrosze(kwota)) {
        MsgBox(common::beyondGrosze(txtwartosc->text()), platform::ui::vbExclamation);
        common::basForm::Zaznacz(txtwartosc);
        return false;
    }
    // The description is cut to the 50 characters its column in WierszPozycji holds.
    const PozycjaKpKw p{lstTresc->currentText().left(50), KwotaPozycji(kwota), txtKonto->text()};
    DodajWiersz(p, common::basPrint::FormatKwoty(p.wartosc)); // to the grosz, as a stored slip shows it
    PokazSume();
    txtwartosc->clear();
    txtKonto->clear();
    lstTresc->setEditText(QString());
    common::basForm::Zaznacz(lstTresc);
    return true;
}

// A line's Konto that holds the payer's NIP is the payer's: another payer, or the NIP typed again,
// changes it on every such line and in the line being typed.
void frmKpKw::NipZmieniony(const QString &nip)
{
    // m_nip is renewed even when the method then returns, so the next change compares with the
    // latest value. An empty old NIP has to stop here, or it would match every line whose Konto is
    // blank. It runs at each keystroke: when 123 is corrected to 124, lines holding 123 go to 12
    // and then to 124.
    const QString stary = std::exchange(m_nip, nip.trimmed());
    if (stary.isEmpty() || stary == m_nip)
        return;
    // 118 less the 50 of the last column gives 68, the part of a row with description and amount
    // that stays as it is.
    const qsizetype przedKontem = WierszPozycji({}, {}, {}).size() - 50;
    for (int i = 0; i < m_pozycje.size(); ++i) {
        PozycjaKpKw &p = m_pozycje[i];
        if (p.konto.trimmed() != stary)
            continue;
        p.konto = m_nip;
        QListWidgetItem *w = lstLista->item(i);
        w->setText(w->text().left(przedKontem) + p.konto.leftJustified(50));
    }
    if (txtKonto->text().trimmed() == stary)
        txtKonto->setText(m_nip);
}

// Whether the editor holds typing a save would store: a new slip with anything typed, a change
// that differs from the slip as loaded, a line half typed; a slip only shown holds none.
bool frmKpKw::MaWpisane() const
{
    if (g().TrybEdytora == 2)
        return false;
    // A line half typed counts for a new slip and for a change alike, as it is not yet among the
    // lines the comparison below sees.
    if (!txtwartosc->text().trimmed().isEmpty() || !txtKonto->text().trimmed().isEmpty())
        return true;
    if (g().TrybEdytora == 1 && m_wczytany) {
        KpKw teraz = Dokument(), wczytany = *m_wczytany;
        // Dokument always gives the customer id 0, while the loaded slip may carry a real one;
        // without levelling them an untouched slip would look changed.
        teraz.klient.id = wczytany.klient.id = 0;
        return !(teraz == wczytany);
    }
    if (!m_pozycje.isEmpty() || !lstOperacja->currentText().trimmed().isEmpty()
        || !lstTresc->currentText().trimmed().isEmpty())
        return true;
    // Number, date and desk are left out, because the program fills those in itself on a new slip.
    for (const QLineEdit *e : {txtnazwa, txtNazwa1, txtulica, txtkod, txtmiasto, txtnip})
        if (!e->text().trimmed().isEmpty())
            return true;
    return false;
}

void frmKpKw::lstLista_DblClick(int wiersz)
{
    // Also turns away the -1 that stands for no row.
    if (wiersz < 0 || wiersz >= m_pozycje.size())
        return;
    const PozycjaKpKw p = m_pozycje.takeAt(wiersz);
    // takeItem hands the row over to the caller, who has to delete it. The line comes back through
    // DodajWiersz, which appends, so a corrected second line of three ends up third.
    delete lstLista->takeItem(wiersz);
    lstTresc->setEditText(p.tresc.trimmed());
    txtwartosc->setText(KwotaPozycjiTekst(p.wartosc));
    txtKonto->setText(p.konto.trimmed());
    PokazSume();
    common::basForm::Zaznacz(lstTresc);
}

KpKw frmKpKw::Dokument() const
{
    KpKw d;
    d.rodzaj = lbldok->text();
    // Unreadable text becomes 0 here and an invalid date below; Zapisz therefore checks the date
    // before it calls this method.
    d.numer = txtnumer->text().trimmed().toInt();
    d.sufiks = lblnumer->text();
    d.data = platform::text::parseDate(txtdata->text().trimmed()).value_or(QDate());
    // Desks count from 1 and the list from 0. With nothing selected, index -1 is lifted to 0 and
    // gives desk 1.
    d.kasa = qint16(std::max(lstKasy->currentIndex(), 0) + 1);
    d.klient = {0,
                txtnazwa->text(),
                txtNazwa1->text(),
                txtulica->text(),
                txtkod->text(),
                txtmiasto->text(),
                txtnip->text()};
    d.operacja = lstOperacja->currentText().left(50);
    d.pozycje = m_pozycje;
    return d;
}

bool frmKpKw::Zapisz()
{
    // The boxes are checked before the database is asked anything, and the questions come before
    // the write. Any false leaves the editor as it is, so the clerk can go on from there.
    if (common::basSprawdz::SprawdzPuste({txtnazwa}))
        return false;
    if (m_pozycje.isEmpty()) {
        MsgBox(u"Brak kwot"_s, platform::ui::vbExclamation);
        common::basForm::Zaznacz(lstTresc);
        return false;
    }
    const QString data = txtdata->text().trimmed();
    if (!platform::text::parseDate(data)) {
        MsgBox(u"'"_s + data + u"' nie jest datą."_s, platform::ui::vbExclamation, u"Błąd"_s);
        common::basForm::Zaznacz(txtdata);
        return false;
    }
    try {
        // Only mode 1 names a stored slip to overwrite; without an id ZapiszKpKw makes a new one.
        const std::optional<qint32> id = g().TrybEdytora == 1 ? std::optional<qint32>(m_idDok) : std::nullopt;
        const KpKw dokument = Dokument();
        // a number that leaves numbers unused and a day still to come are the clerk's to confirm
        if (const std::optional<QString> pytanie = PytanieONumer(Okna::Baza(), dokument, id && m_wczytany ? &*m_wczytany : nullptr);
            pytanie
            && MsgBox(*pytanie, platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                != platform::ui::vbYes) {
            common::basForm::Zaznacz(txtnumer);
            return false;
        }
        if (const std::optional<QString> pytanie = PytanieODate(dokument, id && m_wczytany ? &*m_wczytany : nullptr, QDate::currentDate());
            pytanie
            && MsgBox(*pytanie, platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                != platform::ui::vbYes) {
            common::basForm::Zaznacz(txtdata);
            return false;
        }
        // a KW the desk has not the cash for, or a KP lowered below what the desk paid out since,
        // is the clerk's decision
        bool ponizejZera = false;
        const Currency po = StanPoZapisie(Okna::Baza(), dokument, id);
        // Asks only if the slip leaves the desk below zero and lower than it is now. With 80 in
        // the desk, a KW of 100 leads to -20 and is asked about; a KP of 20 lifting a desk from
        // -50 to -30 is not.
        if (po < Currency() && po < StanKasy(Okna::Baza(), dokument.kasa)) {
            const bool kw = basKasa::ZnakRodzaju(dokument.rodzaj) < 0;
            if (MsgBox(u"W kasie nie ma tyle gotówki: po %1 %2 na %3 stan kasy wyniesie %4.\r\n%5 dokument?"_s.arg(
                           kw ? u"wystawieniu"_s : u"zapisaniu"_s, kw ? u"KW"_s : u"KP"_s,
                           common::basForm::KwotaWZdaniu(dokument.Suma()), common::basForm::KwotaWZdaniu(po),
                           kw ? u"Wystawić"_s : u"Zapisać"_s),
                       platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2)
                != platform::ui::vbYes)
                return false;
            // Carries the clerk's yes into ZapiszKpKw.
            ponizejZera = true;
        }
        const ZapisanyKpKw w =
            ZapiszKpKw(Okna::Baza(), dokument, id, id && m_wczytany ? &*m_wczytany : nullptr, ponizejZera);
        m_idZapisany = w.id;
        // The number is settled by the write and can differ from the one on screen, so this can be
        // told only afterwards.
        if (const std::optional<QString> inny = InnyNumerNizPokazany(dokument, w))
            MsgBox(*inny, platform::ui::vbInformation);
        if (w.nowyKontrahent) {
            // The customer window was given this same flag when it was built. If it is visible
            // now, its list is filled at once as well.
            g().OdswiezKontrahentow = true;
            frmKontrahenci *k = Okna::Kontrahenci();
            if (common::basForm::FormaWidoczna(k))
                k->FillLista();
        }
        return true;
    } catch (const OdmowaZapisu &e) {
        MsgBox(e.tekst(), platform::ui::vbInformation);
    } catch (const std::exception &e) {
        Okna::BladTransakcji(e);
    }
    return false;
}

void frmKpKw::cmdok_Click()
{
    if (!Zapisz())
        return;
    namespace druk = common::forms::basPrint;
    const common::frmDrukPreview *podglad = common::frmDrukPreview::instance();
    // Kept only to be compared with the pointer after printing, never followed, as those pages may
    // be gone by then.
    const void *stronyPrzed = podglad ? podglad->device() : nullptr; // the pages of a preview before
    // Prints by the id Zapisz has just set, before the editor is emptied. A refused save never
    // gets this far.
    druk::Drukuj(u"kpkw"_s, m_idZapisany, druk::Pionowo, druk::JakWUstawieniach);
    cmdanuluj_Click();
    // the slip's preview comes up in front with the keys, also when the program is active again
    // after the copies dialog; the editor waits behind it for the next slip
    common::frmDrukPreview *nowy = common::frmDrukPreview::instance();
    // Only pages that were not there before bring the preview forward; an older preview still open
    // stays where it is.
    if (nowy && nowy->device() && nowy->device() != stronyPrzed) {
        common::basForm::PokazForme(nowy, false);
        nowy->setFocus();
    }
}

void frmKpKw::cmdanuluj_Click()
{
    Czysc();
    txtdata->setText(common::basForm::DataTekst(QDate::currentDate())); // the next slip is today's
    // Has to precede ProponujDzien, which does nothing outside mode 0. The kind in lbldok stays,
    // so after a KW the next slip is a KW again.
    g().TrybEdytora = 0;
    cmdok->setEnabled(true);
    ProponujDzien(false); // said when the window was opened on it
    PrzygotujNumer();
    common::basForm::Zaznacz(txtnazwa);
}

void frmKpKw::cmdszukaj_Click()
{
    g().ZrodloWyboruKontrahenta = 2;
    frmKontrahenci *k = Okna::Kontrahenci();
    // Names this editor as the receiver before the window is shown; the choice comes back through
    // WybranoKontrahenta.
    k->Wybor(this);
    Okna::Pokaz(k);
    k->lstkontrahent_Fokus();
}

bool frmKpKw::WybranoKontrahenta(qint32 id)
{
    // False, with the boxes untouched, when the editor is hidden or the customer can no longer be
    // read.
    if (!common::basForm::FormaWidoczna(this))
        return false;
    const std::optional<Kontrahent> k = WczytajKontrahenta(Okna::Baza(), id);
    if (!k)
        return false;
    txtnazwa->setText(k->nazwa);
    txtNazwa1->setText(k->nazwa1);
    txtulica->setText(k->ulica);
    txtkod->setText(k->kod);
    txtmiasto->setText(k->miasto);
    // Through textChanged this also moves the lines booked on the former payer's NIP to the new
    // one.
    txtnip->setText(k->nip);
    common::basForm::PokazForme(this, false);
    lstOperacja->setFocus();
    return true;
}

void frmKpKw::PokazDok(qint32 id)
{
    Czysc();
    // The mode is read here and never set to 1, so the caller chooses it beforehand.
    cmdok->setEnabled(g().TrybEdytora == 1);
    const std::optional<KpKw> d = WczytajKpKw(Okna::Baza(), id);
    if (!d)
        return;
    m_idDok = id;
    m_wczytany = d;
    lbldok->setText(d->rodzaj);
    fraKlient->setTitle(basKasa::ZnakRodzaju(d->rodzaj) < 0 ? u"Dla kogo"_s : u"Od kogo"_s);
    txtnumer->setText(QString::number(d->numer));
    // Its own number is the lowest a stored slip may be given.
    m_numerMin = d->numer;
    lblnumer->setText(d->sufiks);
    txtdata->setText(common::basForm::DataTekst(d->data));
    txtnazwa->setText(d->klient.nazwa);
    txtNazwa1->setText(d->klient.nazwa1);
    txtulica->setText(d->klient.ulica);
    txtkod->setText(d->klient.kod);
    txtmiasto->setText(d->klient.miasto);
    txtnip->setText(d->klient.nip);
    lstOperacja->setEditText(d->operacja);
    // While this is down PrzygotujNumer returns at once, so selecting the desk cannot replace the
    // number just shown.
    m_odswiezNumer = false;
    lstKasy->setCurrentIndex(d->kasa - 1);
    m_odswiezNumer = true;
    for (const PozycjaKpKw &p : d->pozycje)
        DodajWiersz(p, common::basPrint::FormatKwoty(p.wartosc));
    PokazSume();
    // a slip inside an issued cash report cannot change: the clerk learns it now, before typing,
    // and sees the slip as shown
    if (g().TrybEdytora == 1)
        try {
            basKasa::SprawdzOkres(Okna::Baza(), d->kasa, d->data, true);
        } catch (const OdmowaZapisu &e) {
            // Switching the mode here, before the lock at the end, makes the fields read-only and
            // lets MaWpisane report nothing to lose on closing.
            g().TrybEdytora = 2;
            cmdok->setEnabled(false);
            MsgBox(e.tekst() + u"\r\nDokument jest otwarty do przeglądania."_s, platform::ui::vbInformation);
        }
    // a slip only shown takes no typing
    TylkoDoPrzegladania(g().TrybEdytora == 2);
}

} // namespace kasa
