#include "platform/settings/PrivateProfile.h"

#include "platform/text/CodePage.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform::settings {

namespace {

enum class LineKind { Other, Section, Key };

struct Line
{
    qsizetype start = 0; // first byte
    qsizetype end = 0;   // end of the text, before the line break
    LineKind kind = LineKind::Other;
    QString name;        // section or key name, trimmed
    QString value;       // key line: the text after "="
    bool blank = false;
};

// The file's bytes cut into lines, each decoded in the file's encoding.
struct IniFile
{
    QByteArray bytes;
    bool utf8 = true;
    QList<Line> lines;
    QByteArray eol = "\r\n";

    QString decode(QByteArrayView raw) const
    {
        if (utf8)
            return QString::fromUtf8(raw);
        return text::decode(raw, text::CodePage::Windows1250).text;
    }

    // False when the text has a character the file's encoding cannot hold.
    bool encode(const QString &s, QByteArray &out) const
    {
        if (utf8) {
            out = s.toUtf8();
            return true;
        }
        const text::EncodeResult r = text::encode(s, text::CodePage::Windows1250);
        out = r.bytes;
        return r.ok;
    }

    // Index of the first section of that name, -1 when there is none.
    qsizetype findSection(const QString &section) const
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].kind == LineKind::Section
                && lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Index of the key's line in the section opened at line `from`; -1 when it is not there.
    // `last` gets the section's last line that is not blank.
    qsizetype findKey(qsizetype from, const QString &key, qsizetype *last = nullptr) const
    {
        if (last)
            *last = from;
        for (qsizetype i = from + 1; i < lines.size() && lines[i].kind != LineKind::Section; ++i) {
            if (lines[i].kind == LineKind::Key && lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
                return i;
            if (last && !lines[i].blank)
                *last = i;
        }
        return -1;
    }
};

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

void parse(IniFile &ini)
{
    const QByteArray &b = ini.bytes;
    qsizetype pos = b.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype firstBreak = b.indexOf('\n');
    if (firstBreak >= 0)
        ini.eol = firstBreak > 0 && b[firstBreak - 1] == '\r' ? "\r\n" : "\n";
    while (pos < b.size()) {
        qsizetype next = b.indexOf('\n', pos);
        if (next < 0)
            next = b.size();
        Line line;
        line.start = pos;
        line.end = next > pos && b[next - 1] == '\r' ? next - 1 : next;
        const QString text = ini.decode(QByteArrayView(b).sliced(pos, line.end - pos));
        const QString trimmed = text.trimmed();
        line.blank = trimmed.isEmpty();
        const qsizetype close = trimmed.lastIndexOf(u']');
        const qsizetype equals = text.indexOf(u'=');
        if (trimmed.startsWith(u'[') && close > 0) {
            line.kind = LineKind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        } else if (!trimmed.startsWith(u';') && equals >= 0) {
            line.kind = LineKind::Key;
            line.name = text.left(equals).trimmed();
            line.value = text.mid(equals + 1);
        }
        ini.lines.append(line);
        pos = next + 1;
    }
}

// Reads the file; a missing file gives an empty one. False when it exists but cannot be read.
bool load(const QString &path, IniFile &ini)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ini.bytes = file.readAll();
    ini.utf8 = isUtf8(ini.bytes);
    parse(ini);
    return true;
}

QString unquoted(const QString &raw)
{
    const QString v = raw.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

bool hasBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &file)
{
    IniFile ini;
    if (!load(file, ini))
        return defaultValue;
    const qsizetype s = ini.findSection(section.trimmed());
    const qsizetype k = s < 0 ? -1 : ini.findKey(s, key.trimmed());
    return k < 0 ? defaultValue : unquoted(ini.lines[k].value);
}

bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || keyName.isEmpty() || hasBreak(section) || hasBreak(key)
        || hasBreak(value) || keyName.contains(u'=') || keyName.startsWith(u';')
        || keyName.startsWith(u'[') || sectionName.contains(u']'))
        return false;

    IniFile ini;
    if (!load(file, ini))
        return false;

    QByteArray out = ini.bytes;
    QByteArray encoded;
    const qsizetype s = ini.findSection(sectionName);
    qsizetype last = -1;
    const qsizetype k = s < 0 ? -1 : ini.findKey(s, keyName, &last);
    if (k >= 0) {
        // Same key spelling as in the file, new value.
        if (!ini.encode(value, encoded))
            return false;
        const Line &line = ini.lines[k];
        const qsizetype valueStart = out.indexOf('=', line.start) + 1;
        out.replace(valueStart, line.end - valueStart, encoded);
    } else if (s >= 0) {
        // After the section's last line that is not blank.
        if (!ini.encode(keyName + u'=' + value, encoded))
            return false;
        out.insert(ini.lines[last].end, ini.eol + encoded);
    } else {
        if (!ini.encode(u'[' + sectionName + u']' + QString::fromLatin1(ini.eol) + keyName + u'='
                            + value,
                        encoded))
            return false;
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += ini.eol;
        if (!ini.lines.isEmpty() && !ini.lines.last().blank)
            out += ini.eol;
        out += encoded + ini.eol;
    }

    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size())
        return false;
    return target.commit();
}

} // namespace platform::settings
