/*
 * Translates between ids and names in three small dictionaries and fills list controls from them.
 * The Slownik value picks the table through NazwaTabeli, so the table name in the SQL comes from
 * the code and only ids and names are bound. FillNazwy works through Listy, whose helpers find out
 * at run time whether the widget is a combo box or a list box, so callers need not care which one
 * they hold.
 */
#include "kasa/core/basDatabase.h"

#include "platform/db/Database.h"

#include <QComboBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace kasa::basDatabase {

QString NazwaTabeli(Slownik slownik)
{
    switch (slownik) {
    case Slownik::Kasy: return u"KASY"_s;
    case Slownik::Operacja: return u"OPERACJA"_s;
    case Slownik::Tresc: return u"TRESC"_s;
    }
    return {};
}

QString TrescSlipuSql(const QString &alias)
{
    // The inner SELECT puts the lines in ID order before GROUP_CONCAT joins them, and drops empty
    // ones: "A", "" and "B" give "A; B". `alias` goes into the text as it is and must not be "l",
    // which the inner query uses for its own table.
    return u"(SELECT GROUP_CONCAT(t.TRESC, '; ') FROM (SELECT l.TRESC FROM KPKW_LISTA l "
           "WHERE l.KPKW_ID = %1.ID AND COALESCE(l.TRESC, '') <> '' ORDER BY l.ID) t)"_s.arg(alias);
}

QString NazwaWgId(platform::db::Database &db, qint32 id, Slownik slownik)
{
    // The id 0 stands for no choice, matching what IdWgNazwy returns when it finds nothing, so no
    // query is made.
    if (id == 0)
        return {};
    auto rs = db.query(u"SELECT NAZWA FROM %1 WHERE ID = ?"_s.arg(NazwaTabeli(slownik)), {id});
    return rs.eof() ? QString() : rs.getString(0);
}

qint32 IdWgNazwy(platform::db::Database &db, const QString &nazwa, Slownik slownik)
{
    if (nazwa.trimmed().isEmpty())
        return 0;
    // Names may repeat; the lowest rowid makes the answer the same each time.
    auto rs =
        db.query(u"SELECT ID FROM %1 WHERE NAZWA = ? ORDER BY rowid LIMIT 1"_s.arg(NazwaTabeli(slownik)), {nazwa});
    return rs.eof() ? 0 : rs.getLong(0);
}

void FillNazwy(platform::db::Database &db, Slownik slownik, QWidget *lista, bool bezWyboru, bool bezSortowania)
{
    const QString order = bezSortowania ? u" ORDER BY rowid"_s : u" ORDER BY NAZWA"_s;
    auto rs = db.query(u"SELECT NAZWA FROM "_s + NazwaTabeli(slownik) + order);
    Listy::Wyczysc(lista);
    for (; !rs.eof(); rs.next())
        Listy::Dodaj(lista, rs.getString(0));
    // The count is checked because an empty list has no position 0 to select.
    if (!bezWyboru && Listy::Ilosc(lista) > 0)
        Listy::Wybierz(lista, 0);
}

namespace Listy {

void Wyczysc(QWidget *lista)
{
    // A widget of neither type is left alone without an error, here and in the other helpers;
    // Ilosc then answers 0 and Wybrana -1.
    if (auto *c = qobject_cast<QComboBox *>(lista))
        c->clear();
    else if (auto *l = qobject_cast<QListWidget *>(lista))
        l->clear();
}

void Dodaj(QWidget *lista, const QString &tekst)
{
    if (auto *c = qobject_cast<QComboBox *>(lista))
        c->addItem(tekst);
    else if (auto *l = qobject_cast<QListWidget *>(lista))
        l->addItem(tekst);
}

int Ilosc(const QWidget *lista)
{
    if (const auto *c = qobject_cast<const QComboBox *>(lista))
        return c->count();
    if (const auto *l = qobject_cast<const QListWidget *>(lista))
        return l->count();
    return 0;
}

void Wybierz(QWidget *lista, int pozycja)
{
    if (auto *c = qobject_cast<QComboBox *>(lista))
        c->setCurrentIndex(pozycja);
    else if (auto *l = qobject_cast<QListWidget *>(lista))
        l->setCurrentRow(pozycja);
}

int Wybrana(const QWidget *lista)
{
    if (const auto *c = qobject_cast<const QComboBox *>(lista))
        return c->currentIndex();
    if (const auto *l = qobject_cast<const QListWidget *>(lista))
        return l->currentRow();
    // The same value both controls give when nothing is selected.
    return -1;
}

void Zmien(QWidget *lista, int pozycja, const QString &tekst)
{
    // item() returns null for a position outside the list box, hence the check before setText; the
    // combo box ignores such a position by itself.
    if (auto *c = qobject_cast<QComboBox *>(lista))
        c->setItemText(pozycja, tekst);
    else if (auto *l = qobject_cast<QListWidget *>(lista); l && l->item(pozycja))
        l->item(pozycja)->setText(tekst);
}

} // namespace Listy

} // namespace kasa::basDatabase
