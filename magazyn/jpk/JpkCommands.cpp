/*
 * Runs one JPK export from the chosen month to the saved file. ZapiszPlikJPK settles the period,
 * reads and checks the company, asks for what the kind of file needs, builds all the bytes in
 * memory and then writes them in one go. A question that is cancelled ends the run silently with
 * false, while a failure inside the try block arrives as an exception and is shown through odmowa.
 * The checks come before the questions, so the user is not asked for data of a file that would be
 * refused.
 */
#include "magazyn/jpk/JpkCommands.h"

#include "magazyn/core/Globals.h"
#include "magazyn/jpk/JpkText.h"

#include "platform/db/DbError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QSaveFile>
#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::InputBox;
using platform::ui::MsgBox;

namespace magazyn::jpk {

namespace {

const QString TytulBledu = u"JPK"_s;

void odmowa(const QString &przyczyna)
{
    MsgBox(u"Plik nie został utworzony.\r\n"_s + przyczyna, platform::ui::vbExclamation, TytulBledu);
}

// A whole number typed in an input box; nullopt when cancelled (nothing said) or not a number (said).
std::optional<int> liczba(const QString &pytanie, const QString &tytul, const QString &proponowana,
                          const QString &czego)
{
    const QString odpowiedz = InputBox(pytanie, tytul, proponowana).trimmed();
    // An empty answer counts as cancelling, so the caller gets nullopt with no message.
    if (odpowiedz.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = odpowiedz.toInt(&ok);
    if (!ok) {
        odmowa(u"\"%1\" nie jest liczbą całkowitą: %2."_s.arg(odpowiedz, czego));
        return std::nullopt;
    }
    return n;
}

// The company's e-mail address, proposed from its last answer and kept for the next run.
std::optional<QString> email(const FirmaJPK &firma)
{
    // The key contains the company's NIP, so each company keeps its own address.
    const QString klucz = u"Email_"_s + firma.nip;
    const QString ostatni = platform::settings::GetSetting(Aplikacja, u"JPK"_s, klucz);
    const QString odpowiedz = InputBox(u"Adres e-mail firmy do pliku JPK_V7M:"_s, u"JPK_V7M"_s, ostatni);
    if (odpowiedz.trimmed().isEmpty())
        return std::nullopt;
    const QString adres = emailJPK(odpowiedz);
    if (adres.isEmpty()) {
        odmowa(u"\"%1\" nie jest adresem e-mail, który przyjmuje plik JPK_V7M."_s.arg(odpowiedz.trimmed()));
        return std::nullopt;
    }
    // Saved only after emailJPK accepted it, and in its cleaned form, so a refused answer is not
    // proposed next time.
    platform::settings::SaveSetting(Aplikacja, u"JPK"_s, klucz, adres);
    return adres;
}

void zapisz(const QString &sciezka, const QByteArray &dane)
{
    QSaveFile plik(sciezka);
    // The conditions stop at the first failure, so commit is not reached after a short write.
    // Without commit QSaveFile drops its temporary file, and an earlier file of the same name
    // stays as it was.
    if (!plik.open(QIODevice::WriteOnly) || plik.write(dane) != dane.size() || !plik.commit())
        throw BladJPK(
            u"Nie można zapisać pliku %1: %2"_s.arg(QDir::toNativeSeparators(sciezka), plik.errorString()));
}

} // namespace

bool ZapiszPlikJPK(RodzajPliku rodzaj, int miesiac)
{
    Globals &gl = g();
    ParametryJPK p;
    p.miesiac = miesiac;
    p.rok = QDate::currentDate().year();
    p.dataRobocza = gl.DataRobocza;
    p.numerTekstowy = gl.NumerTekstowy;
    // Only for December is the year asked, with the current one proposed; the other months take
    // the current year without a question.
    if (miesiac == 12) {
        const auto rok =
            liczba(u"Wprowadź rok na potrzeby JPK"_s, u"Wybór roku"_s, QString::number(p.rok), u"rok"_s);
        if (!rok)
            return false;
        p.rok = *rok;
    }
    try {
        sprawdzOkres(rodzaj, p.rok, p.miesiac);
        FirmaJPK firma = czytajFirme(companyDb());
        sprawdzFirme(rodzaj, firma);
        if (rodzaj == RodzajPliku::Vat) {
            const auto numer = liczba(u"Numer kolejnego pliku"_s, u"Numer kolejnego pliku XML"_s, u"0"_s,
                                      u"numer kolejnego pliku"_s);
            if (!numer)
                return false;
            // Thrown inside the try block, so the message goes through odmowa like the other
            // refusals; 0 and 999 are still accepted.
            if (*numer < 0 || *numer > 999)
                throw BladJPK(u"Numer kolejnego pliku musi być liczbą od 0 do 999."_s);
            p.celZlozenia = *numer;
        } else if (rodzaj == RodzajPliku::V7M) {
            const auto adres = email(firma);
            if (!adres)
                return false;
            p.email = *adres;
        }
        QByteArray dane;
        {
            // The inner block ends the busy pointer as soon as the data are built, also when
            // building throws, so it is gone before a message opens.
            platform::ui::BusyPointer zajety;
            dane = PlikJPK(rodzaj, companyDb(), firma, p);
        }
        const QString nazwa = nazwaPliku(prefiksPliku(rodzaj), firma.nip, p.miesiac, p.dataRobocza);
        zapisz(QDir(gl.KatalogAplikacji).filePath(nazwa), dane);
        MsgBox(u"Plik "_s + nazwa + u" został zapisany na dysku w katalogu z programem - "_s
               + QDir::toNativeSeparators(gl.KatalogAplikacji) + QDir::separator());
        return true;
    } catch (const BladJPK &e) {
        odmowa(e.text());
    } catch (const platform::db::DbError &e) {
        odmowa(u"Błąd odczytu bazy danych %1: %2"_s.arg(e.number()).arg(e.text()));
    } catch (const std::exception &e) {
        odmowa(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace magazyn::jpk
