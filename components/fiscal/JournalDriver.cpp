/*
 * Answers a fiscal printer driver's calls from settings and its own bookkeeping, with 1 for
 * success and 0 for refusal. The ini file sets the accepted ports, the rates and the calls to
 * refuse. Calls that act on the printer go through record(), which decides the result, writes a
 * line to the log file and keeps the entry in memory. A receipt needs a connection, then a header,
 * lines numbered in order, and a close with the matching total, or a cancel; this state changes
 * only when a call succeeds.
 */
#include "components/fiscal/JournalDriver.h"

#include "platform/settings/PrivateProfile.h"
#include "platform/text/CodePage.h"
#include "platform/text/Currency.h"

#include <QDateTime>
#include <QDir>
#include <optional>

using namespace Qt::StringLiterals;
using platform::text::CodePage;

namespace components::fiscal {

namespace {

const QString Section = u"Driver"_s;

// The views point into list, which must outlive them. Empty entries are kept, so "23,,5" gives
// three and positions stay true; an empty text gives one empty entry.
QList<QStringView> entries(const QString &list)
{
    QList<QStringView> out;
    for (QStringView part : QStringView(list).split(u','))
        out.append(part.trimmed());
    return out;
}

QString textArg(const QByteArray &bytes)
{
    QString decoded = platform::text::decode(bytes, CodePage::Mazovia).text;
    // Backslashes are doubled first; otherwise the one put before a quote would be doubled as
    // well.
    decoded.replace(u"\\"_s, u"\\\\"_s).replace(u"\""_s, u"\\\""_s);
    // The bytes 41 22 come out as <41 22> "A\"", so the exact bytes can be read even where the
    // decoded text is unclear.
    return u'<' + QString::fromLatin1(bytes.toHex(' ').toUpper()) + u"> \""_s + decoded + u'"';
}

} // namespace

DriverSettings DriverSettings::read(const QString &iniFile)
{
    using platform::settings::GetPrivateProfileString;
    DriverSettings s;
    s.missing = GetPrivateProfileString(Section, u"Missing"_s, u"0"_s, iniFile).toInt() != 0;

    const QString ports = GetPrivateProfileString(Section, u"Ports"_s, u"1"_s, iniFile);
    // The text read above already falls back to "1", so the list is rebuilt from nothing; entries
    // that are not numbers are dropped.
    s.ports.clear();
    for (QStringView p : entries(ports)) {
        bool ok = false;
        const int port = p.toInt(&ok);
        if (ok)
            s.ports.append(port);
    }

    const QString ptu = GetPrivateProfileString(Section, u"PTU"_s, QString(), iniFile);
    // Without a PTU entry the default table stays. With one, all slots are emptied first, so a
    // short list does not mix with the defaults.
    if (!ptu.isEmpty()) {
        s.ptu.fill(IFiscalPrinter::NoRate);
        const QList<QStringView> rates = entries(ptu);
        // The position in the list is the slot: "23,,5" fills slots 0 and 2 and leaves slot 1 at
        // NoRate. Entries beyond the table are ignored.
        for (qsizetype i = 0; i < rates.size() && i < qsizetype(s.ptu.size()); ++i) {
            bool ok = false;
            const int rate = rates[i].toInt(&ok);
            if (ok)
                s.ptu[size_t(i)] = rate;
        }
    }

    // The views of the list point into this text.
    const QString refuse = GetPrivateProfileString(Section, u"Refuse"_s, QString(), iniFile);
    for (QStringView r : entries(refuse)) {
        if (r.isEmpty())
            continue;
        Refusal refusal;
        const qsizetype colon = r.indexOf(u':');
        // Without a colon the index is -1 and left() returns the whole entry, so the call's name
        // may stand alone.
        refusal.call = r.left(colon).trimmed().toString();
        if (colon >= 0) {
            bool ok = false;
            refusal.occurrence = r.mid(colon + 1).trimmed().toInt(&ok);
            // "DfConnect:0" is dropped, because refused() takes an occurrence of 0 to mean each
            // call of that name.
            if (!ok || refusal.occurrence < 1)
                continue;
        }
        s.refusals.append(refusal);
    }
    return s;
}

QVariant JournalEntry::arg(const QString &name) const
{
    for (const auto &[n, v] : args)
        if (n == name)
            return v;
    return {};
}

QString JournalEntry::toLine() const
{
    QString line = call;
    for (const auto &[name, value] : args) {
        line += u' ' + name + u'=';
        // The stored type picks the form: bytes as hex and text, a char as its code and sign (65
        // 'A'), the rest as a whole number. The cast to uchar keeps codes above 127 from turning
        // negative.
        if (value.typeId() == QMetaType::QByteArray)
            line += textArg(value.toByteArray());
        else if (value.typeId() == QMetaType::Char)
            line += QString::number(int(uchar(value.value<char>()))) + u" '"_s + QChar(uchar(value.value<char>()))
                + u'\'';
        else
            line += QString::number(value.toLongLong());
    }
    return line + u" -> "_s + QString::number(result);
}

JournalDriver::JournalDriver(DriverSettings settings, QString journalFile)
    : m_settings(std::move(settings)), m_file(std::move(journalFile))
{ }

bool JournalDriver::refused(const QString &call)
{
    // Counts every attempt, refused or not, so "DfTrsHdr:2" hits the second one. Asking twice for
    // a single call would shift the count.
    const int n = ++m_calls[call];
    for (const DriverSettings::Refusal &r : std::as_const(m_settings.refusals))
        if (r.call == call && (r.occurrence == 0 || r.occurrence == n))
            return true;
    return false;
}

qint32 JournalDriver::record(JournalEntry entry, bool allowed)
{
    // refused() comes first so that the attempt is counted even when allowed is false.
    entry.result = !refused(entry.call) && allowed ? 1 : 0;
    const QByteArray line =
        (QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s) + u' ' + entry.toLine() + u'\n')
            .toUtf8();
    // The file is opened at the first entry and stays open. A line that cannot be written in full
    // and flushed turns the call into a failure.
    if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        entry.result = 0;
    else if (m_file.write(line) != line.size() || !m_file.flush())
        entry.result = 0;
    const qint32 result = entry.result;
    m_journal.append(std::move(entry));
    return result;
}

