#pragma once
// A company list for the shell tests of przelewy and kasa: it answers from a state the test
// fills and writes down every call it gets.

#include "interfaces/ICompanyList.h"
#include "interfaces/IStrukturaBazy.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace tests {

struct StanListyFirm {
    QString firmaStartowa;
    QString wybranaFirma;
    QString nowaFirma;       // where "Nowa firma" makes the company through the structure object; "" gives up
    bool zmianaNazwy = true; // what a rename answers
    QString bladZmianyNazwy; // not empty: a rename fails with this error
    QStringList wywolania;   // "UstawKatalog <folder>", "ZmienNazweFirmy <path>|<name>", ...
};

class ZastepczaListaFirm : public ICompanyList {
public:
    explicit ZastepczaListaFirm(std::shared_ptr<StanListyFirm> stan) : m_stan(std::move(stan)) {}

    QString NowaFirma(const QStringList &szablony, IStrukturaBazy &struktura) override
    {
        m_stan->wywolania << QStringLiteral("NowaFirma ") + szablony.join(u',');
        QString path = m_stan->nowaFirma, nazwa = QStringLiteral("Nowa");
        qint32 numer = 1;
        if (!path.isEmpty())
            struktura.CreateDatabase(path, nazwa, numer);
        return path;
    }
    QString WybierzFirme() override
    {
        m_stan->wywolania << QStringLiteral("WybierzFirme");
        return m_stan->wybranaFirma;
    }
    QString FirmaStartowa() override
    {
        m_stan->wywolania << QStringLiteral("FirmaStartowa");
        return m_stan->firmaStartowa;
    }
    void UstawKatalog(const QString &katalog) override { m_stan->wywolania << QStringLiteral("UstawKatalog ") + katalog; }
    bool ZmienNazweFirmy(const QString &baza, const QString &nazwa) override
    {
        m_stan->wywolania << QStringLiteral("ZmienNazweFirmy %1|%2").arg(baza, nazwa);
        if (!m_stan->bladZmianyNazwy.isEmpty())
            throw std::runtime_error(m_stan->bladZmianyNazwy.toStdString());
        return m_stan->zmianaNazwy;
    }

private:
    std::shared_ptr<StanListyFirm> m_stan;
};

} // namespace tests
