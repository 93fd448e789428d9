#pragma once
// The date-range dialog "Zakres dat" as przelewy loads it: a grey window of its own, centred on
// the screen, the years with the current one, the months with the current one, today in both
// date fields.

#include "common/reports/frmKryteriaDaty.h"

namespace przelewy {

class frmKryteriaDaty : public common::frmKryteriaDaty {
    Q_OBJECT
public:
    explicit frmKryteriaDaty(QWidget *parent = nullptr);

protected:
    void Form_Load() override;
};

} // namespace przelewy
