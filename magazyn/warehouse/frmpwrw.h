#pragma once
// The internal receipt and issue editor: wires the controls to the document of PwRw.h.

#include "common/lists/PickCallback.h"
#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/dbservice/Dokumenty.h"
#include "platform/db/Database.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace magazyn {

class UnbGrid;

class frmpwrw : public QWidget, public common::WybieraTowar {
    Q_OBJECT
public:
    explicit frmpwrw(QWidget *parent = nullptr);

    // 0 entry, 1 browse, 2 change.
    void Tryb(int jaki);
    void PokazDokument(qint32 ktory);
    bool WybranoTowar(qint32 id) override;

    void lstdokument_Click();
    void cmdkoniec_Click();
    void txtNumer_LostFocus();
    void txtdata_dokumentu_LostFocus();
    // The date box's date; invalid while it holds none.
    QDate dataDokumentu() const;
    void UnbGridtowary_AfterColUpdate(int kolumna);

    int tryb() const { return m_tryb; }
    qint32 idDokumentu() const { return m_id; }
    // The document's lines as the grid holds them.
    QList<PozycjaDokumentu> Linie() const;

    // The print entry (tests record it).
    std::function<bool(const QString &, const QVariant &)> drukuj;

    QComboBox *lstdokument = nullptr;
    QLineEdit *txtNumer = nullptr;
    QLabel *txtnumer_rozszerzenie = nullptr;
    QLineEdit *txtOpisDok = nullptr;
    QLineEdit *txtdata_dokumentu = nullptr;
    QComboBox *lstrodzaj = nullptr;
    UnbGrid *UnbGridtowary = nullptr;
    QLabel *txtnetto_razem = nullptr;
    QPushButton *cmdpomoc = nullptr;
    QPushButton *cmdanuluj = nullptr;
    QPushButton *cmdkoniec = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override; // F2 the goods list, F10 issue, Escape Anuluj
    void closeEvent(QCloseEvent *event) override;

private:
    void UstawKolumny();
    bool ZapiszDokument();
    void NowyDokument();
    void pokazSume();
    void otworzListe();

    int m_tryb = 0;
    qint32 m_id = 0;
    std::optional<platform::db::FieldValues> m_naglowek; // the shown document's header as read
    int m_kierunek = 0;
    qint32 m_numerMin = 0;
    UnbGridStore::Table m_zapisane; // the lines as last loaded, stored or cleared
};

} // namespace magazyn
