/*
 * Builds the goods grid of a document editor and keeps its lines priced. Columns 0 to 9 have one
 * fixed meaning throughout: addGridColumns creates them, gridLine reads them into a
 * PozycjaDokumentu, and gridCells and showPrices give them back. After an edit the current line is
 * read, computed and its prices written back, while the price direction stays in the caller's
 * variable between edits. Choosing goods goes through callbacks, so the window decides what else a
 * chosen row sets.
 */
#include "magazyn/warehouse/GoodsGrid.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/warehouse/Wspolne.h"

#include "platform/db/RecordSet.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace magazyn::magazynowe {

UnbGrid *addGoodsGrid(QWidget *page, const QRect &grid, const char *labelName, const QRect &label, const QRect &total,
                      QLabel *&totalBox, const std::function<void()> &pickList)
{
    using platform::ui::make;
    auto *siatka = make<UnbGrid>(page, "UnbGridtowary");
    siatka->setGeometry(platform::ui::twRect(grid.x(), grid.y(), grid.width(), grid.height()));
    siatka->SetCaption(u"Lista towarów     {F2} - słownik"_s);
    make<QLabel>(page, labelName, u"Razem (Cena zakupu netto):"_s)
        ->setGeometry(platform::ui::twRect(label.x(), label.y(), label.width(), label.height()));
    totalBox = make<QLabel>(page, "txtnetto_razem");
    totalBox->setGeometry(platform::ui::twRect(total.x(), total.y(), total.width(), total.height()));
    totalBox->setFrameShape(QFrame::Box);
    totalBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The handlers hold this copy of the pointer, since totalBox is the caller's variable. The
    // label is also their context, so they are disconnected when it is destroyed.
    QLabel *box = totalBox;
    QObject::connect(siatka, &UnbGrid::AfterUpdate, box, [siatka, box] { showNetTotal(*siatka, box); });
    QObject::connect(siatka, &UnbGrid::AfterDelete, box, [siatka, box] { showNetTotal(*siatka, box); });
    // the name's list, and the code's while no name gave it codes to list: the goods list
    QObject::connect(siatka, &UnbGrid::ButtonClick, box, [pickList](int &c) {
        if (c == 0 || c == 1)
            pickList();
    });
    return siatka;
}

void showNetTotal(const UnbGrid &grid, QLabel *totalBox)
{
    totalBox->setText(basForm::KwotaTekst(QVariant::fromValue(grid.ColSum(7))));
}

// The caller's extra columns follow the ten fixed ones, so the first of them is column 10 with the
// key C11. Reordering the fixed ones would break gridLine, gridCells, showPrices and the column
// tests in afterGridEdit.
void addGridColumns(UnbGrid *grid, const QString &section, bool namesLocked, std::initializer_list<GridColumn> more)
{
    QList<GridColumn> columns = {{"Nazwa", 1800, 8, 0, "", "", true, 30, namesLocked},
                                 {"Indeks", 1400, 8, 0, "", "", true, 20, namesLocked},
                                 {"Ilość", 1200, 6, 1, "Standard", "0"},
                                 {"jm", 600, 8, 2, "", "szt", true},
                                 {"Netto", 1400, 6, 1, "Cena", "0"},
                                 {"Vat", 600, 6, 2, "", nullptr},
                                 {"Brutto", 1400, 6, 1, "Cena", "0"},
                                 {"Wart. Netto", 1400, 6, 1, "Currency", "0"},
                                 {"Wart. Vat", 1400, 6, 1, "Currency", "0"},
                                 {"Wart. Brutto", 1400, 6, 1, "Currency", "0"}};
    columns.append(QList<GridColumn>(more));
    const QString stawka = Module1::GetStawkaVat(Module1::GetStawkaVat(0));
    int i = 0;
    for (const GridColumn &k : std::as_const(columns)) {
        ++i;
        // Keys count from 1: column 2 keeps its width under C3. A stored text that is no number
        // reads as 0, and a width of 0 or less gives way to the default, so a column cannot come
        // back hidden.
        const int szer =
            platform::settings::GetSetting(Aplikacja, section, u"C%1"_s.arg(i), QString::number(k.width)).toInt();
        // "Standard" is the named format of grouped numbers with two decimals.
        const QString format =
            qstrcmp(k.format, "Standard") == 0 ? u"### ### ### ##0.00"_s : QString::fromLatin1(k.format);
        // A null default stands for the standard rate, while an empty string is an empty default;
        // the two must not be merged.
        grid->ColumnAdd(QString::fromUtf8(k.caption), szer > 0 ? szer : k.width, k.type, k.alignment, format,
                        k.defaultValue ? QString::fromLatin1(k.defaultValue) : stawka, k.button, k.maxLength,
                        k.locked);
    }
    grid->LoadSlownik(3, basMain::GetListaStala(0));
    // Connected only after the columns are in place, so nothing done while they are added is
    // stored as the clerk's width.
    QObject::connect(grid, &UnbGrid::ColResize, grid, [grid, section](int c, bool &) {
        platform::settings::SaveSetting(Aplikacja, section, u"C%1"_s.arg(c + 1), QString::number(grid->ColumnWidth(c)));
    });
}

