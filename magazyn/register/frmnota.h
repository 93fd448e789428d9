#pragma once
// The correction note: a two-step window that enters a note (to one of our sales documents or
// to a document not in the database), or shows and prints a stored one. The work is in
// CorrectionNote; this window only wires.

#include "magazyn/register/CorrectionNote.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace magazyn {

class frmnota : public QWidget {
    Q_OBJECT
public:
    explicit frmnota(QWidget *parent = nullptr);

    // The one note window, opened beside `wlasciciel` (made when there is none); `nowe` makes a
    // fresh window in place of an open one.
    static frmnota *Otworz(QWidget *wlasciciel, bool nowe = false);

    void PokazDokument(qint32 id);
    void PokazDokumentKor(qint32 id);
    void Tryb(int jaki);

    int TrybOkna = 0;
    int Krok = 1;
    qint32 DokKorId = 0;
    qint32 IdNoty = 0;
    bool Wczytywanie = false;

    QPushButton *cmdpomoc, *cmdanuluj, *cmdwstecz, *cmddalej, *cmdkoniec;
    std::array<QWidget *, 2> kartka{};
    QLabel *lblrodzaj, *lblnr_klienta;
    QCheckBox *chkrodzaj, *chknip_tmp;
    QLineEdit *txtNumer, *txtdata, *txtklient_nazwa, *txtklient_ulica, *txtklient_kod, *txtklient_miasto,
        *txtklient_nip, *txtregon, *txtdok_kor_nazwa, *txtdok_kor_data, *txtdok_kor_data_transakcji;
    QComboBox *lstrodzaj;
    QPlainTextEdit *txttresc_do_skorygowania, *txttresc_prawidlowa;

    // The note as the fields hold it.
    CorrectionNote nota() const;

private:
    void PokazKrok(int stary, int nowy);
    void rodzajZmieniony();
    void numerOpuszczony();
    void koniec();
    void pokaz(const CorrectionNote &n);
};

} // namespace magazyn
