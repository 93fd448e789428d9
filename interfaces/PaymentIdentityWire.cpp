#include "interfaces/PaymentIdentityWire.h"

#include "platform/shell/ServerExchange.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

QJsonObject tozsamoscNaDrucie(const TozsamoscPlatnosci &t)
{
    return {{u"firma"_s, t.firma}, {u"dokument"_s, t.dokument},
            {u"numer"_s, t.numer}, {u"data"_s, platform::shell::wireDate(t.data)},
            {u"id"_s, t.id},       {u"zaplacono"_s, platform::shell::wireAmount(t.zaplacono)}};
}

std::optional<TozsamoscPlatnosci> tozsamoscZDrutu(const QJsonValue &v, QString &powod)
{
    const QJsonObject o = v.toObject();
    const QJsonValue id = o.value(u"id"_s);
    const QJsonValue data = o.value(u"data"_s);
    // a document without a date has none on the wire
    const std::optional<QDate> dzien =
        data.isNull() ? std::optional(QDate()) : platform::shell::dateFromWire(data);
    const std::optional<Currency> zaplacono = platform::shell::amountFromWire(o.value(u"zaplacono"_s));
    if (!v.isObject() || o.size() != 6 || !o.value(u"firma"_s).isString() || !o.value(u"dokument"_s).isString()
        || !o.value(u"numer"_s).isString() || !dzien || !id.isDouble() || id.toDouble() != double(id.toInt())
        || id.toInt() < 1 || !zaplacono) {
        powod = u"Tożsamość płatności nie jest obiektem {firma, dokument, numer, data, id, zaplacono}."_s;
        return std::nullopt;
    }
    TozsamoscPlatnosci t{o.value(u"firma"_s).toString(),
                         o.value(u"dokument"_s).toString(),
                         o.value(u"numer"_s).toString(),
                         *dzien,
                         id.toInt(),
                         *zaplacono};
    if (t.firma.trimmed().isEmpty() || t.dokument.trimmed().isEmpty()) {
        powod = u"Tożsamość płatności nie podaje firmy albo dokumentu."_s;
        return std::nullopt;
    }
    if (kluczPlatnosci(t).size() > DlugoscKluczaPlatnosci) {
        powod = u"Tożsamość płatności jest dłuższa niż %1 znaków."_s.arg(DlugoscKluczaPlatnosci);
        return std::nullopt;
    }
    return t;
}

QString kluczPlatnosci(const TozsamoscPlatnosci &t)
{
    const QJsonArray a{t.firma, t.dokument,
                       t.numer, platform::shell::wireDate(t.data),
                       t.id,    platform::shell::wireAmount(t.zaplacono)};
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}
