#pragma once
// Surroundings of the printout tests: a fresh company database as the program's open
// database, a clean print state drawing on a recorder, and rows written for a printout.

#include "magazyn/print/PrintData.h"

#include "platform/db/Database.h"
#include "platform/print/RecorderDevice.h"
#include "platform/print/tests/PdfText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace magazyn_print_test {

// An amount from its decimal text ("12.5").
inline Currency cur(const char *text) { return Currency::fromDecimalText(QString::fromUtf8(text)); }

// The same as a money value of a row.
inline QVariant money(const char *text) { return QVariant::fromValue(cur(text)); }

using platform_print_test::pdftotext;
using platform_print_test::pdfText;

// The texts of a document's pages (as a recorder keeps them) in drawing order.
QStringList textsOf(const QList<platform::print::Page> &document);

// Each text or rule of the pages that reaches below the printable height of its page, named
// with its page and its bottom.
QStringList belowPrintableHeight(const QList<platform::print::Page> &pages);

// The row `defaults` with the fields a test gives in place of those of the same name.
platform::db::FieldValues merged(platform::db::FieldValues defaults, const platform::db::FieldValues &fields);

// The goods list of document `id` of `table`.
qint64 listOf(platform::db::Database &db, const QString &table, qint64 id);

class PrintoutTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::db::Database &db() { return *m_db; }

    // Warehouse row; returns its id.
    qint64 addWarehouse(const QString &name, const QString &street = QString(), const QString &code = QString(),
                        const QString &town = QString());
    // Company record fields.
    void setFirma(const platform::db::FieldValues &values);
    void setSetting(const QString &column, const QVariant &value);

    // Texts of page n of the recorder, and whether one of them equals `text`.
    bool onPage(const QString &text, int page) const { return printer.findText(text, page) != nullptr; }
    // Texts of page n (0: any) that start with `prefix`.
    QStringList startingWith(const QString &prefix, int page = 0) const;
    // The page the text is first drawn on, 0 when it is not drawn.
    int pageOf(const QString &text) const
    {
        const auto *p = printer.findText(text);
        return p ? p->page : 0;
    }

    // The name of the PDF file the print entry proposes for printout `name` of document `id`
    // when there is no printer (the file question cancelled); empty when it asks none.
    QString proposedPdf(const QString &name, qint64 id);

    platform::print::RecorderDevice printer;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<platform::db::Database> m_db;
};

} // namespace magazyn_print_test
