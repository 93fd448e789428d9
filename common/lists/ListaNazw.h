#pragma once
// A long list of names with their IDs (a dictionary's rows in name order), kept compact: the
// names as one UTF-8 text, each made a QString only when it is shown. Filling it costs little
// more than reading the rows; its model shows it in a list view.

#include <QAbstractListModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace common {

class ListaNazw {
public:
    void dodaj(qint32 id, QByteArrayView nazwaUtf8);
    // Room for as many rows and names as `jak` holds, taken at once: a list read again is about
    // as long as before, and grows row by row only past that.
    void rezerwuj(const ListaNazw &jak);
    qsizetype size() const { return m_id.size(); }
    qint32 id(qsizetype i) const { return m_id.value(i); }
    const QList<qint32> &ids() const { return m_id; }
    QString nazwa(qsizetype i) const;
    // The row of that ID, -1 for none.
    qsizetype indexOf(qint32 id) const { return m_id.indexOf(id); }
    void usun(qsizetype i);

private:
    QByteArray m_tekst;
    QList<qsizetype> m_koniec; // end of each name in m_tekst
    QList<qint32> m_id;
};

class ListaNazwModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void ustaw(ListaNazw lista);
    void usun(int row);
    const ListaNazw &lista() const { return m_lista; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    ListaNazw m_lista;
};

} // namespace common
