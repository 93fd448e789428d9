#pragma once
// "Kontrahenci": the counterparty dictionary of kasa and przelewy. The list of names on the left
// (one row always chosen while it has any), the frame of the chosen one's data beside it, the
// buttons "&Wybierz", the program's own ones, "Nowy", "Zmień", "Usuń", "OK", "Anuluj", "Pomoc"
// and "Koniec", with the browse and edit states, the keys (Enter to the next field, F10 for OK,
// Esc for Anuluj), the postal-code box that takes only digits and "-", the choice handed to the
// window that asked and the close request that only hides the window unless the program is
// unloading it. A program gives its table's columns as the data fields after "Miasto:", reads
// the list and one counterparty, stores and deletes, and lays the parts out.

#include "common/lists/ListaNazw.h"
#include "common/lists/PickCallback.h"
#include "common/procedures/basForm.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QCloseEvent;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QListView;
class QPushButton;

namespace common {

class OknoKontrahentow : public Forma {
    Q_OBJECT
public:
    // A data field: its object name, its length (its column's) and caption; a required one is
    // refused empty by OK.
    struct Pole {
        const char *nazwa;
        int dlugosc;
        QString etykieta;
        bool wymagane = false;
    };
    // A button of the program's own, after "&Wybierz"; open in the browse state.
    struct Przycisk {
        const char *nazwa;
        QString napis;
        std::function<void()> akcja;
    };
    struct Opis {
        bool *odswiez;      // the program's mark that the list is to be read again
        const char *ramka;  // the data frame's object name
        int dlugoscMiasta;  // "Miasto:"'s length
        QList<Pole> dalsze; // the fields after "Miasto:"
        QList<Przycisk> wlasne = {};
        bool dlugaLista = false;       // a list of many rows: a list view over ListaNazwModel; else a QListWidget
        bool wybierzF4 = false;        // "&Wybierz   (F4)", and F4 picks; else "&Wybierz"
        bool kodPrzyWyjsciu = false;   // the postal code is checked when left in the edit state
        bool zamknijPoWyborze = false; // a counterparty handed over hides the dictionary
    };
    // The program's constructor fills the list (FillLista) once it can read it.
    explicit OknoKontrahentow(Opis opis, QWidget *parent = nullptr);

    QLineEdit *txtnazwa, *txtnazwa1, *txtulica, *txtkod, *txtmiasto;
    QPushButton *cmdwybierz, *cmdnowy, *cmdzmien, *cmdusun, *cmdok, *cmdanuluj, *cmdpomoc, *cmdkoniec;

    // The list read again: the row chosen before stays chosen (else the first), its data shown.
    void FillLista();
    // Browse (true) or edit state.
    void BlokujPola(bool zablokuj);
    // The rows' IDs in list order, and the chosen row's (0 for none).
    const QList<qint32> &IdKontrahentow() const;
    qint32 WybranyId() const;

    // Hands the chosen counterparty to the window that asked; a beep when it cannot be taken.
    void cmdwybierz_Click();
    void cmdnowy_Click();
    void cmdzmien_Click();
    Q_INVOKABLE void cmdok_Click();
    void cmdanuluj_Click();
    void cmdusun_Click();
    // Help at the dictionary's topic.
    void cmdpomoc_Click();
    // Hides the window; it stays loaded.
    void cmdkoniec_Click();

protected:
    // The parts for the program's layout.
    QListView *lista() const { return m_lista; }
    QGroupBox *ramka() const { return m_ramka; }
    QGridLayout *siatkaDanych() const { return m_siatka; }
    // The data fields in their order (name, name continued, street, postal code, town, then
    // Opis::dalsze), their captions, and those of Opis::dalsze.
    const QList<QLineEdit *> &pola() const { return m_pola; }
    const QStringList &etykiety() const { return m_etykiety; }
    QList<QLineEdit *> dalszePola() const { return m_pola.mid(5); }
    QList<QPushButton *> wlasnePrzyciski() const { return m_wlasne; }
    // Makes the row chosen (the last when beyond), when the list has any.
    void UstawBiezacy(int wiersz);
    // Without the right to change the dictionary: the window only chooses.
    void TylkoWybor(bool tylko);
    // The list read again when the program marked it so.
    void OdswiezZalegla();
    // A refused save or deletion: the text in a box, the field (if any) selected.
    static void Odmowa(const QString &tekst, QLineEdit *pole = nullptr);

    // Adds the rows in name order to `lista` (empty, with room for the rows shown before).
    virtual void wczytajListe(ListaNazw &lista) = 0;
    // The texts of counterparty `id` for the fields, in their order (the program keeps what it
    // read, for the change); none when it is not stored. Throws when it cannot be read.
    virtual std::optional<QStringList> wczytaj(qint32 id) = 0;
    // Stores the fields as a new counterparty (no `id`) or over `id`; false when refused or failed
    // (the program said why).
    virtual bool zapisz(std::optional<qint32> id) = 0;
    enum class Usuniecie { Usuniety, Odmowa, Blad };
    // Deletes `id`; a refusal or failure is said by the program.
    virtual Usuniecie usun(qint32 id) = 0;
    // The caller the choice goes to; null when none asked (the menu opened the dictionary).
    virtual KontrahentCaller *celWyboru() = 0;
    // True while the program unloads the window for real (a new company, an import).
    virtual bool Zamykanie() const = 0;
    void closeEvent(QCloseEvent *event) override;

private:
    void pokazDane();
    int wybranyWiersz() const; // -1 for none
    const ListaNazw &wiersze() const;
    void pokazListe(ListaNazw lista);
    void usunWiersz(int wiersz);
    void czyscPola();
    void ustawPrawa();

    Opis m_opis;
    QListView *m_lista;
    ListaNazwModel *m_model = nullptr; // of a long list
    ListaNazw m_wiersze;               // of a QListWidget
    QGroupBox *m_ramka;
    QGridLayout *m_siatka;
    QList<QLineEdit *> m_pola;
    QStringList m_etykiety;
    QList<QWidget *> m_wymagane;
    QList<QPushButton *> m_wlasne;
    int m_tryb = 0; // 1 new, 2 change
    bool m_tylkoWybor = false;
};

} // namespace common