qint32 JournalDriver::DfConnect(quint8 port)
{
    const qint32 r = record({u"DfConnect"_s, {{u"port"_s, qint64(port)}}}, m_settings.ports.contains(port));
    if (r)
        m_connected = true;
    return r;
}

qint32 JournalDriver::DfFStRqDecode(Status &status)
{
    // This call and DfWin2Maz count towards refusals but leave no line in the log.
    if (refused(u"DfFStRqDecode"_s) || !m_connected)
        return 0;
    status.ptu = m_settings.ptu;
    return 1;
}

qint32 JournalDriver::DfWin2Maz(const QByteArray &win1250, QByteArray &mazovia)
{
    if (refused(u"DfWin2Maz"_s))
        return 0;
    // The two code pages place Polish letters at different codes, so the text goes through
    // Unicode.
    mazovia =
        platform::text::encode(platform::text::decode(win1250, CodePage::Windows1250).text, CodePage::Mazovia)
            .bytes;
    return 1;
}

qint32 JournalDriver::DfTrsHdr(quint8 mode, quint8 lineCount, const QByteArray &line1, const QByteArray &line2,
                               const QByteArray &line3)
{
    const qint32 r = record({u"DfTrsHdr"_s,
                             {{u"mode"_s, qint64(mode)},
                              {u"lines"_s, qint64(lineCount)},
                              {u"line1"_s, line1},
                              {u"line2"_s, line2},
                              {u"line3"_s, line3}}},
                            m_connected && !m_open && lineCount <= 3);
    // The counters start afresh only with an accepted header; a refused one leaves an open receipt
    // as it was.
    if (r) {
        m_open = true;
        m_lines = 0;
        m_total = 0;
    }
    return r;
}

