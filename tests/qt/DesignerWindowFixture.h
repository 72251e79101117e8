#pragma once
// A shown designer window, as the tests of its menus drive it: its actions by
// their menu text, form files written for it to open, and the message boxes
// it shows answered with a button.

#include "QtTesting.h"

#include "DesignModel.h"
#include "FormDocument.h"
#include "MainWindow.h"

#include "support/PictureBuilders.h"

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>
#include <QSettings>

#include <chrono>
#include <optional>

namespace stacklet::qttest {

// Answers the next message box with `button`, keeping its text.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button)
        : m_answerer([this, button](QWidget& modal) {
              auto* box = qobject_cast<QMessageBox*>(&modal);
              if (!box) {
                  ADD_FAILURE() << "a " << modal.metaObject()->className() << " where a message box was expected";
                  modal.close();
                  return;
              }
              m_text = box->text();
              m_icon = box->icon();
              ASSERT_NE(box->button(button), nullptr) << "the box has no such button: " << m_text.toStdString();
              box->button(button)->click();
          })
    {
    }
    [[nodiscard]] bool answered() const { return m_answerer.answered(); }
    [[nodiscard]] std::string text() const { return m_text.toStdString(); }
    [[nodiscard]] QMessageBox::Icon icon() const { return m_icon; }

private:
    ModalAnswerer m_answerer;
    QString m_text;
    QMessageBox::Icon m_icon{QMessageBox::NoIcon};
};

class DesignerWindowTest : public ::testing::Test {
protected:
    DesignerWindowTest()
    {
        QSettings().clear(); // no recent forms of an earlier test
        window.emplace();
        window->move(0, 0);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*window));
    }

    [[nodiscard]] DesignModel& model() { return window->model(); }

    // The window's action whose menu text is `text` ("&Copy").
    [[nodiscard]] QAction& action(const QString& text)
    {
        for (QAction* found : window->findChildren<QAction*>())
            if (found->text() == text)
                return *found;
        ADD_FAILURE() << "no action " << text.toStdString();
        static QAction none;
        return none;
    }

    // A form file in the test's folder holding one control per caption.
    [[nodiscard]] std::string writeForm(const std::string& name, const std::vector<std::string>& captions)
    {
        QWidget canvas;
        DesignModel maker(&canvas);
        for (size_t i = 0; i < captions.size(); ++i) {
            const int id = maker.addControl(QPoint(16 + 160 * int(i), 16));
            EXPECT_EQ(maker.putProperty(id, "MenuCaption", Variant(captions[i])), DispStatus::Ok);
        }
        const std::string path = folder + "/" + name;
        FormDocument document;
        EXPECT_TRUE(document.save(maker.records(), path).ok());
        return path;
    }

    [[nodiscard]] std::vector<std::string> captions()
    {
        std::vector<std::string> shown;
        for (int i = 0; i < model().count(); ++i)
            shown.push_back(model().widget(model().idAt(i))->control()->MenuCaption());
        return shown;
    }

    // Lets queued work run until `done` holds, five seconds at most (a loaded machine).
    template <typename Done>
    static bool waitUntil(Done done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until)
            QTest::qWait(5);
        return done();
    }

    const std::string folder = picturetest::makeTempDir();
    std::optional<MainWindow> window;
};

} // namespace stacklet::qttest
