/*
 * Supplies the fixed texts of the GTU groups and puts them into a combo box. The index of a text
 * in the list doubles as the value a row stores, so the box filled here shows the right group when
 * its current index is set to that value. The texts are constant and shared; the filling adds the
 * sizing that such long entries need.
 */
#include "magazyn/masterdata/Gtu.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace Qt::StringLiterals;

namespace magazyn {

const QStringList &PozycjeGTU()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Inserting or moving an entry would give the stored positions another group: position
    // 6 must stay GTU 06.
    static const QStringList pozycje = {
        u"brak"_s,
        u"GTU 01 - Dostawa napojów alkoholowych - alkoholu etylowego, piwa, wina, napojów fermentowanych i wyrobów pośrednich, w rozumieniu przepisów o podatku akcyzowym."_s,
        u"GTU 02 - Dostawa towarów, o których mowa w art. 103 ust. 5aa ustawy o VAT"_s,
        u"GTU 03 - Dostawa oleju opałowego w rozumieniu przepisów o podatku akcyzowym oraz olejów smarowych, pozostałych olejów o kodach CN od 2710 19 71 do 2710 19 99"_s,
        u"GTU 04 - Dostawa wyrobów tytoniowych, suszu tytoniowego, płynu do papierosów elektronicznych i wyrobów nowatorskich, w rozumieniu przepisów o podatku akcyzowym."_s,
        u"GTU 05 - Dostawa odpadów - wyłącznie określonych w poz. 79-91 załącznika nr 15 do ustawy o VAT. "_s,
        u"GTU 06 - Dostawa urządzeń elektronicznych oraz części i materiałów do nich, wyłącznie określonych w poz. 7-9, 59-63, 65, 66, 69 i 94-96 załącznika nr 15 do ustawy."_s,
        u"GTU 07 - Dostawa pojazdów oraz części samochodowych o kodach wyłącznie CN 8701 - 8708 oraz CN 8708 10"_s,
        u"GTU 08 - Dostawa metali szlachetnych oraz nieszlachetnych - wyłącznie określonych w poz. 1-3 załącznika nr 12 do ustawy oraz w poz. 12-25, 33-40, 45, 46, 56 i 78 załącznika nr 15 do ustawy."_s,
        u"GTU 09 - Dostawa leków oraz wyrobów medycznych - produktów leczniczych, środków spożywczych specjalnego przeznaczenia żywieniowego oraz wyrobów medycznych, objętych obowiązkiem zgłoszenia, o którym mowa w art. 37av ust. 1 ustawy z dnia 6 września 2001 r. - Prawo farmaceutyczne (Dz. U. z 2019 r. poz. 499, z późn. zm.)."_s,
        u"GTU 10 - Dostawa budynków, budowli i gruntów."_s,
        u"GTU 11 - Świadczenie usług w zakresie przenoszenia uprawnień do emisji gazów cieplarnianych, o których mowa w ustawie z dnia 12 czerwca 2015 r. o systemie handlu uprawnieniami do emisji gazów cieplarnianych (Dz. U. z 2018 r. poz. 1201 i 2538 oraz z 2019 r. poz. 730, 1501 i 1532)."_s,
        u"GTU 12 - Świadczenie usług o charakterze niematerialnym - wyłącznie: doradczych, księgowych, prawnych, zarządczych, szkoleniowych, marketingowych, firm centralnych (head offices), reklamowych, badania rynku i opinii publicznej, w zakresie badań naukowych i prac rozwojowych."_s,
        u"GTU 13 - Świadczenie usług transportowych i gospodarki magazynowej - Sekcja H PKWiU 2015 symbol ex 49.4, ex 52.1. "_s,
    };
    return pozycje;
}

void WypelnijListeGTU(QComboBox *lista)
{
    // addItems appends, so the box has to be empty beforehand for index and position to agree.
    lista->addItems(PozycjeGTU());
    // With this policy the size hint comes from the minimum contents length, here 12 characters,
    // and not from the longest text.
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(12);
    lista->view()->setTextElideMode(Qt::ElideNone);
    // The column width is measured from the items, so this must follow addItems.
    lista->view()->setMinimumWidth(lista->view()->sizeHintForColumn(0));
}

} // namespace magazyn