// The caller has to give a line within the grid. A cell without an amount counts as zero, and the
// rate becomes text whether its cell holds a Currency or a string.
PozycjaDokumentu gridLine(const UnbGrid &s, int l)
{
    const auto kwota = [&s, l](int c) { return s.Amount(c, l).value_or(Currency()); };
    PozycjaDokumentu p;
    p.NAZWA = s.Cell(0, l).toString();
    p.INDEKS = s.Cell(1, l).toString();
    p.ILOSC = kwota(2);
    p.JM = s.Cell(3, l).toString();
    p.CENA_N = kwota(4);
    p.VAT_STAWKA = s.Cell(5, l).metaType() == QMetaType::fromType<Currency>()
                       ? platform::text::formatShortest(s.Cell(5, l).value<Currency>())
                       : s.Cell(5, l).toString();
    p.CENA_B = kwota(6);
    p.W_CENA_N = kwota(7);
    p.W_VAT_WARTOSC = kwota(8);
    p.W_CENA_B = kwota(9);
    return p;
}

// The order has to mirror gridLine. Amounts go in as Currency values, the rate as text.
QVariantList gridCells(const PozycjaDokumentu &p)
{
    return {p.NAZWA,
            p.INDEKS,
            QVariant::fromValue(p.ILOSC),
            p.JM,
            QVariant::fromValue(p.CENA_N),
            p.VAT_STAWKA,
            QVariant::fromValue(p.CENA_B),
            QVariant::fromValue(p.W_CENA_N),
            QVariant::fromValue(p.W_VAT_WARTOSC),
            QVariant::fromValue(p.W_CENA_B)};
}

bool pickGoods(UnbGrid *grid, qint32 id, const std::function<void(const platform::db::RecordSet &)> &more)
{
    cDatabaseServer *serwer = g().SerwerBazy;
    if (!serwer)
        return false;
    try {
        platform::db::RecordSet rs = serwer->GetTowar(id);
        // Tested before ToLineForGoods, so an unknown id does not move the grid to another line.
        if (rs.eof())
            return false;
        // a stored line keeps its goods: the goods chosen go to a line of their own
        grid->ToLineForGoods();
        const auto tekst = [&rs](const char *pole) { return rs.getString(QString::fromLatin1(pole)); };
        // A null price gives an empty text, not 0.
        const auto kwota = [&rs](const char *pole) {
            return rs.isNull(QString::fromLatin1(pole))
                       ? QString()
                       : platform::text::formatShortest(rs.getCurrency(QString::fromLatin1(pole)));
        };
        grid->ColSet(0, tekst("NAZWA"));
        grid->ColSet(1, tekst("INDEKS"));
        grid->ColSet(2, u"0"_s);
        grid->ColSet(3, tekst("JM"));
        grid->ColSet(4, kwota("CENA_ZAKUPU_N"));
        grid->ColSet(5, tekst("VAT_Z"));
        grid->ColSet(6, kwota("CENA_ZAKUPU_B"));
        if (more)
            more(rs);
    } catch (const std::exception &) {
        // a goods row that cannot be read leaves the line as it was
    }
    // Reached after a read error as well, so the result is then true and the focus still moves to
    // the quantity.
    grid->activateWindow();
    grid->setFocus();
    grid->SetCOl(2); // the clerk types the quantity next
    return true;
}

