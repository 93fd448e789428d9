#pragma once
// What the header dialog reads and writes of the editor that opened it: the sales editor
// frmDokument, the purchase editor frmDokumentZakup and the order editor frmZamowienie
// each implement this. Members an editor has no use for keep their empty defaults.

#include <QDate>
#include <QString>

namespace magazyn {

class DokPropCaller {
public:
    enum class Editor { Sales, Purchase, Order };

    virtual ~DokPropCaller() = default;

    // Which of the three editors this is: it chooses the kind list and which dates count.
    virtual Editor headerEditor() const = 0;
    // The editor's own mode: 0 new, 1 browsing, 2 change of a saved document, 3 new
    // correction (sales TrybDokumentu, purchase TrybEdycji, the order editor's mode).
    virtual qint32 editMode() const = 0;

    // DataDokumentu.
    virtual QDate documentDate() const = 0;
    virtual void setDocumentDate(const QDate &date) = 0;
    // DataTransakcji (sales and purchase).
    virtual QDate transactionDate() const { return {}; }
    virtual void setTransactionDate(const QDate &) {}
    // DataTransakcjiDo (sales).
    virtual QDate transactionEndDate() const { return {}; }
    virtual void setTransactionEndDate(const QDate &) {}

    // Numer: the running number.
    virtual qint32 runningNumber() const = 0;
    virtual void setRunningNumber(qint32 numer) = 0;
    // NumerPelny: the full number.
    virtual void setFullNumber(const QString &numerPelny) = 0;
    // The running number was typed in the dialog, not taken from the counter: the editor keeps
    // it, and its save refuses it when another document holds it.
    virtual bool numberTyped() const { return false; }
    virtual void setNumberTyped(bool) {}

    // TypDokumentu: read by the sales and order editors, written by the sales editor.
    virtual qint32 documentKind() const { return 0; }
    virtual void setDocumentKind(qint32) {}
    // Init(kind) of the order editor: rebuilds it for order kind 1 or 2.
    virtual void initKind(qint32) {}

    // Purchase editor: caption of its current customer tab ("Dostaw&ca", "Sprzedaw&ca") and
    // the seller's identity-document frame frmRR shown or hidden.
    virtual void setPartyTabCaption(const QString &) {}
    virtual void setRRFrameVisible(bool) {}

    // Rebuilds the editor's title line: its UpdateCommandLabel without argument.
    virtual void updateTitleLine() = 0;

protected:
    DokPropCaller() = default;
    DokPropCaller(const DokPropCaller &) = default;
    DokPropCaller &operator=(const DokPropCaller &) = default;
};

} // namespace magazyn
