#pragma once
// The window helper of magazyn: the engine error box, Enter as Tab, the amount check of a
// field, window placement and list column widths in the settings store, keeping a window on
// top, centring, and the clipboard commands on the active field's selection. One instance,
// Okno().

#include <QString>
#include <optional>
#include <stdexcept>

class QHeaderView;
class QWidget;

namespace platform::db {
class Workspace;
}

namespace magazyn {

// A clipboard command that failed: number (negative, the object-error base plus 515..517),
// source "CApp" and the description.
class CWinError : public std::runtime_error {
public:
    CWinError(qint32 number, const QString &description);
    qint32 number() const { return m_number; }
    QString source() const { return QStringLiteral("CApp"); }
    QString description() const { return m_description; }

private:
    qint32 m_number;
    QString m_description;
};

class CWin {
public:
    virtual ~CWin();

    // 0 when the last field SprObiekt examined was empty or an amount, -1 when it was not.
    qint16 BladLF = 0;

    // -1: the normal pointer; any other value: the hourglass. Does not nest.
    void Mouse(int jak);
    // One critical box listing the workspace's errors as "Błąd numer <n>: <text>", each line
    // ended by a carriage return; the list is then cleared. Null: the program's workspace.
    void ShowError(platform::db::Workspace *obszar = nullptr);
    // Enter (13) becomes a Tab sent to the focused field and the key is dropped.
    void EnterTab(int &KeyAscii);
    // With "cur" (any case): true when the field holds an amount; an empty field is not checked.
    bool SprObiekt(QWidget *Obiekt, const QString &Typ);
    // Trimmed, then without any blank inside.
    static QString DelSpc(const QString &tekst);
    // Focus and text selection; a field that cannot take them is left alone.
    static void SetFoc(QWidget *Obiekt);
    // Placement of a window (its objectName) from the settings store, kept on the screen.
    void WindowLoad(QWidget *Forma);
    // Stores the placement; nothing for a minimised window.
    void WindowSave(QWidget *Forma);
    void OnTop(QWidget *frmTop, bool bSetOnTop);
    // Centres a window in the main window's area (an MDI child) or on the screen.
    void Center(QWidget *Forma);
    // Clipboard commands on the focused field's selection; a failure throws CWinError.
    void EditCopy();
    void EditCut();
    void EditPaste();
    // Column widths of a list under its name.
    void LvWidthSave(const QString &NazwaListy, const QHeaderView *LV);
    void LvWidthLoad(const QString &NazwaListy, QHeaderView *LV);

protected:
    // The clipboard, replaceable for tests.
    virtual bool clearClipboard();
    virtual bool putOnClipboard(const QString &text);
    virtual std::optional<QString> clipboardText();

private:
    bool m_hourglass = false;
};

// The program's one window helper.
CWin &Okno();

} // namespace magazyn