// The result tells only whether prices were recomputed: an edited name or code gives false, even
// when pick has filled the line.
bool afterGridEdit(UnbGrid *grid, int column, int &direction, const std::function<void(qint32)> &pick)
{
    cDatabaseServer *serwer = g().SerwerBazy;
    if (column == 0) {
        // The codes of that name become the list of the code column.
        QStringList indeksy;
        // Grouping lists each code once, though several goods may share it; the code is value 1 of
        // a row, after the id. Without a server the list is emptied.
        if (serwer)
            for (const QVariantList &w : serwer->GetTablica(
                     u"SELECT MIN(id), indeks FROM towary WHERE nazwa=? GROUP BY indeks ORDER BY indeks"_s,
                     {grid->ColGet(0)}))
                indeksy << w.value(1).toString();
        grid->LoadSlownik(1, indeksy);
        return false;
    }
    if (column == 1) {
        if (serwer) {
            // MIN without grouping returns one row even for an unknown code, with a null in it, so
            // the null test is what stops pick. Of several goods with one code the lowest id is
            // taken.
            const Tablica t = serwer->GetTablica(u"SELECT MIN(id) FROM towary WHERE indeks=?"_s, {grid->ColGet(1)});
            if (!t.isEmpty() && !t[0].value(0).isNull() && t[0].value(0).isValid())
                pick(t[0].value(0).toInt());
        }
        return false;
    }
    if (column != 2 && column != 4 && column != 5 && column != 6)
        return false;
    direction = KierunekPoEdycji(direction, column, g().CenyOdNetto);
    const int linia = grid->CurrentLine();
    if (linia < 0 || linia >= grid->Rows())
        return false;
    PozycjaDokumentu p = gridLine(*grid, linia);
    PrzeliczLinie(p, direction);
    showPrices(grid, p);
    return true;
}

// Writes to the current line, so p has to come from that line. Quantity, unit and rate are left
// alone.
void showPrices(UnbGrid *grid, const PozycjaDokumentu &p)
{
    const std::pair<int, Currency> komorki[] = {
        {4, p.CENA_N}, {6, p.CENA_B}, {7, p.W_CENA_N}, {8, p.W_VAT_WARTOSC}, {9, p.W_CENA_B}};
    for (const auto &[k, v] : komorki)
        grid->ColSet(k, platform::text::formatShortest(v));
}

std::optional<KosztWydaniaZPartii> showIssueCost(UnbGrid *grid, qint32 magazyn,
                                                 const QHash<QString, std::vector<cDatabaseServer::Pobranie>> &zapisane)
{
    const int linia = grid->CurrentLine();
    if (!g().BazaDanych || linia < 0 || linia >= grid->Rows())
        return std::nullopt;
    QList<PozycjaDokumentu> linie;
    for (int l = 0; l <= linia; ++l)
        linie.append(gridLine(*grid, l));
    PozycjaDokumentu p = linie.constLast();
    const std::optional<KosztWydaniaZPartii> koszt =
        KosztWydaniaLinii(*g().BazaDanych, linie, linia, magazyn > 0 ? magazyn : g().BiezacyMagazyn, g().TrybMagazynu,
                          zapisane);
    // Without a cost the prices already in the line stay as they are and the caller gets an empty
    // result.
    if (koszt) {
        WycenaWydania(p, koszt->nettoDokladnie, koszt->bruttoDokladnie);
        showPrices(grid, p);
    }
    return koszt;
}

} // namespace magazyn::magazynowe
