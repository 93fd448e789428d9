/*
 * Stores names end to end in one byte array, with the end offset and the ID of each in two
 * parallel lists. The model wraps such a list and announces resets and removals to its views.
 */
#include "common/lists/ListaNazw.h"

namespace common {

void ListaNazw::dodaj(qint32 id, QByteArrayView nazwaUtf8)
{
    m_tekst.append(nazwaUtf8);
    // Offsets count bytes, not characters: "Ala" and then "Żuk" give the ends 3 and 7.
    m_koniec.append(m_tekst.size());
    m_id.append(id);
}

void ListaNazw::rezerwuj(const ListaNazw &jak)
{
    m_tekst.reserve(jak.m_tekst.size());
    m_koniec.reserve(jak.size());
    m_id.reserve(jak.size());
}

QString ListaNazw::nazwa(qsizetype i) const
{
    if (i < 0 || i >= m_koniec.size())
        return {};
    const qsizetype poczatek = i ? m_koniec[i - 1] : 0;
    return QString::fromUtf8(m_tekst.constData() + poczatek, m_koniec[i] - poczatek);
}

void ListaNazw::usun(qsizetype i)
{
    if (i < 0 || i >= m_koniec.size())
        return;
    const qsizetype poczatek = i ? m_koniec[i - 1] : 0, dlugosc = m_koniec[i] - poczatek;
    m_tekst.remove(poczatek, dlugosc);
    // Later names moved forward by the removed bytes: with ends 3, 7, 9, removing row 1 leaves 3,
    // 5.
    for (qsizetype j = i + 1; j < m_koniec.size(); ++j)
        m_koniec[j] -= dlugosc;
    m_koniec.removeAt(i);
    m_id.removeAt(i);
}

void ListaNazwModel::ustaw(ListaNazw lista)
{
    beginResetModel();
    m_lista = std::move(lista);
    endResetModel();
}

void ListaNazwModel::usun(int row)
{
    if (row < 0 || row >= m_lista.size())
        return;
    // Qt needs the range announced before the row goes, hence the check of the row first.
    beginRemoveRows({}, row, row);
    m_lista.usun(row);
    endRemoveRows();
}

int ListaNazwModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lista.size());
}

QVariant ListaNazwModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_lista.nazwa(index.row());
}

} // namespace common
