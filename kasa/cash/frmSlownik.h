#pragma once
// "Słownik": the line texts, the operations and the desks' names with one set of controls,
// each entry acted on by the id of its list row. Desks are only renamed.

#include "common/procedures/basForm.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kasa {

class frmSlownik : public common::Forma {
    Q_OBJECT
public:
    explicit frmSlownik(QWidget *parent = nullptr);

    // "tresc", "operacja" or "kasy".
    void Tryb(const QString &co);
    void BlokujPola(bool zablokuj);
    void cmdnowy_Click();
    void cmdzmien_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    void cmdusun_Click();
    qint32 IdBiezacego() const;

    QListWidget *lista;
    QGroupBox *Frame1;
    QLineEdit *txtnazwa;
    QPushButton *cmdnowy, *cmdzmien, *cmdusun, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

private:
    // Reads the entries again; the entry `biezacy` (by id, else by its name `nazwa`) stays the
    // current row, the first one without it.
    void Wypelnij(qint32 biezacy = 0, const QString &nazwa = {});
    void PokazElement();

    QString m_co;
    QList<qint32> m_id;
    int m_trybEdycji = 0;
};

} // namespace kasa
