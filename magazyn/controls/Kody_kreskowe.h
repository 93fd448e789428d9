#pragma once
// "BAR CODE configurator": learns the control keys of the user's barcode reader from one
// sample scan and the code's characters typed by hand, puts them into the program's
// control-code list at once and writes them to BARCODE.ini on request.

#include <QList>
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace magazyn {

class Kody_kreskowe : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds BARCODE.ini.
    explicit Kody_kreskowe(const QString &programFolder, QWidget *parent = nullptr);
    ~Kody_kreskowe() override;

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Labels[14] = {}; // Label2 .. Label13 at their numbers
    QFrame *Line[5] = {};    // Line1 .. Line4 at their numbers
    QTimer *Timer1 = nullptr;

    // Key codes of the sample scan.
    const QList<int> &KodyOdczytane() const { return m_read; }
    // The comparison step: `reczny` is the code typed by hand.
    void porownaj_kody(const QString &reczny);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Command1_Click();
    void Timer1_Timer();
    void setReading(bool on);
    void place(QWidget *w, int left, int top, int width, int height);

    QString m_folder;
    QList<int> m_read;
    bool m_reading = false;
    bool m_tooLong = false;
    const QEvent *m_lastEvent = nullptr; // the key event seen last, and where
    QPointer<QWidget> m_lastTarget;
    bool FazaPrzesuwania = false;
    int m_heightTwips = 0;
    int m_buttonTopTwips = 1560;
    int m_frameBottomTwips = 2160;
};

} // namespace magazyn
