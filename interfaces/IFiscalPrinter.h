#pragma once
// Fiscal printer driver: the calls of one fiscal transaction, in the order a receipt makes them
// (connect on a port, status with the PTU rates, text conversion, header, sale lines, closing
// with payment and footer, disconnect), and a cancel of an open transaction.
//
// Texts cross as bytes of the Mazovia code page (DfWin2Maz makes them from Windows-1250),
// amounts as whole grosze in 32 bits. Every call returns a result: 0 when the printer refused
// or the call failed, any other value when it was done.

#include <QByteArray>
#include <QtGlobal>
#include <array>

class IFiscalPrinter {
public:
    // The PTU rate table: slots 1..7 in hundredths of a percent (2300 for 23 %); a slot that
    // holds no rate reports NoRate.
    using PtuRates = std::array<qint32, 7>;
    static constexpr qint32 NoRate = -1;

    struct Status {
        PtuRates ptu{};
    };

    virtual ~IFiscalPrinter() = default;

    // Opens the printer on serial port `port` (1 for the first); 0 when the port did not open.
    virtual qint32 DfConnect(quint8 port) = 0;
    // Asks the printer for its status, the PTU table among it.
    virtual qint32 DfFStRqDecode(Status &status) = 0;
    // Converts a Windows-1250 text to Mazovia; a character Mazovia lacks becomes "?".
    virtual qint32 DfWin2Maz(const QByteArray &win1250, QByteArray &mazovia) = 0;
    // Opens the transaction: a mode byte, the number of the last header line in use (0..3) and
    // the three header lines.
    virtual qint32 DfTrsHdr(quint8 mode, quint8 lineCount, const QByteArray &line1, const QByteArray &line2,
                            const QByteArray &line3) = 0;
    // One sale line: its number (1 for the first), name, quantity text, PTU letter as its
    // character code, unit price and value in grosze.
    virtual qint32 DfTrsLnSmp(quint8 number, const QByteArray &name, const QByteArray &quantity, quint8 ptu,
                              qint32 price, qint32 value) = 0;
    // Closes the transaction: a mode byte, the number of the last footer line in use (0..3), an
    // option byte, the payment code, the three footer lines, the amount paid and the total.
    virtual qint32 DfTrsExitOkExt(quint8 mode, quint8 lineCount, quint8 option, const QByteArray &code,
                                  const QByteArray &footer1, const QByteArray &footer2, const QByteArray &footer3,
                                  qint32 paid, qint32 total) = 0;
    // Cancels the open transaction: none of it becomes a receipt.
    virtual qint32 DfTrsCancel() = 0;
    // Closes the port.
    virtual qint32 DfDisconnect() = 0;
};
