#pragma once
// The fiscal printer driver of the suite: no serial port and no device. It keeps a journal of
// every connect, header, line, closing, cancel and disconnect with all their arguments, in
// memory and appended to a file, and behaves as a printer would: a port opens only when its
// settings list it, the rates are its own PTU table, calls out of order are refused, the receipt
// is worked out from its lines (a line whose value is not its price times its quantity, to the
// grosz, and a closing whose total is not the sum of the lines are refused), and its settings can
// make it refuse given calls or be missing altogether.

#include "interfaces/IFiscalPrinter.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>

namespace components::fiscal {

// The driver's settings: section [Driver] of drukarka_fiskalna.ini in the suite folder.
//   Missing=1                 the driver cannot be loaded
//   Ports=1,2                 the ports that open (default 1)
//   PTU=2300,800,500,0        rates of slots 1..7 in hundredths of a percent; a slot not
//                             listed, or listed empty, holds no rate (default as shown)
//   Refuse=DfConnect:1,DfTrsLnSmp
//                             calls refused: a call name alone refuses every such call, with
//                             ":n" only the n-th such call since the driver was loaded
struct DriverSettings {
    struct Refusal {
        QString call;
        int occurrence = 0; // 0: every call
    };

    bool missing = false;
    QList<int> ports{1};
    IFiscalPrinter::PtuRates ptu{
        2300, 800, 500, 0, IFiscalPrinter::NoRate, IFiscalPrinter::NoRate, IFiscalPrinter::NoRate};
    QList<Refusal> refusals;

    // The settings of an INI file; a missing file, section or key keeps the default, and an
    // entry that is not a number is passed over.
    static DriverSettings read(const QString &iniFile);
};

// One call as the journal keeps it.
struct JournalEntry {
    QString call;
    // In the call's order: texts as the bytes sent (QByteArray), the PTU letter as `char`,
    // other numbers as qint64.
    QList<std::pair<QString, QVariant>> args;
    qint32 result = 0;

    // The argument `name`; invalid when the call has none of that name.
    QVariant arg(const QString &name) const;
    // The journal file's line: the call, each argument (a text as its bytes in hex and decoded
    // from Mazovia in quotes, the PTU letter as its code and character), "->" and the result.
    QString toLine() const;
};

class JournalDriver final : public IFiscalPrinter {
public:
    JournalDriver(DriverSettings settings, QString journalFile);

    qint32 DfConnect(quint8 port) override;
    qint32 DfFStRqDecode(Status &status) override;
    qint32 DfWin2Maz(const QByteArray &win1250, QByteArray &mazovia) override;
    qint32 DfTrsHdr(quint8 mode, quint8 lineCount, const QByteArray &line1, const QByteArray &line2,
                    const QByteArray &line3) override;
    qint32 DfTrsLnSmp(quint8 number, const QByteArray &name, const QByteArray &quantity, quint8 ptu, qint32 price,
                      qint32 value) override;
    qint32 DfTrsExitOkExt(quint8 mode, quint8 lineCount, quint8 option, const QByteArray &code,
                          const QByteArray &footer1, const QByteArray &footer2, const QByteArray &footer3,
                          qint32 paid, qint32 total) override;
    qint32 DfTrsCancel() override;
    qint32 DfDisconnect() override;

    // The journal since the driver was loaded, oldest first.
    const QList<JournalEntry> &journal() const { return m_journal; }

private:
    // Counts the call and tells whether the settings refuse it.
    bool refused(const QString &call);
    // Journals the call with its result: 0 when `allowed` is false, the call is refused or the
    // journal file cannot be written; 1 otherwise.
    qint32 record(JournalEntry entry, bool allowed);

    DriverSettings m_settings;
    QFile m_file;
    QList<JournalEntry> m_journal;
    QHash<QString, int> m_calls;
    bool m_connected = false;
    bool m_open = false; // a transaction is open; the printer keeps it over a disconnect
    int m_lines = 0;     // sale lines of the open transaction
    qint64 m_total = 0;  // their values added, in grosze
};

// The driver's files in the suite folder.
QString settingsFile(const QString &suiteFolder);
QString journalFile(const QString &suiteFolder);

// Loads the driver of the suite folder with its settings; null when they say it is missing.
std::unique_ptr<JournalDriver> loadDriver(const QString &suiteFolder);

} // namespace components::fiscal
