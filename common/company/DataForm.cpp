#include "common/company/DataForm.h"

#include "common/procedures/FieldText.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;

namespace common {

OknoDanych::OknoDanych(const QList<std::pair<QString, QString>> &nazwy, QWidget *parent) : Forma(parent)
{
    auto *row = new QHBoxLayout(this);
    zakladki = new QTabWidget(this);
    zakladki->setObjectName(u"zakladki"_s);
    row->addWidget(zakladki, 1);
    m_kolumna = new QVBoxLayout;
    for (const auto &[name, caption] : nazwy) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        m_kolumna->addWidget(b);
        przyciski.append(b);
    }
    m_kolumna->addStretch();
    row->addLayout(m_kolumna);
}

QWidget *OknoDanych::dodajZakladke(const QString &tytul)
{
    auto *page = new QWidget(zakladki);
    zakladki->addTab(page, tytul);
    return page;
}

QWidget *OknoDanych::dodajKartke(const QString &tytul)
{
    QWidget *page = dodajZakladke(tytul);
    page->setObjectName(u"kartka_%1"_s.arg(kartka.size()));
    kartka.append(page);
    return page;
}

void OknoDanych::BlokujPola(bool zablokuj)
{
    // the buttons first: a field that loses the focus to a locked page sees the new state
    for (int i = 0; i < std::min<qsizetype>(3, przyciski.size()); ++i)
        przyciski[i]->setEnabled(i == 0 ? zablokuj : !zablokuj);
    for (QWidget *page : std::as_const(kartka))
        page->setEnabled(!zablokuj);
}

bool OknoDanych::trybEdycji() const { return przyciski.size() > 1 && przyciski[1]->isEnabled(); }

void PokazPola(const QList<PoleDanych> &pola, const platform::db::RecordSet &wiersz)
{
    for (const PoleDanych &p : pola) {
        const int column = wiersz.eof() ? -1 : wiersz.findColumn(p.kolumna);
        if (column < 0)
            continue;
        const QVariant v = wiersz.value(column);
        if (auto *list = qobject_cast<QComboBox *>(p.pole)) {
            list->setCurrentIndex(v.isNull() ? -1 : v.toInt());
            continue;
        }
        QString text;
        if (!v.isNull())
            text = v.metaType() == QMetaType::fromType<Currency>()
                       ? platform::text::formatShortest(v.value<Currency>())
                       : v.toString();
        setFieldText(p.pole, text);
    }
}

QList<InputField> WczytajPola(const QList<PoleDanych> &pola)
{
    QList<InputField> fields;
    for (const PoleDanych &p : pola) {
        InputField f;
        f.column = p.kolumna;
        f.label = p.etykieta;
        f.kind = p.rodzaj;
        if (auto *list = qobject_cast<QComboBox *>(p.pole))
            f.value = list->currentIndex();
        else
            f.text = fieldText(p.pole);
        fields.append(f);
    }
    return fields;
}

bool ZapiszPierwszyWiersz(platform::db::Database &db, const QString &tabela, const QList<PoleDanych> &pola,
                          const QList<InputField> &dodatkowe, const QString &tytul,
                          const std::function<void(int)> &pokazDodatkowe)
{
    const InputResult read = ReadFields(db, tabela, WczytajPola(pola) + dodatkowe);
    if (!read.error.isEmpty()) {
        MsgBox(read.error, platform::ui::vbExclamation, tytul);
        if (read.failed < pola.size())
            basForm::Zaznacz(pola[read.failed].pole);
        else if (pokazDodatkowe)
            pokazDodatkowe(int(read.failed - pola.size()));
        return false;
    }
    try {
        StoreFirstRow(db, tabela, read.values);
    } catch (const platform::db::DbError &e) {
        MsgBox(u"Nie udało się zapisać danych.\r\n%1 - %2"_s.arg(e.number()).arg(e.text()),
               platform::ui::vbCritical, tytul);
        return false;
    }
    return true;
}

} // namespace common
