/*
 * Keeps the accounts as read apart from the user's edits and turns the edits into fields to store.
 * Wczytaj has to come first, as both Pokaz and DoZapisu fall back on or compare with what it read.
 */
#include "przelewy/shell/DaneFirmy.h"

#include "platform/db/Database.h"
#include "przelewy/core/Firma.h"
#include "przelewy/transfers/basPrzelewy.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace przelewy {

void KontaFirmy::Wczytaj(platform::db::Database &db)
{
    m_zmiany.clear();
    const auto konta = Firma::Konta(db);
    for (int n = 0; n <= Ilosc; ++n) {
        const Firma::KontoWiersza &k = konta[std::size_t(n)];
        m_zapisane[n] = {k.nazwa, k.konto, k.stan ? basPrzelewy::TekstKwoty(*k.stan) : QString()};
    }
}

KontoTekst KontaFirmy::Pokaz(int n) const { return m_zmiany.value(n, m_zapisane[n]); }

void KontaFirmy::Zmien(int n, const KontoTekst &teksty)
{
    // Slot 0 is read with the others but takes no edits; numbers outside 1 to 40 are ignored.
    if (n >= 1 && n <= Ilosc)
        m_zmiany.insert(n, teksty);
}

QList<common::InputField> KontaFirmy::DoZapisu() const
{
    using common::InputField;
    const auto field = [](const QString &column, const QString &label, InputField::Kind kind, const QString &text) {
        InputField f;
        f.column = column;
        f.label = label;
        f.kind = kind;
        f.text = text;
        return f;
    };
    QList<InputField> fields;
    for (auto it = m_zmiany.cbegin(); it != m_zmiany.cend(); ++it) {
        const int n = it.key();
        const KontoTekst &k = it.value();
        const bool shared = n >= PierwszyWspolny;
        if (shared) {
            fields << field(u"BANK_NAZWA%1"_s.arg(n), u"Nazwa banku %1"_s.arg(n), InputField::Text, k.bank)
                   << field(u"BANK_KONTO%1"_s.arg(n), u"Konto %1"_s.arg(n), InputField::Account, k.konto);
        }
        // Compared with the text as read, so an untouched balance is left out. Emptying a stored
        // balance in slot 5 still gives STAN_KONTA5, while in slot 25 only the bank and account
        // are given.
        if (k.stan.trimmed() != m_zapisane[n].stan && !(shared && k.stan.trimmed().isEmpty()))
            fields << field(u"STAN_KONTA%1"_s.arg(n), u"Stan konta %1"_s.arg(n), InputField::Amount, k.stan);
    }
    return fields;
}

int KontaFirmy::KontoKolumny(const QString &kolumna)
{
    static const QRegularExpression slot(u"^(?:BANK_NAZWA|BANK_KONTO|STAN_KONTA)(\\d+)$"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at both ends, so a name that merely contains such a column's name
    // gives 0.
    const auto m = slot.match(kolumna);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace przelewy
