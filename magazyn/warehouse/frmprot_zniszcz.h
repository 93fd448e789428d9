#pragma once
// The destruction protocol editor: a three-step wizard (date and kind, goods lines, the
// commission's texts) over the protocol of Protokol.h.

#include "common/lists/PickCallback.h"
#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/warehouse/Protokol.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace magazyn {

class UnbGrid;

class frmprot_zniszcz : public QWidget, public common::WybieraTowar {
    Q_OBJECT
public:
    explicit frmprot_zniszcz(QWidget *parent = nullptr);

    // 0 entry, 1 browse, 2 change.
    void Tryb(int jaki);
    void PokazDokument(qint32 ktory);
    bool WybranoTowar(qint32 id) override;

    void cmddalej_Click();
    void cmdwstecz_Click();
    void cmdkoniec_Click();
    void UnbGridtowary_AfterColUpdate(int kolumna);

    int tryb() const { return m_tryb; }
    int krok() const { return m_krok; }
    qint32 idDokumentu() const { return m_id; }
    // The protocol as the window holds it.
    protokol::Protokol Dane() const;

    // The print entry (tests record it).
    std::function<bool(const QString &, const QVariant &)> drukuj;

    QWidget *kartka[3] = {};
    QLineEdit *txtdata_dokumentu = nullptr;
    QComboBox *lsttyp = nullptr;
    UnbGrid *UnbGridtowary = nullptr;
    QLabel *txtnetto_razem = nullptr;
    QLineEdit *txtw_obecnosci = nullptr;
    QPlainTextEdit *txtprzyczyny = nullptr;
    QLineEdit *txtusunieto_przez = nullptr;
    QPlainTextEdit *txtwnioski_komisji = nullptr;
    QPlainTextEdit *txtuzasadnienie = nullptr;
    QPlainTextEdit *txtopinia_ksiegowego = nullptr;
    QPlainTextEdit *txtdecyzja_wlasciciela = nullptr;
    QPushButton *cmdpomoc = nullptr;
    QPushButton *cmdanuluj = nullptr;
    QPushButton *cmdwstecz = nullptr;
    QPushButton *cmddalej = nullptr;
    QPushButton *cmdkoniec = nullptr;

protected:
    // Enter the next field, F2 the goods list, F10 finishing, on any step.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape no control took (a cell being typed takes its own): Anuluj.
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void UstawKolumny();
    void PokazKrok(int z, int na);
    bool SprawdzPozycje() const;
    void pokazSume();
    // "Protokół zniszczenia - <step> z 3   [<mode>]"
    void pokazTytul();
    void otworzListe();

    int m_tryb = 0;
    int m_krok = 1;
    qint32 m_id = 0;
    std::optional<platform::db::FieldValues> m_naglowek; // the shown protocol's header as read
    int m_kierunek = 0;
    UnbGridStore::Table m_zapisane; // the lines as last loaded or stored
};

} // namespace magazyn
