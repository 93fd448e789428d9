#pragma once
// The sales editor's window driven as a user would: keys to the focused control, a choice in
// an open pick list, a goods line through the name cell's button and the goods list.

#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/masterdata/frmListaTowarow.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/frmDokument.h"
#include "platform/ui/Mdi.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace magazyn::test {

class SalesWindowTest : public SalesTest {
protected:
    // A pick list stays loaded, hidden, for the next pick; not past the test that opened it.
    void TearDown() override
    {
        delete platform::ui::theWindow<frmListaKontrahentow>();
        SalesTest::TearDown();
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    void key(Qt::Key k)
    {
        QTest::keyPress(focus(), k);
        QTest::keyRelease(focus(), k);
    }
    void type(const QString &text)
    {
        for (const QChar ch : text) {
            QTest::keyPress(focus(), char(ch.unicode()));
            QTest::keyRelease(focus(), char(ch.unicode()));
        }
    }
    // The window shown with a new invoice, as the menu's "Faktura" opens it; a margin invoice, or
    // an export invoice in `waluta`, as their menu items open them.
    void nowaFaktura(frmDokument &w, bool marza = false, bool eksport = false,
                     const QString &waluta = QStringLiteral("PLN"))
    {
        w.Dokument().PelnyNumer = e.PelnyNumer;
        w.show();
        QApplication::setActiveWindow(&w);
        w.NowyDokument(1, marza, eksport, QStringLiteral("Faktura eksportowa"), waluta);
    }
    // An invoice of today selling 6 cables (goods `indeks`) due in 14 days, issued by the editor;
    // its id, 0 when it was not saved.
    qint32 fakturaNa14Dni(const QString &indeks)
    {
        const qint32 kabel = towar(indeks, QStringLiteral("Kabel"), "10", "4.00");
        e.WyczyscDokument(lines);
        e.txtPlatnosc = QStringLiteral("14");
        SalesTest::linia(0, kabel, QStringLiteral("6"));
        if (WystawDokument(e, lines) != WynikWystawienia::Zapisany)
            return 0;
        return db->scalar(QStringLiteral("SELECT MAX(ID) FROM dokumenty_sprzedazy")).toInt();
    }
    // The keys in the goods grid, on cell (`line`, `column`).
    static QTableView *naKomorce(frmDokument &w, int line, int column)
    {
        QTableView *view = w.UnbGridtowary->DBGrid1;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(line, column));
        return view;
    }
    // Picks the row of `nazwa` in an open pick list with "Wybierz".
    template <class Lista>
    void wybierz(const QString &nazwa)
    {
        Lista *lista = OknoKlasy<Lista>();
        ASSERT_NE(lista, nullptr);
        for (int r = 0; r < lista->ListView1->model()->rowCount(); ++r)
            if (lista->ListView1->model()->index(r, 0).data().toString() == nazwa)
                lista->zaznacz(r);
        lista->Command7->click();
    }
    // The goods of `nazwa` into line `line` through the name cell's button and the goods list,
    // then the quantity typed.
    void linia(frmDokument &w, int line, const QString &nazwa, const QString &ilosc)
    {
        QTableView *view = w.UnbGridtowary->DBGrid1;
        view->setFocus();
        view->setCurrentIndex(view->model()->index(line, SalesColumn::Nazwa));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->currentIndex()).center());
        wybierz<frmListaTowarow>(nazwa);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(line, SalesColumn::Ilosc));
        type(ilosc);
        key(Qt::Key_Return);
    }
};

} // namespace magazyn::test
