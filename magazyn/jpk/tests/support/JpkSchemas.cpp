/*
 * Checks JPK files against their XML schemas and picks values out of written files for the tests.
 * A check takes the schema from a cache that lives as long as the process, parses the file and
 * validates it, and the libxml2 messages of both steps become the text of the failure. The first
 * use of the cache also sets libxml2's entity loader and catalog, which then hold for the whole
 * process. v7mMiesiaca writes a file, checks it this way and returns its lines, which wartosci can
 * search.
 */
#include "JpkSchemas.h"

#include <QDir>
#include <QFileInfo>
#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;
using magazyn::jpk::RodzajPliku;

namespace magazyn_jpk_test {

namespace {

void collect(void *into, xmlErrorPtr error)
{
    if (error && error->message)
        static_cast<QStringList *>(into)->append(
            u"line %1: %2"_s.arg(error->line).arg(QString::fromUtf8(error->message).trimmed()));
}

QString schemaFile(RodzajPliku rodzaj)
{
    switch (rodzaj) {
    case RodzajPliku::Vat: return u"jpk/JPK_VAT-3/Schemat_JPK_VAT(3)_v1-1.xsd"_s;
    case RodzajPliku::V7M: return u"jpk/JPK_V7M-2/Schemat_JPK_V7M(2)_v1-0E.xsd"_s;
    case RodzajPliku::Fa: return u"jpk/JPK_FA-1/Schemat_JPK_FA(1)_v1-0.xsd"_s;
    }
    return {};
}

// A null schema means that loading failed and errors tells why. Copies share the pointer and do
// not free it; that is left to Loaded.
struct Schema {
    xmlSchemaPtr schema = nullptr;
    QStringList errors; // of loading it
};

// The schemas loaded so far and the catalog, freed when the test binary ends.
struct Loaded {
    std::map<RodzajPliku, Schema> schemas;
    bool catalog = false;
    Loaded() = default;
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;
    ~Loaded()
    {
        for (auto &entry : schemas)
            xmlSchemaFree(entry.second.schema);
        if (catalog)
            xmlCatalogCleanup();
    }
};

// Each schema is loaded once per test binary, through the copied catalog and never the network.
const Schema &schemaOf(RodzajPliku rodzaj)
{
    static Loaded all;
    std::map<RodzajPliku, Schema> &loaded = all.schemas;
    if (!all.catalog) {
        // Has to come before the first schema is parsed, because the imports of a schema are
        // resolved during parsing.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        xmlLoadCatalog(QFile::encodeName(TestDataPath(u"jpk/catalog.xml"_s)).constData());
        all.catalog = true;
    }
    auto it = loaded.find(rodzaj);
    if (it != loaded.end())
        return it->second;
    Schema s;
    const QByteArray path = QFile::encodeName(TestDataPath(schemaFile(rodzaj)));
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    // The parser holds a pointer to the local error list, so it is freed before the result is
    // copied into the map.
    xmlSchemaSetParserStructuredErrors(parser, collect, &s.errors);
    s.schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!s.schema && s.errors.isEmpty())
        s.errors.append(u"the schema did not load: "_s + QString::fromLocal8Bit(path));
    // A failed load is kept too, so later checks report the same errors without parsing again.
    // References into a std::map stay valid when other schemas are added.
    return loaded.emplace(rodzaj, s).first->second;
}

} // namespace

QString TestDataPath(const QString &name) { return QDir(QStringLiteral(JPK_TEST_DATA_DIR)).filePath(name); }

::testing::AssertionResult ValidByItsSchema(const QByteArray &xml, RodzajPliku rodzaj)
{
    const Schema &s = schemaOf(rodzaj);
    if (!s.schema)
        return ::testing::AssertionFailure() << s.errors.join(u"\n"_s).toStdString();
    QStringList errors;
    // This handler is global to libxml2 and points to a local list, so it must be cleared before
    // the function returns.
    xmlSetStructuredErrorFunc(&errors, collect);
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), "jpk.xml", nullptr, XML_PARSE_NONET), xmlFreeDoc);
    // Stays -1 when the text is not well-formed XML and there is no document to validate; only 0
    // means valid.
    int result = -1;
    if (doc) {
        xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(s.schema);
        xmlSchemaSetValidStructuredErrors(valid, collect, &errors);
        result = xmlSchemaValidateDoc(valid, doc.get());
        xmlSchemaFreeValidCtxt(valid);
    }
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (result == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the schema refuses the file:\n" << errors.join(u"\n"_s).toStdString();
}

QStringList v7mMiesiaca(platform::db::Database &db, int rok, int miesiac, QDate dataRobocza)
{
    magazyn::jpk::ParametryJPK p;
    p.rok = rok;
    p.miesiac = miesiac;
    p.dataRobocza = dataRobocza;
    p.email = u"biuro@zolw.pl"_s;
    const QByteArray plik =
        magazyn::jpk::PlikJPK(magazyn::jpk::RodzajPliku::V7M, db, magazyn::jpk::czytajFirme(db), p);
    EXPECT_TRUE(ValidByItsSchema(plik, magazyn::jpk::RodzajPliku::V7M));
    QStringList linie = QString::fromUtf8(plik).split(u"\r\n"_s);
    // Removes the empty piece that split leaves after the final CR LF.
    linie.removeAll(QString());
    return linie;
}

// Finds only elements that fill a whole line, without indentation or attributes, and returns their
// text still escaped, in file order. For K_19 the line <K_19>100</K_19> has 16 characters, less 6
// and 7 for the tags, which leaves the 3 of "100".
QStringList wartosci(const QStringList &linie, const QString &nazwa)
{
    const QString poczatek = u'<' + nazwa + u'>';
    const QString koniec = u"</"_s + nazwa + u'>';
    QStringList w;
    for (const QString &l : linie)
        if (l.startsWith(poczatek) && l.endsWith(koniec))
            w.append(l.mid(poczatek.size(), l.size() - poczatek.size() - koniec.size()));
    return w;
}

} // namespace magazyn_jpk_test