qint32 JournalDriver::DfTrsLnSmp(quint8 number, const QByteArray &name, const QByteArray &quantity, quint8 ptu,
                                 qint32 price, qint32 value)
{
    // The printer forms the line's value itself: the price times the quantity, to the grosz.
    const std::optional<Currency> q = Currency::parseDecimal(QString::fromLatin1(quantity));
    // Raw amounts have four decimals, hence the factor of 100. A price of 333 and a quantity of
    // 1.5 give 4.995, rounded to 5.00, so value must be 500. A quantity that cannot be parsed
    // refuses the line.
    const bool valueOfLine =
        q && (Currency::fromRaw(qint64(price) * 100) * *q).roundHalfAwayFromZero(2).raw() == qint64(value) * 100;
    const qint32 r = record({u"DfTrsLnSmp"_s,
                             {{u"number"_s, qint64(number)},
                              {u"name"_s, name},
                              {u"quantity"_s, quantity},
                              {u"ptu"_s, QVariant::fromValue(char(ptu))},
                              {u"price"_s, qint64(price)},
                              {u"value"_s, qint64(value)}}},
                            m_connected && m_open && number == m_lines + 1 && valueOfLine);
    // A refused line changes neither count nor total, so the same number can be sent again.
    if (r) {
        ++m_lines;
        m_total += value;
    }
    return r;
}

qint32 JournalDriver::DfTrsExitOkExt(quint8 mode, quint8 lineCount, quint8 option, const QByteArray &code,
                                     const QByteArray &footer1, const QByteArray &footer2,
                                     const QByteArray &footer3, qint32 paid, qint32 total)
{
    // At least one accepted line is needed, and total must equal the sum of their values. The
    // amount paid is logged but not checked.
    const qint32 r = record({u"DfTrsExitOkExt"_s,
                             {{u"mode"_s, qint64(mode)},
                              {u"lines"_s, qint64(lineCount)},
                              {u"option"_s, qint64(option)},
                              {u"code"_s, code},
                              {u"footer1"_s, footer1},
                              {u"footer2"_s, footer2},
                              {u"footer3"_s, footer3},
                              {u"paid"_s, qint64(paid)},
                              {u"total"_s, qint64(total)}}},
                            m_connected && m_open && m_lines > 0 && lineCount <= 3 && qint64(total) == m_total);
    if (r)
        m_open = false;
    return r;
}

qint32 JournalDriver::DfTrsCancel()
{
    // Works on a receipt without lines too, which cannot be closed the normal way. Its count and
    // total remain until the next header clears them.
    const qint32 r = record({u"DfTrsCancel"_s, {}}, m_connected && m_open);
    if (r)
        m_open = false;
    return r;
}

qint32 JournalDriver::DfDisconnect()
{
    // Allowed even without a connection, so it fails only through a set refusal or a log that
    // cannot be written.
    const qint32 r = record({u"DfDisconnect"_s, {}}, true);
    if (r)
        m_connected = false;
    return r;
}

QString settingsFile(const QString &suiteFolder) { return QDir(suiteFolder).filePath(u"drukarka_fiskalna.ini"_s); }

QString journalFile(const QString &suiteFolder) { return QDir(suiteFolder).filePath(u"drukarka_fiskalna.log"_s); }

std::unique_ptr<JournalDriver> loadDriver(const QString &suiteFolder)
{
    DriverSettings s = DriverSettings::read(settingsFile(suiteFolder));
    // A null result tells the caller that there is no driver, so it must be checked before use.
    if (s.missing)
        return nullptr;
    return std::make_unique<JournalDriver>(std::move(s), journalFile(suiteFolder));
}

} // namespace components::fiscal
