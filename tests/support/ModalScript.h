#pragma once
// Drives modal dialogs in tests: each step waits until the dialog of that object name is the
// active modal widget and then acts on its real controls. A modal dialog that no step expects
// is reported and closed, so a test never hangs on it.

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace testing_support {

class ModalScript {
public:
    using Action = std::function<void(QWidget *)>;

    ModalScript()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    ~ModalScript()
    {
        m_timer.stop();
        for (const auto &step : m_steps)
            ADD_FAILURE() << "dialog never shown: " << step.first.toStdString();
    }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    // Adds a step for the dialog `name`.
    ModalScript &on(const QString &name, Action action)
    {
        m_steps.emplace_back(name, std::move(action));
        return *this;
    }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            m_strayTicks = 0;
            return;
        }
        if (!m_steps.empty() && modal->objectName() == m_steps.front().first) {
            m_strayTicks = 0;
            Action action = std::move(m_steps.front().second);
            m_steps.pop_front();
            action(modal);
            return;
        }
        if (++m_strayTicks > 200) {
            ADD_FAILURE() << "unexpected dialog: " << modal->objectName().toStdString();
            m_strayTicks = 0;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        }
    }

    QTimer m_timer;
    std::deque<std::pair<QString, Action>> m_steps;
    int m_strayTicks = 0;
};

// A child control of a dialog by object name; fails the test when it is missing.
template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << "no control " << name;
    return w;
}

inline void type(QWidget *dialog, const char *name, const QString &text)
{
    if (auto *edit = child<QLineEdit>(dialog, name))
        edit->setText(text);
}

inline void click(QWidget *dialog, const char *name)
{
    if (auto *button = child<QAbstractButton>(dialog, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace testing_support
